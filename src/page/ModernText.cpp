/*
 * Turns code page 932 sheet text and double prices into the UTF-8 or ASCII pieces the modern page
 * is built from. Text goes through textcodec::ToUtf8 first, then through HTML escaping, percent
 * encoding or JSON escaping. Prices go through AppendPagePrice into strings of whole sen, which
 * HasSen and YenText read back without any floating point. NextCodePoint is the one UTF-8 decoder
 * behind JsonString and AsciiMarkup.
 */
#include "page/ModernText.h"

#include <charconv>
#include <cstdint>

#include "page/PagePrice.h"
#include "platform/TextCodec.h"

namespace moderntext {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Length of the UTF-8 sequence that starts with lead (1 for anything not a lead byte).
std::size_t SequenceLength(unsigned char lead) {
    // Continuation bytes 0x80 to 0xBF fall through to 1, which NextCodePoint treats as a byte that
    // starts no sequence.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

}  // namespace

std::string HtmlText(std::string_view cp932) {
    const std::string utf8 = textcodec::ToUtf8(cp932);
    std::string out;
    out.reserve(utf8.size() + 16);
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Tab, CR and LF count here too, so a multi-line name shows as one line with
                // U+FFFD in place of each break; bytes from 0x80 up are UTF-8 from ToUtf8 and pass
                // unchanged.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    out += kReplacement;  // a control character is not allowed in HTML text
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string SenText(double price) {
    std::string text;
    AppendPagePrice(text, price);
    std::string sen;
    const bool negative = !text.empty() && text[0] == '-';
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // Leading zeros are dropped: "0.05" gives "5" and "12.30" gives "1230", while "0.00"
            // or "-0.00" leaves sen empty, so the check below returns "0" with no minus sign.
            if (!(sen.empty() && c == '0')) {
                sen += c;
            }
        } else if (c != '.' && c != '-') {
            // An empty text, where AppendPagePrice appended nothing, skips this loop and also ends
            // up as "0" below.
            return "0";  // nan or inf
        }
    }
    if (sen.empty()) {
        return "0";
    }
    return negative ? "-" + sen : sen;
}

bool HasSen(std::string_view sen) {
    // Only the last two digits are the fraction: "1230" has none, while a one-digit amount such as
    // "5" (0.05 yen) has some unless it is "0".
    if (sen.size() >= 2) {
        return sen.substr(sen.size() - 2) != "00";
    }
    return sen != "0";
}

std::string YenText(std::string_view sen, bool twoDecimals) {
    std::string out;
    if (!sen.empty() && sen[0] == '-') {
        out += '-';
        sen.remove_prefix(1);
    }
    // Whole yen are the digits before the last two; there is at least one.
    const std::string digits =
        std::string(sen.size() < 3 ? 3 - sen.size() : 0, '0') + std::string(sen);
    // Padding to three digits leaves at least one whole-yen digit: "5" becomes "005", shown as
    // "0円" or "0.05円".
    const std::string_view yen = std::string_view(digits).substr(0, digits.size() - 2);
    for (std::size_t i = 0; i < yen.size(); ++i) {
        // A comma goes where the digits still to write are a multiple of three: "123456789" gives
        // yen "1234567", so "1,234,567", and with twoDecimals "1,234,567.89円".
        if (i > 0 && (yen.size() - i) % 3 == 0) {
            out += ',';
        }
        out += yen[i];
    }
    if (twoDecimals) {
        out += '.';
        out += digits.substr(digits.size() - 2);
    }
    out += U8(u8"円");
    return out;
}

int PageTaxRate(int sheetRate) {
    return sheetRate >= 1 && sheetRate <= 99 ? sheetRate : 5;
}

std::string TaxLabel(int rate) {
    std::string out(U8(u8"消費税（"));
    out += std::to_string(rate);
    out += U8(u8"%）");
    return out;
}

std::string PercentEncoded(std::string_view bytes, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            keep.find(c) != std::string_view::npos) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string MailtoAddress(std::string_view cp932) {
    return PercentEncoded(textcodec::ToUtf8(cp932), "-._~@!$*+,;=");
}

namespace {

// The code point of the UTF-8 sequence at i (advancing i); U+FFFD for a byte that starts none.
std::uint32_t NextCodePoint(std::string_view utf8, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = SequenceLength(lead);
    // The lead keeps its low 7 minus length bits (0x1F, 0x0F, 0x07): C3 A9 gives (0x03 << 6) |
    // 0x29 = 0xE9. Bytes missing at the end read as zero, and i may step past the size, which ends
    // the callers' loops.
    std::uint32_t code = length == 1 ? (lead < 0x80 ? lead : 0xFFFD) : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
        code = (code << 6) | (next & 0x3F);
    }
    i += length;
    return code;
}

void AppendUnicodeEscape(std::string& out, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(unit >> shift) & 0xF];
    }
}

}  // namespace

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t code = NextCodePoint(utf8, i);
        if (code == '"' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code >= 0x20 && code < 0x7F && code != '<' && code != '>' && code != '&') {
            out += static_cast<char>(code);
        } else if (code > 0xFFFF) {
            // Outside the basic plane: a surrogate pair, as JSON spells it.
            AppendUnicodeEscape(out, 0xD800 + ((code - 0x10000) >> 10));
            AppendUnicodeEscape(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            AppendUnicodeEscape(out, code);
        }
    }
    return out + '"';
}

std::string JsonText(std::string_view cp932) {
    return JsonString(textcodec::ToUtf8(cp932));
}

std::string AsciiMarkup(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            out += utf8[i++];
            continue;
        }
        const std::uint32_t code = NextCodePoint(utf8, i);
        // Sixteen characters hold any 32-bit value in decimal; "円" (U+5186) becomes "&#20870;",
        // while every ASCII byte, markup characters included, is copied as it is.
        char number[16];
        const auto end = std::to_chars(number, number + sizeof number, code).ptr;
        out += "&#";
        out.append(number, end);
        out += ';';
    }
    return out;
}

}  // namespace moderntext
