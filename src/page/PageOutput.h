#pragma once

#include <cstdio>
#include <string>

#include "document/QuoletDoc.h"

// Writes the estimate page of data to an open stream, every line feed of the page text reaching
// the stream as CR LF. False when any write failed. The stream stays open.
bool WritePage(std::FILE* target, const QuoletData& data);

// Writes the estimate page of data to path, replacing it whole or not at all. False when the
// page could not be written; the file at path is then as it was.
bool WritePageFile(const std::string& path, const QuoletData& data);
