#include "ui/rules/LineRules.h"

#include "platform/Platform.h"
#include "ui/rules/ChoiceOrder.h"

ChoiceOutcome LineRules::Refuse(const char* message) {
    m_dialogs.MessageBox(message, Button::Ok, Icon::Warning);
    return {ChoiceOutcome::Refused, -1, message};
}

ChoiceOutcome LineRules::AddChoice(const std::string& name, const std::string& priceText) {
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
        if (j != m_selected &&
            m_dialogs.MessageBox("同じ品名があります。\n上書きしますか？", Button::Yes | Button::No,
                                 Icon::None) != Button::Yes) {
            return {ChoiceOutcome::Declined, -1, {}};
        }
        outcome = {ChoiceOutcome::Replaced, j, {}};
        break;
    }
    if (outcome.kind == ChoiceOutcome::Appended) {
        m_group.choices[outcome.index].name = name;
        ++m_group.choiceCount;
    }
    m_group.choices[outcome.index].price = price;
    m_selected = -1;
    m_modified = true;
    return outcome;
}

ChoiceOutcome LineRules::DeleteChoice(int selectionMark) {
    if (m_group.choiceCount <= 0) {
        return Refuse("削除できません");
    }
    const int count = m_group.choiceCount;
    const int k = selectionMark >= 0 && selectionMark < count ? selectionMark : count - 1;
    auto& choices = m_group.choices;
    std::move(choices.begin() + k + 1, choices.begin() + count, choices.begin() + k);
    // The freed slot keeps no meaning; leave it empty rather than moved-from.
    choices[count - 1] = {};
    m_group.choiceCount = count - 1;
    m_selected = -1;
    m_modified = true;
    return {ChoiceOutcome::Removed, k, {}};
}

std::optional<PickedTexts> LineRules::PickChoice(int selectionMark) {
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
    if (descending) {
        descending = 0;
    } else {
        ReverseChoices(m_group);
        descending = 1;
    }
    m_selected = -1;
    m_modified = true;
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
            m_group.quantityLink = m_previousQuantityLink;
            break;
    }
    m_modified = true;
}

std::optional<QuantityMode> LineRules::ShownQuantityMode() const {
    const int link = m_group.quantityLink;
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
    m_modified = true;
}

bool LineRules::CheckBeforeOk() {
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
