#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Charset.h"

// One priced choice of a line (品名 and 価格), and the rule every way into a line follows: the
// editor's 追加, the paste of many rows, a line pasted from the clipboard. Names are Shift_JIS.
struct Choice {
    std::string name;
    double price = 0;

    bool operator==(const Choice&) const = default;

    // A name fills at most 48 bytes of a line of the file (24 double-byte characters).
    static constexpr std::size_t kMaxNameBytes = 48;
    static constexpr double kHighestPrice = 99999999.0;

    // Each check returns the message the editor shows for a refusal, or nullptr when it passes.

    // A price as typed: half-width digits with at most one point and two decimals.
    static const char* PriceTextRefusal(std::string_view text);
    // The value of a price text that passed its check: empty or a lone point is 0, a number too
    // long for a double is infinite (and out of range).
    static double PriceFromText(std::string_view text);
    // The checks of 追加, whose field already keeps the name short and free of line breaks: a
    // name is given and does not begin with "#" (a comment in the file), the price is in range.
    static const char* TypedRefusal(std::string_view name, double price);
    // The whole rule, for names that come from anywhere else: also no control characters and at
    // most kMaxNameBytes.
    static const char* Refusal(std::string_view name, double price);

    // A price as the editor shows it: fixed point, two decimals, no grouping, whatever the locale.
    static std::string PriceText(double price);
    // The first maxBytes bytes of name or less, never splitting a double-byte character, with
    // "…" when something was cut: a refused name quoted in a message.
    static std::string Shortened(std::string_view name, std::size_t maxBytes);
};
