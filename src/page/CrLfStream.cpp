#include "page/CrLfStream.h"

#include <cerrno>
#include <cstring>

namespace {

// glibc's custom stream protocol: the write hook reports how much of buffer it took, and 0 on
// failure, which stdio turns into the stream's error flag. Each line goes on to the target,
// whose own buffer gathers the pieces.
ssize_t WriteCrLf(void* cookie, const char* buffer, std::size_t size) {
    std::FILE* const target = static_cast<std::FILE*>(cookie);
    const char* next = buffer;
    const char* const end = buffer + size;
    while (next < end) {
        const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next));
        const char* const stop = found != nullptr ? static_cast<const char*>(found) : end;
        const auto length = static_cast<std::size_t>(stop - next);
        if (std::fwrite(next, 1, length, target) != length ||
            (found != nullptr && std::fwrite("\r\n", 1, 2, target) != 2)) {
            errno = EIO;
            return 0;
        }
        next = found != nullptr ? stop + 1 : end;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

std::FILE* OpenCrLfStream(std::FILE* target) {
    cookie_io_functions_t functions{};
    functions.write = WriteCrLf;
    return ::fopencookie(target, "w", functions);
}
