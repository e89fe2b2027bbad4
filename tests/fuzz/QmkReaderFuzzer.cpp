// Feeds arbitrary bytes to the .qmk reader. Besides crashes and undefined behaviour it checks
// that whatever reads also writes out and reads back to the very same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/QmkReader.h"
#include "document/QmkWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Sheet first;
    if (ReadQmk(text, first) != QmkReadResult::ok) {
        return 0;
    }
    const std::string written = WriteQmk(first);
    Sheet second;
    if (ReadQmk(written, second) != QmkReadResult::ok || WriteQmk(second) != written) {
        std::abort();
    }
    return 0;
}
