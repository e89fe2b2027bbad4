#pragma once

#include <array>
#include <string>
#include <vector>

#include "document/Choice.h"
#include "document/Issuer.h"
#include "platform/Charset.h"

inline constexpr int kMaxLines = 8;
inline constexpr int kMaxChoices = 48;

// The tax rate of every sheet written before the rate became a setting, and of new sheets.
inline constexpr int kLegacyTaxRate = 5;
inline constexpr int kCurrentTaxRate = 10;

// Which estimate page the sheet gets: the classic page, or the modern one for today's browsers.
enum class PageStyle { classic = 0, modern = 1 };

// The most tiers a discount table holds, and the widest quantity range.
inline constexpr int kMaxDiscountTiers = 8;
inline constexpr int kHighestQuantity = 99999;

// 「N以上で Y%引き」 of a line's quantity field: from quantity `from` on, the line costs `percent`
// less.
struct QuantityDiscount {
    int from = 0;
    int percent = 0;

    bool operator==(const QuantityDiscount&) const = default;
};

// 「X円以上で Y%引き」 of the whole order.
struct OrderDiscount {
    double from = 0;
    int percent = 0;

    bool operator==(const OrderDiscount&) const = default;
};

// One item line of an estimate: a name, up to 48 priced choices and its quantity link.
// Quantity link of line i: -1 no quantity field, i its own field, k < i shares line k's field.
struct Line {
    std::string name;
    int choiceCount = 0;
    int quantityLink = -1;
    std::array<Choice, kMaxChoices> choices{};

    // The price rules of the line's own quantity field (only on a line whose link is itself):
    // the unit shown after the field, the range it takes (it starts at the lowest), and the
    // discount tiers, ascending by quantity.
    std::string unit;
    int lowestQuantity = 0;
    int highestQuantity = kHighestQuantity;
    std::vector<QuantityDiscount> quantityDiscounts;

    // 表示条件: the line shows only when the earlier line showIfLine has one of the choices
    // showIfChoices (ascending indexes) chosen; -1 shows it always. Lines that share one field
    // follow the first of them.
    int showIfLine = -1;
    std::vector<int> showIfChoices;

    bool HasPriceRules() const {
        return !unit.empty() || lowestQuantity != 0 || highestQuantity != kHighestQuantity ||
               !quantityDiscounts.empty();
    }
    bool HasRules() const { return HasPriceRules() || showIfLine != -1; }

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

    // The order's price rules: 基本料金 (a named fee on every quote; no fee when the name is
    // empty), 最低料金 (0: none) and the まとめ割引 tiers, ascending by amount.
    std::string baseFeeName;
    double baseFee = 0;
    double minimumCharge = 0;
    std::vector<OrderDiscount> orderDiscounts;

    // 見積書の設定, for the modern page's printed 見積書; the classic page has no place for them.
    Issuer issuer;

    // A sheet that uses any price rule gets the modern page: the classic one cannot compute it.
    bool HasRules() const {
        if (!baseFeeName.empty() || minimumCharge != 0 || !orderDiscounts.empty()) {
            return true;
        }
        for (const Line& line : lines) {
            if (line.HasRules()) {
                return true;
            }
        }
        return false;
    }
    bool operator==(const Sheet&) const = default;
};
