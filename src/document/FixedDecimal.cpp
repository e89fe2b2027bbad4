#include "document/FixedDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

__extension__ typedef unsigned __int128 Wide;

// Prices take most of an estimate file, and the general conversion is slow at a fixed
// precision. Below 10^12 the value is M * 2^-s exactly, so M * 10^6 / 2^s is the value in
// millionths and its remainder decides the rounding, all in exact integer arithmetic.
bool FormatFixed6Quick(double value, char*& out) {
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude >= 1e12) {
        return false;
    }
    std::uint64_t millionths = 0;
    if (magnitude != 0.0) {
        int exponent = 0;
        const double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int shift = 53 - exponent;  // at least 13, as magnitude < 2^40
        if (shift > 120) {
            return false;  // far below a millionth; left to the general conversion
        }
        const Wide product = static_cast<Wide>(mantissa) * 1000000u;
        Wide quotient = product >> shift;
        const Wide remainder = product - (quotient << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1) != 0)) {
            ++quotient;
        }
        millionths = static_cast<std::uint64_t>(quotient);
    }
    if (std::signbit(value)) {
        *out++ = '-';
    }
    out = std::to_chars(out, out + 20, millionths / 1000000).ptr;
    *out++ = '.';
    std::uint64_t decimals = millionths % 1000000;
    for (int i = 5; i >= 0; --i) {
        out[i] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    out += 6;
    return true;
}

}  // namespace

std::size_t FormatFixed6(double value, char* out) {
    char* end = out;
    if (!FormatFixed6Quick(value, end)) {
        end = std::to_chars(out, out + kFixedDecimalSize, value, std::chars_format::fixed, 6).ptr;
    }
    return static_cast<std::size_t>(end - out);
}
