#include "page/PageScratch.h"

#include <charconv>
#include <cmath>
#include <cstdint>

// Even the largest double needs fewer than 320 characters in fixed notation, so the buffer never
// runs short and to_chars cannot fail here.

void PageScratch::AppendPrice(std::string& out, double price) {
    char* const first = m_buffer.data();
    char* const last = first + m_buffer.size();
    // Below 1e15 cents the product price * 100 is within 0.07 of its exact value. When it also
    // lies within a quarter of a whole number of cents, the exact value is nowhere near a tie,
    // so rounding to two decimals gives that number: print it as integers, which is several
    // times faster than to_chars. Everything else (ties, huge values, NaN) takes to_chars.
    const double cents = price * 100.0;
    if (cents >= 0.0 && cents < 1e15 && !std::signbit(price)) {
        const double nearest = std::nearbyint(cents);
        if (std::fabs(cents - nearest) <= 0.25) {
            const auto whole = static_cast<std::uint64_t>(nearest);
            char* end = std::to_chars(first, last, whole / 100).ptr;
            const auto fraction = static_cast<unsigned>(whole % 100);
            *end++ = '.';
            *end++ = static_cast<char>('0' + fraction / 10);
            *end++ = static_cast<char>('0' + fraction % 10);
            out.append(first, static_cast<std::size_t>(end - first));
            return;
        }
    }
    const auto result = std::to_chars(first, last, price, std::chars_format::fixed, 2);
    if (result.ec == std::errc{}) {
        out.append(first, static_cast<std::size_t>(result.ptr - first));
    }
}

void PageScratch::AppendNumber(std::string& out, int number) {
    char* const first = m_buffer.data();
    const auto result = std::to_chars(first, first + m_buffer.size(), number);
    if (result.ec == std::errc{}) {
        out.append(first, static_cast<std::size_t>(result.ptr - first));
    }
}
