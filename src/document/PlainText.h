#pragma once

#include <algorithm>
#include <string_view>

// The editor's rule for a text held on one line of the file: no line break, which would break
// the file's lines, and no other control character, which has no place on a page. No second
// byte of code page 932 is one of them.
inline bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

inline bool IsPlainText(std::string_view text) {
    return std::ranges::none_of(text, IsControlByte);
}
