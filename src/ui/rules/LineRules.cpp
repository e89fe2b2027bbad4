#include "ui/rules/LineRules.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/Platform.h"
#include "ui/rules/ChoiceOrder.h"

namespace {

constexpr double kHighestPrice = 99999999.0;

// Reads a price text that has passed the character and point checks: digits with at most one
// point. An empty text or a lone point is 0.0; a number too long for a double is out of range.
double ReadPrice(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        return std::numeric_limits<double>::infinity();
    }
    return ec == std::errc{} ? value : 0.0;
}

}  // namespace

std::string FormatPrice(double price) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

ChoiceOutcome LineRules::Refuse(const char* message) {
    m_platform.MessageBox(message, MB_ICONEXCLAMATION);
    return {ChoiceOutcome::Refused, -1, message};
}

const char* PriceTextRefusal(const std::string& priceText) {
    if (priceText.find_first_not_of("0123456789.") != std::string::npos) {
        return "価格に半角数字以外の文字は入力できません。";
    }
    if (const auto point = priceText.find('.'); point != std::string::npos) {
        if (priceText.find('.', point + 1) != std::string::npos) {
            return "エラー。小数点が2つあります。";
        }
        if (priceText.size() - point - 1 > 2) {
            return "小数点以下は２位までです。";
        }
    }
    return nullptr;
}

const char* NameAndPriceRefusal(const std::string& name, double price) {
    if (name.empty()) {
        return "品名を入力してください";
    }
    // The file takes a line that begins with "#" for a comment: such a sub item would make the
    // saved file unreadable.
    if (name.front() == '#') {
        return "品名の先頭に#は使えません。";
    }
    if (price < 0.0 || price > kHighestPrice) {
        return "価格の範囲オーバー";
    }
    return nullptr;
}

double PriceFromText(const std::string& priceText) {
    return ReadPrice(priceText);
}

ChoiceOutcome LineRules::AddChoice(const std::string& name, const std::string& priceText) {
    if (const char* refusal = PriceTextRefusal(priceText)) {
        return Refuse(refusal);
    }
    const double price = ReadPrice(priceText);
    if (m_group.choiceCount >= kMaxChoices) {
        return Refuse(kTooManyChoices);
    }
    if (const char* refusal = NameAndPriceRefusal(name, price)) {
        return Refuse(refusal);
    }

    ChoiceOutcome outcome{ChoiceOutcome::Appended, m_group.choiceCount, {}};
    for (int j = 0; j < m_group.choiceCount; ++j) {
        if (m_group.choices[j].name != name) {
            continue;
        }
        if (j != m_selected &&
            m_platform.MessageBox("同じ品名があります。\n上書きしますか？", MB_YESNO) != IDYES) {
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
    for (int i = k; i + 1 < count; ++i) {
        m_group.choices[i].name = std::move(m_group.choices[i + 1].name);
        m_group.choices[i].price = m_group.choices[i + 1].price;
    }
    // The freed slot keeps no meaning; leave it empty rather than moved-from.
    m_group.choices[count - 1].name.clear();
    m_group.choices[count - 1].price = 0.0;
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
                       FormatPrice(m_group.choices[selectionMark].price)};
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
