#include "document/LineScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// Whether a decimal text (digits, optional point and decimals, optional exponent) stands for a
// value below 1: the power of ten of its first significant digit is negative. Out of the double
// range, that tells a number too small from one too large.
bool BelowOne(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == '0') {
        ++i;
    }
    long long lead = -1;
    while (i < text.size() && IsDigit(text[i])) {
        ++lead;
        ++i;
    }
    if (lead < 0 && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] == '0') {
            --lead;
            ++i;
        }
    }
    while (i < text.size() && (IsDigit(text[i]) || text[i] == '.')) {
        ++i;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string_view exponent = text.substr(i + 1);
        const bool negative = TakeSign(exponent);
        // Capped far beyond any length of text, so the sum keeps its sign and cannot overflow.
        long long power = 0;
        for (std::size_t k = 0; k < exponent.size() && IsDigit(exponent[k]); ++k) {
            power = std::min(power * 10 + (exponent[k] - '0'), 1'000'000'000'000LL);
        }
        lead += negative ? -power : power;
    }
    return lead < 0;
}

}  // namespace

std::string_view LineScanner::NextDataLine() {
    const char* p = m_rest.data();
    const char* const end = p + m_rest.size();
    for (;;) {
        while (p != end && (*p == '\r' || *p == '\n')) {
            ++p;
        }
        if (p == end) {
            m_rest = {};
            return {};
        }
        // A line ends at the first LF or, before that, the first CR.
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* stop = lf != nullptr ? lf : end;
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', stop - p));
        if (cr != nullptr) {
            stop = cr;
        }
        const std::string_view line(p, static_cast<std::size_t>(stop - p));
        p = stop;
        if (line.front() != '#') {
            m_rest = std::string_view(p, static_cast<std::size_t>(end - p));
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
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Formatted input reads a number too small for a double as zero; only one too large is
        // no number.
        const std::string_view number(text.data(),
                                      static_cast<std::size_t>(result.ptr - text.data()));
        if (!BelowOne(number)) {
            return std::nullopt;
        }
        value = 0.0;
    } else if (result.ec != std::errc{} || !std::isfinite(value)) {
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

std::optional<int> Whole(std::string_view field, int low, int high) {
    if (field.empty() || field.size() > 9 ||
        field.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    (void)std::from_chars(field.data(), field.data() + field.size(), value);
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}
