#include "page/CrLfStream.h"

#include <cerrno>
#include <cstring>

namespace {

bool Put(std::FILE* target, const char* bytes, std::size_t size) {
    return std::fwrite(bytes, 1, size, target) == size;
}

// glibc's custom stream protocol: the write hook reports how much of buffer it took, and 0 on
// failure, which stdio turns into the stream's error flag. The converted bytes are staged and
// passed on in large pieces, since one call to the target per line costs more than the rest.
ssize_t WriteCrLf(void* cookie, const char* buffer, std::size_t size) {
    std::FILE* const target = static_cast<std::FILE*>(cookie);
    char staged[8192];
    std::size_t used = 0;
    const char* next = buffer;
    const char* const end = buffer + size;
    while (next < end) {
        const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next));
        const char* const stop = found ? static_cast<const char*>(found) : end;
        std::size_t length = static_cast<std::size_t>(stop - next);
        if (used + length + 2 > sizeof staged) {
            if (!Put(target, staged, used)) {
                return 0;
            }
            used = 0;
            if (length + 2 > sizeof staged) {
                // A line longer than the stage goes straight through.
                if (!Put(target, next, length)) {
                    return 0;
                }
                next += length;
                length = 0;
            }
        }
        std::memcpy(staged + used, next, length);
        used += length;
        next += length;
        if (found != nullptr) {
            staged[used++] = '\r';
            staged[used++] = '\n';
            ++next;
        }
    }
    if (!Put(target, staged, used) || std::ferror(target)) {
        errno = EIO;
        return 0;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

std::FILE* OpenCrLfStream(std::FILE* target) {
    cookie_io_functions_t functions{};
    functions.write = WriteCrLf;
    std::FILE* stream = ::fopencookie(target, "w", functions);
    if (stream != nullptr) {
        // The hook stages its output anyway; a buffer in front of it would only add a copy.
        std::setvbuf(stream, nullptr, _IONBF, 0);
    }
    return stream;
}
