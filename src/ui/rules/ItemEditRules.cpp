/*
 * Checks and applies the item editor's edits to m_group, its working copy of one line. Each change
 * sets m_bModified; refusals go through Refuse, which shows the message and returns a Refused
 * outcome with index -1. A price passes PriceTextRefusal on its text, then NameAndPriceRefusal on
 * the value ReadPrice reads from it; FormatPrice writes prices back with two decimals.
 */
#include "ui/rules/ItemEditRules.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/Platform.h"
#include "ui/rules/SubItemOrder.h"

namespace {

// Inclusive: 99999999.00 passes the range check, anything above is refused.
constexpr double kHighestPrice = 99999999.0;

// Reads a price text that has passed the character and point checks: digits with at most one
// point. An empty text or a lone point is 0.0; a number too long for a double is out of range.
double ReadPrice(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    (void)end;
    // Overflow becomes infinity, which NameAndPriceRefusal's range check refuses.
    if (ec == std::errc::result_out_of_range) {
        return std::numeric_limits<double>::infinity();
    }
    return ec == std::errc{} ? value : 0.0;
}

}  // namespace

// Fixed with two decimals: 1234.5 gives "1234.50"; a failed conversion gives an empty string.
std::string FormatPrice(double price) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

SubItemOutcome CItemEditRules::Refuse(const char* message) {
    m_platform.MessageBox(message, MB_ICONEXCLAMATION);
    return {SubItemOutcome::Refused, -1, message};
}

// Digits and points only, one point at most with two digits after it at most: "12.345" has 6 - 2 -
// 1 = 3 and is refused. An empty text passes as 0.0.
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

// Checked in this order, so an empty name is reported before an out-of-range price; the range is 0
// to kHighestPrice inclusive.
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

// The price text is checked before the capacity and the name, so a full list refuses even a name
// that would only replace a price.
SubItemOutcome CItemEditRules::AddSubItem(const std::string& name, const std::string& priceText) {
    if (const char* refusal = PriceTextRefusal(priceText)) {
        return Refuse(refusal);
    }
    const double price = ReadPrice(priceText);
    if (m_group.m_nSubCount >= MAX_SUB_ITEMS) {
        return Refuse(kTooManySubItems);
    }
    if (const char* refusal = NameAndPriceRefusal(name, price)) {
        return Refuse(refusal);
    }

    SubItemOutcome outcome{SubItemOutcome::Appended, m_group.m_nSubCount, {}};
    for (int j = 0; j < m_group.m_nSubCount; ++j) {
        if (m_group.m_strSubName[j] != name) {
            continue;
        }
        // A match on the picked row is replaced without a question; declining returns Declined and
        // leaves everything unchanged.
        if (j != m_nSelected &&
            m_platform.MessageBox("同じ品名があります。\n上書きしますか？", MB_YESNO) != IDYES) {
            return {SubItemOutcome::Declined, -1, {}};
        }
        outcome = {SubItemOutcome::Replaced, j, {}};
        break;
    }
    if (outcome.kind == SubItemOutcome::Appended) {
        m_group.m_strSubName[outcome.index] = name;
        ++m_group.m_nSubCount;
    }
    m_group.m_dSubPrice[outcome.index] = price;
    m_nSelected = -1;
    m_bModified = true;
    return outcome;
}

SubItemOutcome CItemEditRules::DeleteSubItem(int selectionMark) {
    if (m_group.m_nSubCount <= 0) {
        return Refuse("削除できません");
    }
    const int count = m_group.m_nSubCount;
    // A mark outside the list deletes the last row: count 4 and mark -1 give k = 3.
    const int k = selectionMark >= 0 && selectionMark < count ? selectionMark : count - 1;
    for (int i = k; i + 1 < count; ++i) {
        m_group.m_strSubName[i] = std::move(m_group.m_strSubName[i + 1]);
        m_group.m_dSubPrice[i] = m_group.m_dSubPrice[i + 1];
    }
    // The freed slot keeps no meaning; leave it empty rather than moved-from.
    m_group.m_strSubName[count - 1].clear();
    m_group.m_dSubPrice[count - 1] = 0.0;
    m_group.m_nSubCount = count - 1;
    m_nSelected = -1;
    m_bModified = true;
    return {SubItemOutcome::Removed, k, {}};
}

// Out of range leaves the pick unchanged and returns nothing.
std::optional<PickedTexts> CItemEditRules::PickSubItem(int selectionMark) {
    if (selectionMark < 0 || selectionMark >= m_group.m_nSubCount) {
        return std::nullopt;
    }
    m_nSelected = selectionMark;
    return PickedTexts{m_group.m_strSubName[selectionMark],
                       FormatPrice(m_group.m_dSubPrice[selectionMark])};
}

// Column 0 sorts by name, any other by price. An ascending sort is reversed when the flag is 0 and
// the flag flips, so the first click gives descending with flag 1, the next ascending with 0.
void CItemEditRules::SortByColumn(int column) {
    const SubItemKey key = column == 0 ? SubItemKey::Name : SubItemKey::Price;
    int& descending = column == 0 ? m_bNameDescending : m_bPriceDescending;
    SortSubItems(m_group, key);
    if (descending) {
        descending = 0;
    } else {
        ReverseSubItems(m_group);
        descending = 1;
    }
    m_nSelected = -1;
    m_bModified = true;
}

void CItemEditRules::SetQuantityMode(QuantityMode mode) {
    switch (mode) {
        case QuantityMode::Own:
            m_group.m_nQuantityLink = m_nItemIndex;
            break;
        case QuantityMode::None:
            m_group.m_nQuantityLink = -1;
            break;
        case QuantityMode::SameAsPrevious:
            m_group.m_nQuantityLink = m_nPrevQuantityLink;
            break;
    }
    m_bModified = true;
}

// Tested in this order, so when the previous link equals the item's index or -1 the earlier mode
// is shown; a link matching none gives nothing.
std::optional<QuantityMode> CItemEditRules::ShownQuantityMode() const {
    const int link = m_group.m_nQuantityLink;
    if (link == m_nItemIndex) {
        return QuantityMode::Own;
    }
    if (link == -1) {
        return QuantityMode::None;
    }
    if (link == m_nPrevQuantityLink) {
        return QuantityMode::SameAsPrevious;
    }
    return std::nullopt;
}

void CItemEditRules::SetItemName(const std::string& name) {
    m_group.m_strName = name;
    m_bModified = true;
}

bool CItemEditRules::CheckBeforeOk() {
    if (m_group.m_strName.empty()) {
        Refuse("項目名を入力してください。");
        return false;
    }
    if (m_group.m_nSubCount <= 0) {
        Refuse("品名と価格を登録してください。");
        return false;
    }
    return true;
}
