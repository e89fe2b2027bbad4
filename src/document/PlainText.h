#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The editor's rule for a text held on one line of the file: no line break, which would break
// the file's lines, and no other control character, which has no place on a page. No second
// byte of code page 932 is one of them.
inline bool IsPlainText(std::string_view text) {
    return std::ranges::none_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Such a text of at most maxBytes: a name, a unit, an issuer setting.
inline bool FitsOneLine(std::string_view text, std::size_t maxBytes) {
    return text.size() <= maxBytes && IsPlainText(text);
}
