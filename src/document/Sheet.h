#pragma once

#include <array>
#include <string>

#include "document/Choice.h"
#include "platform/Charset.h"

inline constexpr int kMaxLines = 8;
inline constexpr int kMaxChoices = 48;

// The tax rate of every sheet written before the rate became a setting, and of new sheets.
inline constexpr int kLegacyTaxRate = 5;
inline constexpr int kCurrentTaxRate = 10;

// Which estimate page the sheet gets: the classic page, or the modern one for today's browsers.
enum class PageStyle { classic = 0, modern = 1 };

// One item line of an estimate: a name, up to 48 priced choices and its quantity link.
// Quantity link of line i: -1 no quantity field, i its own field, k < i shares line k's field.
struct Line {
    std::string name;
    int choiceCount = 0;
    int quantityLink = -1;
    std::array<Choice, kMaxChoices> choices{};

    bool operator==(const Line&) const = default;
};

// The estimate itself: what the .qmk file holds. Kept apart from the document object so that a
// file can be read into a fresh copy and taken over only when the whole read succeeded.
struct Sheet {
    int lineCount = 0;
    bool withTax = false;
    std::array<Line, kMaxLines> lines{};
    bool sendMail = false;
    std::string mailAddress;
    // Consumption tax in whole percent. Files from before the rate was a setting mean 5; a new
    // sheet starts at today's rate.
    int taxRate = kLegacyTaxRate;
    PageStyle pageStyle = PageStyle::classic;

    bool operator==(const Sheet&) const = default;
};
