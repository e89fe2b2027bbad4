#include "document/LineScanner.h"

#include <array>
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

// Prices as the program writes them ("1500.000000"): at most 15 digits and no exponent. The
// digits as an integer and the power of ten are then both exact doubles, so one division gives
// the correctly rounded value, the same one the general conversion gives, only much sooner.
std::optional<double> ScanShortDecimal(std::string_view text) {
    static constexpr auto kIntPowers = [] {
        std::array<std::uint64_t, 16> powers{};
        std::uint64_t power = 1;
        for (std::uint64_t& p : powers) {
            p = power;
            power *= 10;
        }
        return powers;
    }();
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The whole part and the decimals are read apart, so that the two run side by side; the
    // sums may wrap on a long number, which is then not taken.
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t whole = 0;
    while (p != end && IsDigit(*p)) {
        whole = whole * 10 + static_cast<unsigned char>(*p++ - '0');
    }
    const std::ptrdiff_t wholeDigits = p - text.data();
    std::uint64_t fraction = 0;
    std::ptrdiff_t decimals = 0;
    if (p != end && *p == '.') {
        const char* const point = ++p;
        while (p != end && IsDigit(*p)) {
            fraction = fraction * 10 + static_cast<unsigned char>(*p++ - '0');
        }
        decimals = p - point;
    }
    if (wholeDigits + decimals > 15 || (p != end && (*p == 'e' || *p == 'E'))) {
        return std::nullopt;
    }
    const std::uint64_t digits = whole * kIntPowers[decimals] + fraction;
    return static_cast<double>(digits) / kPowers[decimals];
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
    if (const auto quick = ScanShortDecimal(text)) {
        value = *quick;
    } else {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::general);
        if (result.ec != std::errc{} || !std::isfinite(value)) {
            return std::nullopt;
        }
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
