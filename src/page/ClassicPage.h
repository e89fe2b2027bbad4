#pragma once

#include <string>

#include "document/Sheet.h"

// The classic estimate page of the sheet: Shift_JIS HTML with its calculating script, lines
// ending in LF. Only the lines in use appear; a page with mail needs an address as well. At the
// old tax rate of 5% the page is the one every sheet had before the rate was a setting.
std::string ClassicPage(const Sheet& data);
