#pragma once

#include <string>

#include "document/Sheet.h"

// The whole .qmk text of data, CR LF line ends, numbers in the C locale's form whatever the
// process locale is. Writes whatever data holds, unchecked.
std::string WriteQmk(const Sheet& data);
