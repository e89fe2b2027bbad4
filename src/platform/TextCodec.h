#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one place where text changes encoding: code page 932 (Shift_JIS, as held in memory and in
// files) to UTF-8 (the terminal, Qt) and back. Everything else handles the bytes as they are.
namespace textcodec {

// Whether byte starts a double-byte character of code page 932 (it pairs with the byte after it).
inline bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Decodes code page 932 bytes. A byte sequence that does not decode comes out as U+FFFD, one per
// undecodable byte, so nothing is dropped silently.
std::string ToUtf8(std::string_view cp932);

// Encodes UTF-8 text; nothing when any character has no code page 932 form (or the input is not
// valid UTF-8).
std::optional<std::string> FromUtf8(std::string_view utf8);

// True when the bytes decode and encode back to exactly themselves, so that showing them in a
// widget and reading them back loses nothing.
bool RoundTrips(std::string_view cp932);

}  // namespace textcodec
