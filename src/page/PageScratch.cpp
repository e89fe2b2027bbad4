#include "page/PageScratch.h"

#include <charconv>

// Even the largest double needs fewer than 320 characters in fixed notation, so the buffer never
// runs short and to_chars cannot fail here.

void PageScratch::AppendPrice(std::string& out, double price) {
    char* const first = m_buffer.data();
    const auto result =
        std::to_chars(first, first + m_buffer.size(), price, std::chars_format::fixed, 2);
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
