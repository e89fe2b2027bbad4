#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Sheet.h"

class Dialogs;

// The three choices of the item editor's quantity group (数量入力).
enum class QuantityMode {
    Own,             // 有り: the line has its own quantity field
    None,            // 無し
    SameAsPrevious,  // 前の項目と同数
};

// What an add or delete did. Refused and Declined change nothing at all.
struct ChoiceOutcome {
    enum Kind { Refused, Declined, Replaced, Appended, Removed };
    Kind kind;
    int index = -1;       // the sub item replaced, appended or removed
    std::string message;  // the refusal shown to the user (Shift_JIS)

    bool Changed() const { return kind == Replaced || kind == Appended || kind == Removed; }
};

// What a paste of many rows did: the list changed only when added or replaced is above 0.
struct PasteOutcome {
    int added = 0;
    int replaced = 0;
    int skipped = 0;  // names already in the list, left as they were
    int refused = 0;
    bool cancelled = false;
};

// The texts a picked sub item puts into the entry fields.
struct PickedTexts {
    std::string name;
    std::string price;  // "%.2f"
};

// The refusal of a 49th choice, shared with the paste of many rows.
inline constexpr const char* kTooManyChoices = "品名は48個までです。";

// The item editor's state and rules, without a window: the dialog derives from this class,
// shows the outcomes, and keeps its list in step with the sub items. Refusals and the overwrite
// question go to the user through the platform's message box.
class LineRules {
  public:
    explicit LineRules(Dialogs& dialogs) : m_dialogs(dialogs) {}
    virtual ~LineRules() = default;

    // 追加: adds a sub item, or replaces the price of the one with the same name.
    ChoiceOutcome AddChoice(const std::string& name, const std::string& priceText);
    // 削除: removes the sub item at the selection mark, or the last one when the mark is -1.
    ChoiceOutcome DeleteChoice(int selectionMark);
    // 貼り付け: adds the rows of clipboard text (UTF-8, see ChoicePaste.h) after the checks of
    // 追加. Names already in the list: one question for all (Yes replaces their prices, No
    // skips them, Cancel pastes nothing). The list stops at 48. One message at the end tells
    // what happened. All or nothing: a cancelled or refused paste leaves the list as it was.
    PasteOutcome PasteChoices(std::string_view utf8);
    // The rows as tab-separated text, one a line; all rows when rows is empty.
    std::string CopyChoices(const std::vector<int>& rows) const;
    // Moves the sub item at row one place up (delta -1) or down (+1); the row it now has, or
    // -1 when it cannot move.
    int MoveChoice(int row, int delta);
    // A click in the list: the texts of the sub item at the mark; nothing for -1.
    std::optional<PickedTexts> PickChoice(int selectionMark);
    // A click on column 0 (品名) or any other column (価格): reorders the sub items, first
    // descending, then ascending, and so on for each column on its own.
    void SortByColumn(int column);
    void SetQuantityMode(QuantityMode mode);
    void SetLineName(const std::string& name);
    // Whether the editor may close with OK; a refusal has been shown.
    bool CheckBeforeOk();
    // The choice to show checked for the current link; nothing when it matches none.
    std::optional<QuantityMode> ShownQuantityMode() const;

    // Why the line can have no unit, range or quantity discount as 数量入力 now stands (they
    // belong to its own quantity field), or nullptr when it can.
    const char* QuantityRulesBlocked() const;
    // Why the line can have no 表示条件, or nullptr when it can.
    const char* ConditionBlocked() const;
    // The earlier lines a condition may name: those with choices.
    std::vector<int> ConditionLines() const;
    // OK: the unit and the range as typed (an empty end of the range is 0 or 99999) and the
    // tiers; false after a refusal, the line unchanged. Where they are blocked the line drops
    // them and the texts are not read.
    bool SetQuantityRules(const std::string& unit, std::string_view lowest,
                          std::string_view highest, std::vector<QuantityDiscount> tiers);
    // OK: the line shows only when line `line` has one of `choices` chosen; -1 always. False
    // after a refusal. Where a condition is blocked the line drops it.
    bool SetCondition(int line, std::vector<int> choices);
    // Both at once: a refusal of either leaves the line as it was.
    bool SetRules(const std::string& unit, std::string_view lowest, std::string_view highest,
                  std::vector<QuantityDiscount> tiers, int line, std::vector<int> choices);

    Line m_group;
    int m_lineIndex = 0;
    int m_previousQuantityLink = -1;
    // The lines before this one, for its 表示条件.
    std::vector<Line> m_earlierLines;
    int m_selected = -1;
    int m_priceDescending = 0;
    int m_nameDescending = 0;

  protected:
    // After a paste changed the sub items and before its end message, so that a window shows
    // the new list beneath the message.
    virtual void OnChoicesPasted() {}

    Dialogs& m_dialogs;

  private:
    ChoiceOutcome Refuse(const char* message);
};
