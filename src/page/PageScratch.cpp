#include "page/PageScratch.h"

#include <charconv>
#include <cmath>
#include <cstdint>

// Even the largest double needs fewer than 320 characters in fixed notation, so the buffer never
// runs short and to_chars cannot fail here.

void PageScratch::AppendPrice(std::string& out, double price) {
    char* const first = m_buffer.data();
    char* const last = first + m_buffer.size();
    // Most prices are whole cents. When price * 100 comes out as a whole number below 1e15, the
    // exact product lies within a small fraction of it, so rounding to two decimals gives that
    // number of cents: print it as integers, which is several times faster than to_chars.
    const double cents = price * 100.0;
    const auto whole = cents >= 0.0 && cents < 1e15 ? static_cast<std::uint64_t>(cents) : 0;
    if (static_cast<double>(whole) == cents && !std::signbit(price)) {
        char* end = std::to_chars(first, last, whole / 100).ptr;
        const auto fraction = static_cast<unsigned>(whole % 100);
        *end++ = '.';
        *end++ = static_cast<char>('0' + fraction / 10);
        *end++ = static_cast<char>('0' + fraction % 10);
        out.append(first, static_cast<std::size_t>(end - first));
        return;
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
