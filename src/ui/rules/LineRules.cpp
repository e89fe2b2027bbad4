/*
 * Holds the item editor's list of choices and its quantity and condition rules in m_group, and
 * checks each edit before applying it. Refusals show a warning box through m_dialogs and change
 * nothing, while the overwrite question can decline an add. Add, delete, sort and set-rules calls
 * reset m_selected to -1, and PickChoice is what sets it. The quantity link compared against
 * m_lineIndex and m_previousQuantityLink decides which quantity mode shows and whether unit, range
 * and tiers apply. The condition may name only earlier lines in m_earlierLines that have choices.
 */
#include "ui/rules/LineRules.h"

#include <algorithm>
#include <optional>

#include "document/LineScanner.h"
#include "document/PriceRules.h"
#include "platform/Platform.h"
#include "ui/rules/ChoiceOrder.h"

// Every refusal goes through here, so the user sees the warning before the caller gets the Refused
// outcome with index -1 and the same message.
ChoiceOutcome LineRules::Refuse(const char* message) {
    m_dialogs.MessageBox(message, Button::Ok, Icon::Warning);
    return {ChoiceOutcome::Refused, -1, message};
}

ChoiceOutcome LineRules::AddChoice(const std::string& name, const std::string& priceText) {
    // The checks run in this order: price text, then the count limit, then name and price
    // together. At kMaxChoices even a name already listed is refused before the duplicate search.
    if (const char* refusal = Choice::PriceTextRefusal(priceText)) {
        return Refuse(refusal);
    }
    const double price = Choice::PriceFromText(priceText);
    if (m_group.choiceCount >= kMaxChoices) {
        return Refuse(kTooManyChoices);
    }
    if (const char* refusal = Choice::TypedRefusal(name, price)) {
        return Refuse(refusal);
    }

    ChoiceOutcome outcome{ChoiceOutcome::Appended, m_group.choiceCount, {}};
    for (int j = 0; j < m_group.choiceCount; ++j) {
        if (m_group.choices[j].name != name) {
            continue;
        }
        // Retyping the picked row's own name replaces its price without a question; any other
        // match asks first.
        if (j != m_selected &&
            m_dialogs.MessageBox("同じ品名があります。\n上書きしますか？", Button::Yes | Button::No,
                                 Icon::None) != Button::Yes) {
            return {ChoiceOutcome::Declined, -1, {}};
        }
        outcome = {ChoiceOutcome::Replaced, j, {}};
        break;
    }
    // Only an append writes the name and grows the count; a replace keeps the name at j and takes
    // only the new price.
    if (outcome.kind == ChoiceOutcome::Appended) {
        m_group.choices[outcome.index].name = name;
        ++m_group.choiceCount;
    }
    m_group.choices[outcome.index].price = price;
    m_selected = -1;
    return outcome;
}

ChoiceOutcome LineRules::DeleteChoice(int selectionMark) {
    if (m_group.choiceCount <= 0) {
        return Refuse("削除できません");
    }
    const int count = m_group.choiceCount;
    // A mark outside 0..count-1 falls back to the last row: with 5 choices and mark -1, k is 4 and
    // the move below copies nothing.
    const int k = selectionMark >= 0 && selectionMark < count ? selectionMark : count - 1;
    auto& choices = m_group.choices;
    // Shifts rows k+1..count-1 one place down; with 5 choices and k 1, rows 2..4 land in 1..3 and
    // slot 4 is then cleared.
    std::move(choices.begin() + k + 1, choices.begin() + count, choices.begin() + k);
    // The freed slot keeps no meaning; leave it empty rather than moved-from.
    choices[count - 1] = {};
    m_group.choiceCount = count - 1;
    m_selected = -1;
    return {ChoiceOutcome::Removed, k, {}};
}

std::optional<PickedTexts> LineRules::PickChoice(int selectionMark) {
    // An out-of-range mark leaves m_selected as it was.
    if (selectionMark < 0 || selectionMark >= m_group.choiceCount) {
        return std::nullopt;
    }
    m_selected = selectionMark;
    return PickedTexts{m_group.choices[selectionMark].name,
                       Choice::PriceText(m_group.choices[selectionMark].price)};
}

void LineRules::SortByColumn(int column) {
    const ChoiceKey key = column == 0 ? ChoiceKey::Name : ChoiceKey::Price;
    int& descending = column == 0 ? m_nameDescending : m_priceDescending;
    SortChoices(m_group, key);
    // The column's flag flips on every click, and the sorted order is reversed only when the flag
    // was 0, so each column alternates on its own state.
    if (descending) {
        descending = 0;
    } else {
        ReverseChoices(m_group);
        descending = 1;
    }
    m_selected = -1;
}

void LineRules::SetQuantityMode(QuantityMode mode) {
    switch (mode) {
        case QuantityMode::Own:
            m_group.quantityLink = m_lineIndex;
            break;
        case QuantityMode::None:
            m_group.quantityLink = -1;
            break;
        case QuantityMode::SameAsPrevious:
            // Copies whatever link the previous line has, so this line shares that field or, when
            // it is -1, has none.
            m_group.quantityLink = m_previousQuantityLink;
            break;
    }
}

std::optional<QuantityMode> LineRules::ShownQuantityMode() const {
    const int link = m_group.quantityLink;
    // Own is tested first, so a previous link equal to this line's index or to -1 shows as Own or
    // None rather than SameAsPrevious.
    if (link == m_lineIndex) {
        return QuantityMode::Own;
    }
    if (link == -1) {
        return QuantityMode::None;
    }
    if (link == m_previousQuantityLink) {
        return QuantityMode::SameAsPrevious;
    }
    return std::nullopt;
}

void LineRules::SetLineName(const std::string& name) {
    m_group.name = name;
}

bool LineRules::CheckBeforeOk() {
    // The name is checked before the choices, so only one refusal shows per OK.
    if (m_group.name.empty()) {
        Refuse("項目名を入力してください。");
        return false;
    }
    if (m_group.choiceCount <= 0) {
        Refuse("品名と価格を登録してください。");
        return false;
    }
    return true;
}

const char* LineRules::QuantityRulesBlocked() const {
    // Unit, range and tiers are allowed only when the line owns its quantity field.
    if (m_group.quantityLink == m_lineIndex) {
        return nullptr;
    }
    return m_group.quantityLink == -1 ? "数量入力を「有り」にすると設定できます。"
                                      : "数量欄を共有する最初の項目で設定します。";
}

const char* LineRules::ConditionBlocked() const {
    if (m_lineIndex == 0) {
        return "最初の項目には付けられません。";
    }
    // Lines that share a field show and hide together, by the condition of the first of them.
    if (m_group.quantityLink >= 0 && m_group.quantityLink < m_lineIndex) {
        return "前の項目と同数のため、その条件に従います。";
    }
    if (ConditionLines().empty()) {
        return "前の項目に品名がありません。";
    }
    return nullptr;
}

std::vector<int> LineRules::ConditionLines() const {
    std::vector<int> lines;
    // Bounded by both m_lineIndex and the size of m_earlierLines, so a shorter vector only yields
    // fewer lines.
    for (int m = 0; m < m_lineIndex && m < std::ssize(m_earlierLines); ++m) {
        if (m_earlierLines[static_cast<std::size_t>(m)].choiceCount > 0) {
            lines.push_back(m);
        }
    }
    return lines;
}

namespace {

// A quantity typed as half-width digits; an empty text is `empty`.
std::optional<int> QuantityText(std::string_view text, int empty) {
    // Any text that Whole does not accept within 0..kHighestQuantity comes back empty, which the
    // caller treats as a refusal.
    return text.empty() ? std::optional<int>(empty) : Whole(text, 0, kHighestQuantity);
}

}  // namespace

bool LineRules::SetQuantityRules(const std::string& unit, std::string_view lowest,
                                 std::string_view highest, std::vector<QuantityDiscount> tiers) {
    // Where blocked, the rules reset to their defaults and the call succeeds without reading the
    // texts.
    if (QuantityRulesBlocked() != nullptr) {
        m_group.unit.clear();
        m_group.lowestQuantity = 0;
        m_group.highestQuantity = kHighestQuantity;
        m_group.quantityDiscounts.clear();
        return true;
    }
    if (!unit.empty() && !pricerules::ValidUnit(unit)) {
        Refuse("単位は16バイト(全角8文字)までで、改行やタブなどの制御文字は使えません。");
        return false;
    }
    const auto low = QuantityText(lowest, 0);
    const auto high = QuantityText(highest, kHighestQuantity);
    // Empty ends default to 0 and kHighestQuantity, and "10" with "5" is refused as a reversed
    // range. Nothing is assigned until all checks pass.
    if (!low || !high || *low > *high) {
        Refuse("数量の範囲は0から99999までの整数で、左の数を右の数以下にしてください。");
        return false;
    }
    m_group.unit = unit;
    m_group.lowestQuantity = *low;
    m_group.highestQuantity = *high;
    m_group.quantityDiscounts = std::move(tiers);
    return true;
}

bool LineRules::SetCondition(int line, std::vector<int> choices) {
    if (ConditionBlocked() != nullptr || line < 0) {
        m_group.showIfLine = -1;
        m_group.showIfChoices.clear();
        return true;
    }
    // Sorting lets front and back give the smallest and largest index and lets adjacent_find catch
    // duplicates. For example, {1,1} is refused.
    std::ranges::sort(choices);
    const auto lines = ConditionLines();
    // A line that cannot be named gets count 0, which makes every choice list fail the range
    // check.
    const int count = std::ranges::find(lines, line) == lines.end()
                          ? 0
                          : m_earlierLines[static_cast<std::size_t>(line)].choiceCount;
    if (choices.empty() || choices.front() < 0 || choices.back() >= count ||
        std::ranges::adjacent_find(choices) != choices.end()) {
        Refuse("表示条件の品名を1つ以上選んでください。");
        return false;
    }
    m_group.showIfLine = line;
    m_group.showIfChoices = std::move(choices);
    return true;
}

bool LineRules::SetRules(const std::string& unit, std::string_view lowest, std::string_view highest,
                         std::vector<QuantityDiscount> tiers, int line, std::vector<int> choices) {
    // SetQuantityRules may already have changed m_group when SetCondition refuses, so the whole
    // line is restored from this copy.
    const Line before = m_group;
    if (SetQuantityRules(unit, lowest, highest, std::move(tiers)) &&
        SetCondition(line, std::move(choices))) {
        return true;
    }
    m_group = before;
    return false;
}
