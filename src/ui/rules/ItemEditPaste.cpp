// The item editor's paste, copy and reordering of many choices.
#include <algorithm>
#include <string>
#include <utility>

#include "document/LineEdits.h"
#include "platform/Platform.h"
#include "ui/rules/ChoicePaste.h"
#include "ui/rules/ItemEditRules.h"

namespace {

// The refused rows the end message names; the rest are counted.
constexpr std::size_t kRefusalsNamed = 5;

std::string Count(int n) {
    return std::to_string(n);
}

}  // namespace

// Parses the text, asks once what to do with names already listed, applies everything to a copy of
// m_group, and takes the copy over only if a row was added or a price replaced; a closing message
// reports the counts and names the first refused rows.
PasteOutcome CItemEditRules::PasteSubItems(std::string_view utf8) {
    PasteOutcome outcome;
    PastedChoices pasted = ParsePastedChoices(utf8);
    // The default refusalsKept keeps every refusal, so both are empty only when the text held no
    // row at all.
    if (pasted.accepted.empty() && pasted.refused.empty()) {
        m_platform.MessageBox("貼り付ける品名と価格がありません。", MB_ICONEXCLAMATION);
        outcome.cancelled = true;
        return outcome;
    }

    // Searches m_group as it was before the paste; ParsePastedChoices refuses a repeated name, so
    // no pasted name can match one added by this loop.
    auto indexOf = [this](const std::string& name) {
        for (int j = 0; j < m_group.m_nSubCount; ++j) {
            if (m_group.m_strSubName[j] == name) {
                return j;
            }
        }
        return -1;
    };
    const int known = static_cast<int>(std::ranges::count_if(
        pasted.accepted, [&](const PastedChoice& c) { return indexOf(c.name) >= 0; }));
    bool replace = false;
    if (known > 0) {
        const int answer = m_platform.MessageBox(
            "貼り付ける品名のうち" + Count(known) +
                "個は一覧にあります。\n価格を置き換えますか？\n\n"
                "はい: 価格を置き換えます　いいえ: その行を飛ばします　キャンセル: 貼り付けません",
            MB_YESNOCANCEL);
        if (answer == IDCANCEL) {
            outcome.cancelled = true;
            return outcome;
        }
        // No leaves replace false, so known names are only counted as skipped.
        replace = answer == IDYES;
    }

    // Worked on a copy, taken over at the end: nothing is half done.
    ItemGroup group = m_group;
    for (const PastedChoice& choice : pasted.accepted) {
        if (const int j = indexOf(choice.name); j >= 0) {
            if (replace) {
                group.m_dSubPrice[j] = choice.price;
                ++outcome.replaced;
            } else {
                ++outcome.skipped;
            }
            continue;
        }
        // Once the list is full, further new names are refused, while price replacements still
        // apply.
        if (group.m_nSubCount >= MAX_SUB_ITEMS) {
            pasted.refused.push_back({choice.row, choice.name, kTooManySubItems});
            continue;
        }
        group.m_strSubName[group.m_nSubCount] = choice.name;
        group.m_dSubPrice[group.m_nSubCount] = choice.price;
        ++group.m_nSubCount;
        ++outcome.added;
    }
    outcome.refused = static_cast<int>(pasted.refused.size());
    // Nothing taken over means m_group, the pick and the modified flag stay as they were.
    if (outcome.added > 0 || outcome.replaced > 0) {
        m_group = std::move(group);
        m_nSelected = -1;
        m_bModified = true;
        OnSubItemsPasted();
    }

    std::string message = Count(outcome.added) + "行を追加しました。";
    if (outcome.replaced > 0) {
        message += "\n" + Count(outcome.replaced) + "行の価格を置き換えました。";
    }
    if (outcome.skipped > 0) {
        message += "\n" + Count(outcome.skipped) + "行は同じ品名があるので飛ばしました。";
    }
    if (outcome.refused > 0) {
        message += "\n" + Count(outcome.refused) + "行は貼り付けられませんでした。";
        // Capacity refusals were appended after the parse's; sorting by row lists the earliest
        // first, so row 3 refused for capacity precedes row 7 refused while parsing.
        std::ranges::sort(pasted.refused, {}, &RefusedChoice::row);
        for (std::size_t i = 0; i < pasted.refused.size() && i < kRefusalsNamed; ++i) {
            const RefusedChoice& r = pasted.refused[i];
            message += "\n" + Count(r.row) + "行目";
            if (!r.name.empty()) {
                message += "「" + r.name + "」";
            }
            message += ": " + r.reason;
        }
        // Eight refusals name five rows and end with "ほか3行".
        if (pasted.refused.size() > kRefusalsNamed) {
            message +=
                "\nほか" + Count(static_cast<int>(pasted.refused.size() - kRefusalsNamed)) + "行";
        }
    }
    m_platform.MessageBox(message, outcome.refused > 0 ? MB_ICONEXCLAMATION : MB_OK);
    return outcome;
}

// An empty rows list copies every sub item. Rows are sorted, out-of-range ones skipped and a
// repeated one copied again; each gives one line of name, tab and price.
std::string CItemEditRules::CopySubItems(const std::vector<int>& rows) const {
    std::vector<int> chosen = rows;
    if (chosen.empty()) {
        for (int i = 0; i < m_group.m_nSubCount; ++i) {
            chosen.push_back(i);
        }
    }
    std::ranges::sort(chosen);
    std::string text;
    for (int i : chosen) {
        if (i >= 0 && i < m_group.m_nSubCount) {
            text += SpreadsheetField(m_group.m_strSubName[i]) + "\t" +
                    PriceForClipboard(m_group.m_dSubPrice[i]) + "\n";
        }
    }
    return text;
}

// Returns the new row, or -1 without change when either row is outside the list; the pick follows
// whichever of the two rows it was on.
int CItemEditRules::MoveSubItem(int row, int delta) {
    const int to = row + delta;
    if (row < 0 || row >= m_group.m_nSubCount || to < 0 || to >= m_group.m_nSubCount) {
        return -1;
    }
    std::swap(m_group.m_strSubName[row], m_group.m_strSubName[to]);
    std::swap(m_group.m_dSubPrice[row], m_group.m_dSubPrice[to]);
    // A picked row stays picked where it went.
    if (m_nSelected == row) {
        m_nSelected = to;
    } else if (m_nSelected == to) {
        m_nSelected = row;
    }
    m_bModified = true;
    return to;
}
