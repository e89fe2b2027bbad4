#pragma once

#include <string>

// A file system path (UTF-8) as Shift_JIS text for a message. Characters without a code page
// 932 form, and bytes that are no UTF-8, show as '?' so the rest of the name still reads.
std::string PathForMessage(const std::string& path);

// folder ending in exactly the '/' it may already have, so that a file name can follow.
std::string WithSlash(std::string folder);
