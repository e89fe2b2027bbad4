/*
 * Converts a UTF-8 path to Shift_JIS message text, trying the whole path first and otherwise
 * character by character so that only the unconvertible parts become '?'; also gives a folder its
 * trailing slash.
 */
#include "platform/PathText.h"

#include "platform/TextCodec.h"

namespace {

// Length in bytes of the UTF-8 sequence that starts with lead, 0 when lead cannot start one.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // Leads 0xC0, 0xC1 and above 0xF4 fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

}  // namespace

std::string PathForMessage(const std::string& path) {
    if (auto whole = textcodec::FromUtf8(path)) {
        return *whole;
    }
    std::string text;
    for (std::size_t i = 0; i < path.size();) {
        std::size_t length = Utf8Length(static_cast<unsigned char>(path[i]));
        // A bad lead or a cut-off sequence costs one byte and one '?': "a\xE3" gives "a?".
        if (length == 0 || i + length > path.size()) {
            length = 1;
            text += '?';
        } else if (auto part = textcodec::FromUtf8(std::string_view(path).substr(i, length))) {
            text += *part;
        } else {
            // A whole sequence that code page 932 lacks becomes a single '?'.
            text += '?';
        }
        i += length;
    }
    return text;
}

std::string WithSlash(std::string folder) {
    // An empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}
