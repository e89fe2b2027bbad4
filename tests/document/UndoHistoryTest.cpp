/*
 * Checks UndoHistory, which keeps snapshots of a Sheet from the one passed to Reset onward, each
 * later one recorded with a label. A table of action sequences runs on a history with room for
 * three steps. It checks the sheet shown, whether undo and redo are possible, whether the shown
 * sheet is the saved one, and the undo label. A last test checks the default room of 100 steps and
 * that Reset forgets them all.
 */
#include "document/UndoHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sheet told apart by its item count alone.
Sheet SheetOf(int n) {
    Sheet data;
    data.lineCount = n;
    return data;
}

// One action on the history: 'r' records sheet n, 'u' undoes, 'd' redoes, 's' saves.
struct Step {
    char action;
    int sheet = 0;
};

struct HistoryCase {
    const char* what;
    std::vector<Step> steps;
    int shown;  // the sheet the history holds at the end
    bool canUndo;
    // canUndo and canRedo are what the history reports at the end, and atSaved tells whether the
    // shown sheet is the saved one.
    bool canRedo;
    bool atSaved;
    std::string undoLabel;
};

void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << c.what;
}

class HistoryTable : public testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryTable, EndsWhereTheActionsLead) {
    const HistoryCase& c = GetParam();
    // Room for three steps, so the last case can push the opened sheet out.
    UndoHistory history(3);
    // The sheet given to Reset counts as saved, as the fresh-history case shows.
    history.Reset(SheetOf(0));
    for (const Step& step : c.steps) {
        switch (step.action) {
            case 'r':
                history.Record(SheetOf(step.sheet), "step " + std::to_string(step.sheet));
                break;
            case 'u':
                history.Undo();
                break;
            case 'd':
                history.Redo();
                break;
            case 's':
                history.MarkSaved();
                break;
        }
    }
    // Sheets differ only in lineCount, so it tells which sheet is current.
    EXPECT_EQ(history.Current().lineCount, c.shown);
    EXPECT_EQ(history.CanUndo(), c.canUndo);
    EXPECT_EQ(history.CanRedo(), c.canRedo);
    EXPECT_EQ(history.AtSaved(), c.atSaved);
    EXPECT_EQ(history.UndoLabel(), c.undoLabel);
}

// The undo label is that of the step Undo would take back, and it is empty at the oldest sheet
// kept. Recording a sheet equal to the current one adds no step, and recording after an undo drops
// every redo step, the saved one included.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HistoryTable,
    testing::Values(
        HistoryCase{"fresh history", {}, 0, false, false, true, ""},
        HistoryCase{"one step", {{'r', 1}}, 1, true, false, false, "step 1"},
        HistoryCase{
            "undo to the opened sheet is saved", {{'r', 1}, {'u'}}, 0, false, true, true, ""},
        HistoryCase{
            "redo", {{'r', 1}, {'r', 2}, {'u'}, {'u'}, {'d'}}, 1, true, true, false, "step 1"},
        HistoryCase{
            "an unchanged sheet is no step", {{'r', 1}, {'r', 1}, {'u'}}, 0, false, true, true, ""},
        HistoryCase{"a new step drops the redo",
                    {{'r', 1}, {'r', 2}, {'u'}, {'r', 3}},
                    3,
                    true,
                    false,
                    false,
                    "step 3"},
        HistoryCase{"undo back to the saved step",
                    {{'r', 1}, {'s'}, {'r', 2}, {'u'}},
                    1,
                    true,
                    true,
                    true,
                    "step 1"},
        HistoryCase{"saved step dropped with the redo",
                    {{'r', 1}, {'r', 2}, {'s'}, {'u'}, {'r', 3}, {'u'}, {'d'}},
                    3,
                    true,
                    false,
                    false,
                    "step 3"},
        HistoryCase{"undo and redo past the ends stay put",
                    {{'u'}, {'d'}, {'r', 1}, {'d'}},
                    1,
                    true,
                    false,
                    false,
                    "step 1"},
        // Three steps kept: the fourth pushes the opened sheet out, so it is no longer reachable.
        HistoryCase{"oldest steps leave",
                    {{'r', 1}, {'r', 2}, {'r', 3}, {'r', 4}, {'u'}, {'u'}, {'u'}, {'u'}},
                    1,
                    false,
                    true,
                    false,
                    ""}));

TEST(UndoHistory, KeepsAHundredStepsByDefaultAndResetForgetsThem) {
    UndoHistory history;
    history.Reset(SheetOf(0));
    // Each sheet differs by its mail address, so all 150 records are steps. With room for 100 the
    // first 50 leave, and undoing all the way ends at the sheet recorded 50th.
    for (int i = 1; i <= 150; ++i) {
        Sheet sheet = SheetOf(0);
        sheet.mailAddress = std::to_string(i);
        history.Record(sheet, "x");
    }
    EXPECT_EQ(history.StepCount(), 100u);
    int undone = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(history.Current().mailAddress, "50");
    // The opened sheet, the saved one, is no longer held.
    EXPECT_FALSE(history.AtSaved());

    history.Reset(SheetOf(5));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.AtSaved());
    EXPECT_EQ(history.Current().lineCount, 5);
}

}  // namespace
