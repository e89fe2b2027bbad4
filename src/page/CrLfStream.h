#pragma once

#include <cstdio>

// Opens a write-only stream whose bytes go on to target with every LF turned into CR LF, the
// way a text-mode stream ends lines in the page files on every platform. A failed write to
// target sets the new stream's error flag. Closing the new stream flushes it into target and
// leaves target open. Null when the stream cannot be made.
std::FILE* OpenCrLfStream(std::FILE* target);
