#pragma once

#include <cstdio>

#include "document/QuoletDoc.h"

// Writes the estimate page of data to an open stream, every line feed of the page text reaching
// the stream as CR LF. False when any write failed. The stream stays open.
bool WritePage(std::FILE* target, const QuoletData& data);
