// Feeds arbitrary bytes to the .qmk reader. Besides crashes and undefined behaviour it checks
// that whatever reads also writes out and reads back to the very same text, and that the price
// rules and issuer settings it read (read strictly, unlike the old lines) are written whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/QmkReader.h"
#include "document/QmkWriter.h"

namespace {

bool SameExtensions(const Sheet& a, const Sheet& b) {
    if (a.issuer != b.issuer || a.baseFeeName != b.baseFeeName || a.baseFee != b.baseFee ||
        a.minimumCharge != b.minimumCharge || a.orderDiscounts != b.orderDiscounts) {
        return false;
    }
    for (int g = 0; g < kMaxLines; ++g) {
        const Line& x = a.lines[g];
        const Line& y = b.lines[g];
        if (x.unit != y.unit || x.lowestQuantity != y.lowestQuantity ||
            x.highestQuantity != y.highestQuantity || x.quantityDiscounts != y.quantityDiscounts ||
            x.showIfLine != y.showIfLine || x.showIfChoices != y.showIfChoices) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Sheet first;
    if (ReadQmk(text, first) != QmkReadResult::ok) {
        return 0;
    }
    const std::string written = WriteQmk(first);
    Sheet second;
    if (ReadQmk(written, second) != QmkReadResult::ok || WriteQmk(second) != written ||
        !SameExtensions(first, second)) {
        std::abort();
    }
    return 0;
}
