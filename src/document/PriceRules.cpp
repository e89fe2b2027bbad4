/*
 * Checks the values a price rule may hold and keeps every show-if condition consistent with the
 * sheet after a line is edited. ConditionValid judges one line's condition, and
 * DropBrokenConditions applies it to all lines, clearing any that fail. When a line's choices
 * change, ChoiceOrigins pairs new choices with old ones by name, and RemapConditions rewrites the
 * conditions that name that line. FollowLineEdit chains these steps and then sweeps for anything
 * left invalid.
 */
#include "document/PriceRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/PlainText.h"

namespace pricerules {

namespace {

bool ValidText(std::string_view text, std::size_t maxBytes) {
    return !text.empty() && FitsOneLine(text, maxBytes);
}

void RemoveCondition(Line& line) {
    line.showIfLine = -1;
    line.showIfChoices.clear();
}

}  // namespace

bool ValidPercent(int percent) {
    return percent >= kMinPercent && percent <= kMaxPercent;
}

bool ValidQuantity(int quantity) {
    return quantity >= 0 && quantity <= kHighestQuantity;
}

bool ValidAmount(double amount) {
    // Written so that a NaN is refused too; whole sen, as the price field takes them.
    return amount >= 0.0 && amount <= Choice::kHighestPrice &&
           std::round(amount * 100.0) / 100.0 == amount;
}

bool ValidFeeName(std::string_view name) {
    return ValidText(name, Choice::kMaxNameBytes);
}

bool ValidUnit(std::string_view unit) {
    return ValidText(unit, kMaxUnitBytes);
}

bool OwnsQuantity(const Sheet& data, int g) {
    return data.lines[g].quantityLink == g;
}

bool ConditionValid(const Sheet& data, int g) {
    const Line& line = data.lines[g];
    const int m = line.showIfLine;
    // Since m must be below g, a condition naming its own line or a later one fails: for g=3, m=3
    // is refused.
    if (m < 0 || m >= g || line.showIfChoices.empty()) {
        return false;
    }
    // A link below g means this line shares an earlier line's quantity field, so the group's first
    // line carries the condition instead.
    if (line.quantityLink >= 0 && line.quantityLink < g) {
        return false;
    }
    int previous = -1;
    for (const int j : line.showIfChoices) {
        // Indices must rise strictly and stay under line m's choiceCount: {0,2} passes, while
        // {2,2} or {2,0} fails at the second entry.
        if (j <= previous || j >= data.lines[m].choiceCount) {
            return false;
        }
        previous = j;
    }
    return true;
}

bool DropBrokenConditions(Sheet& data) {
    bool removed = false;
    for (int g = 0; g < kMaxLines; ++g) {
        Line& line = data.lines[g];
        // A half-set condition, such as a line without choices or choices without a line, also
        // counts as present, so it gets cleared.
        const bool has = line.showIfLine != -1 || !line.showIfChoices.empty();
        if (has && !ConditionValid(data, g)) {
            RemoveCondition(line);
            removed = true;
        }
    }
    return removed;
}

bool RemapConditions(Sheet& data, int line, const std::vector<int>& oldIndexOfNew) {
    bool removed = false;
    for (Line& other : data.lines) {
        if (other.showIfLine != line || line < 0) {
            continue;
        }
        std::vector<int> chosen;
        // With old choices A,B,C and new order C,A, oldIndexOfNew is {2,0}. A condition on {0}
        // becomes {1}, and one on {1} alone is removed. Walking k upward keeps the new list
        // ascending.
        for (std::size_t k = 0; k < oldIndexOfNew.size(); ++k) {
            if (std::ranges::find(other.showIfChoices, oldIndexOfNew[k]) !=
                other.showIfChoices.end()) {
                chosen.push_back(static_cast<int>(k));
            }
        }
        if (chosen.empty()) {
            RemoveCondition(other);
            removed = true;
        } else {
            other.showIfChoices = std::move(chosen);
        }
    }
    return removed;
}

std::vector<int> ChoiceOrigins(const Line& before, const Line& after) {
    std::vector<bool> taken(kMaxChoices, false);
    std::vector<int> origins;
    for (int k = 0; k < after.choiceCount && k < kMaxChoices; ++k) {
        int origin = -1;
        for (int j = 0; j < before.choiceCount && j < kMaxChoices && origin < 0; ++j) {
            // taken stops one old choice from matching two new ones, so duplicated names pair in
            // order.
            if (!taken[j] && before.choices[j].name == after.choices[k].name) {
                taken[j] = true;
                origin = j;
            }
        }
        origins.push_back(origin);
    }
    return origins;
}

bool FollowLineEdit(Sheet& data, int line, const Line& before) {
    if (line < 0 || line >= kMaxLines) {
        return false;
    }
    // Remapping comes first; the later sweep then catches conditions broken by the line's new
    // quantity link or choice count.
    const bool remapped = RemapConditions(data, line, ChoiceOrigins(before, data.lines[line]));
    // A unit, range or discount belongs to the line's own field; without one they are nothing.
    Line& edited = data.lines[line];
    if (!OwnsQuantity(data, line)) {
        edited.unit.clear();
        edited.lowestQuantity = 0;
        edited.highestQuantity = kHighestQuantity;
        edited.quantityDiscounts.clear();
    }
    // DropBrokenConditions stands left of || so it always runs; on the right, a true remapped
    // would skip it.
    return DropBrokenConditions(data) || remapped;
}

}  // namespace pricerules
