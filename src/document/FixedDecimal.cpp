#include "document/FixedDecimal.h"

#include <charconv>

std::size_t FormatFixed6(double value, char* out) {
    // to_chars rounds exactly as printf does in the C locale, and writes inf and nan alike.
    const char* end =
        std::to_chars(out, out + kFixedDecimalSize, value, std::chars_format::fixed, 6).ptr;
    return static_cast<std::size_t>(end - out);
}
