#include "page/PagePrice.h"

#include <array>
#include <charconv>

void AppendPagePrice(std::string& out, double price) {
    // Even the largest double needs fewer than 320 characters in fixed notation, so to_chars
    // cannot run short here.
    std::array<char, 320> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), price,
                                      std::chars_format::fixed, 2);
    if (result.ec == std::errc{}) {
        out.append(buffer.data(), result.ptr);
    }
}
