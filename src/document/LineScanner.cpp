#include "document/LineScanner.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    return text.substr(i);
}

// Splits an optional sign off text; true when it was a minus.
bool TakeSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

}  // namespace

std::optional<std::string_view> LineScanner::NextDataLine() {
    for (;;) {
        const std::size_t start = m_rest.find_first_not_of("\r\n");
        if (start == std::string_view::npos) {
            m_rest = {};
            return std::nullopt;
        }
        m_rest.remove_prefix(start);
        const std::size_t end = m_rest.find_first_of("\r\n");
        const std::string_view line = m_rest.substr(0, end);
        m_rest.remove_prefix(line.size());
        if (line.front() != '#') {
            return line;
        }
    }
}

std::optional<std::string_view> MatchKey(std::string_view line, std::string_view pattern) {
    for (const char p : pattern) {
        if (IsSpace(p)) {
            line = SkipSpace(line);
        } else if (!line.empty() && line.front() == p) {
            line.remove_prefix(1);
        } else {
            return std::nullopt;
        }
    }
    return line;
}

std::optional<int> ScanInt(std::string_view text) {
    text = SkipSpace(text);
    const bool negative = TakeSign(text);
    if (text.empty() || !IsDigit(text.front())) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    (void)end;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (error != std::errc{} || magnitude > limit) {
        return std::nullopt;
    }
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<int>(value);
}

std::optional<double> ScanDecimal(std::string_view text) {
    text = SkipSpace(text);
    const bool negative = TakeSign(text);
    // Only plain decimal forms: a digit, or a point followed by a digit, must come first; and
    // "0x" would be a hexadecimal number, which an estimate file never holds.
    const bool startsDecimal =
        !text.empty() &&
        (IsDigit(text.front()) || (text.front() == '.' && text.size() > 1 && IsDigit(text[1])));
    if (!startsDecimal ||
        (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (error != std::errc{} || !std::isfinite(value)) {
        return std::nullopt;
    }
    if (value == 0.0) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::string_view ScanWord(std::string_view text) {
    text = SkipSpace(text);
    std::size_t length = 0;
    while (length < text.size() && !IsSpace(text[length])) {
        ++length;
    }
    return text.substr(0, length);
}
