// The item editor's paste, copy and reordering of many choices.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "document/LineEdits.h"
#include "platform/Platform.h"
#include "ui/rules/ChoicePaste.h"
#include "ui/rules/LineRules.h"

namespace {

// The refused rows the end message names; the rest are counted.
constexpr std::size_t kRefusalsNamed = 5;

// Decimal text of n for the end message.
std::string Count(int n) {
    return std::to_string(n);
}

}  // namespace

PasteOutcome LineRules::PasteChoices(std::string_view utf8) {
    PasteOutcome outcome;
    // The parse keeps at most kRefusalsNamed refused rows with their details but counts them all.
    PastedChoices pasted = ParsePastedChoices(utf8, kRefusalsNamed);
    // A paste where every row was refused still goes on to the end message that lists them.
    if (pasted.accepted.empty() && pasted.refusedCount == 0) {
        m_dialogs.MessageBox("貼り付ける品名と価格がありません。", Button::Ok, Icon::Warning);
        outcome.cancelled = true;
        return outcome;
    }

    // The map views the names in m_group, which stays untouched until the loop below ends; emplace
    // keeps the first index of a repeated name.
    std::unordered_map<std::string_view, int> listed;
    for (int j = 0; j < m_group.choiceCount; ++j) {
        listed.emplace(m_group.choices[j].name, j);
    }
    auto indexOf = [&listed](const std::string& name) {
        const auto it = listed.find(name);
        return it == listed.end() ? -1 : it->second;
    };
    // Counts pasted rows whose name is already listed, each row separately, for the single
    // question.
    const int known = static_cast<int>(std::ranges::count_if(
        pasted.accepted, [&](const PastedChoice& c) { return indexOf(c.name) >= 0; }));
    bool replace = false;
    if (known > 0) {
        const Button answer = m_dialogs.MessageBox(
            "貼り付ける品名のうち" + Count(known) +
                "個は一覧にあります。\n価格を置き換えますか？\n\n"
                "はい: 価格を置き換えます　いいえ: その行を飛ばします　キャンセル: 貼り付けません",
            Button::Yes | Button::No | Button::Cancel, Icon::None);
        if (answer == Button::Cancel) {
            outcome.cancelled = true;
            return outcome;
        }
        // No keeps the listed prices and counts those rows as skipped.
        replace = answer == Button::Yes;
    }

    // Worked on a copy, taken over at the end: nothing is half done.
    Line group = m_group;
    std::size_t overflow = 0;
    for (const PastedChoice& choice : pasted.accepted) {
        if (const int j = indexOf(choice.name); j >= 0) {
            if (replace) {
                group.choices[j].price = choice.price;
                ++outcome.replaced;
            } else {
                ++outcome.skipped;
            }
            continue;
        }
        // Only appends are limited; replacing a listed price always goes through.
        if (group.choiceCount >= kMaxChoices) {
            ++pasted.refusedCount;
            // Rows past the limit are all counted, but only the first kRefusalsNamed are kept for
            // naming.
            if (++overflow <= kRefusalsNamed) {
                pasted.refused.push_back({choice.row, choice.name, kTooManyChoices});
            }
            continue;
        }
        group.choices[group.choiceCount] = {choice.name, choice.price};
        ++group.choiceCount;
        ++outcome.added;
    }
    outcome.refused = pasted.refusedCount;
    // The copy is taken over only when something changed, and the window is told before the end
    // message shows.
    if (outcome.added > 0 || outcome.replaced > 0) {
        m_group = std::move(group);
        m_selected = -1;
        OnChoicesPasted();
    }

    // Appended piece by piece: "\n" + text builds a string by inserting in front, which GCC 12
    // takes for an overlapping copy (-Wrestrict) in an optimised build.
    std::string message = Count(outcome.added) + "行を追加しました。";
    auto addLine = [&message](int n, const char* text) {
        message += '\n';
        message += Count(n);
        message += text;
    };
    if (outcome.replaced > 0) {
        addLine(outcome.replaced, "行の価格を置き換えました。");
    }
    if (outcome.skipped > 0) {
        addLine(outcome.skipped, "行は同じ品名があるので飛ばしました。");
    }
    if (outcome.refused > 0) {
        addLine(outcome.refused, "行は貼り付けられませんでした。");
        // The first of the parse's refusals and of those beyond the 48th, merged by row.
        std::ranges::sort(pasted.refused, {}, &RefusedChoice::row);
        for (std::size_t i = 0; i < pasted.refused.size() && i < kRefusalsNamed; ++i) {
            const RefusedChoice& r = pasted.refused[i];
            addLine(r.row, "行目");
            if (!r.name.empty()) {
                message += "「";
                message += r.name;
                message += "」";
            }
            message += ": ";
            message += r.reason;
        }
        // The rest are summed up: with 8 refused rows, 5 are named and a closing line counts 3
        // more.
        if (outcome.refused > static_cast<int>(kRefusalsNamed)) {
            message += "\nほか";
            message += Count(outcome.refused - static_cast<int>(kRefusalsNamed));
            message += "行";
        }
    }
    m_dialogs.MessageBox(message, Button::Ok, outcome.refused > 0 ? Icon::Warning : Icon::None);
    return outcome;
}

std::string LineRules::CopyChoices(const std::vector<int>& rows) const {
    return ChoicesAsText(m_group, rows);
}

int LineRules::MoveChoice(int row, int delta) {
    const int to = row + delta;
    // Both ends must be rows: with 3 choices, row 2 and delta +1 give 3 and nothing moves.
    if (row < 0 || row >= m_group.choiceCount || to < 0 || to >= m_group.choiceCount) {
        return -1;
    }
    std::swap(m_group.choices[row], m_group.choices[to]);
    // A picked row stays picked where it went.
    if (m_selected == row) {
        m_selected = to;
    } else if (m_selected == to) {
        m_selected = row;
    }
    return to;
}
