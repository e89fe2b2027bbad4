// The open sheet: its undo history and modified flag, its file, and the history's bounds.
#include "ui/Document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "document/QmkWriter.h"

namespace {

// A sheet told apart by its item count alone.
Sheet SheetOf(int n) {
    Sheet data;
    data.lineCount = n;
    return data;
}

// One action on the document: 'r' records sheet n, 'u' undoes, 'd' redoes, 's' saves.
struct Step {
    char action;
    int sheet = 0;
};

struct HistoryCase {
    const char* what;
    std::vector<Step> steps;
    int shown;  // the sheet the document holds at the end
    bool canUndo;
    bool canRedo;
    bool modified;
    std::string undoLabel;
};

void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << c.what;
}

class HistoryTable : public testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryTable, EndsWhereTheActionsLead) {
    const HistoryCase& c = GetParam();
    Document doc(nullptr, 3);
    doc.Reset(SheetOf(0));
    for (const Step& step : c.steps) {
        switch (step.action) {
            case 'r':
                doc.Change(SheetOf(step.sheet), "step " + std::to_string(step.sheet));
                break;
            case 'u':
                doc.Undo();
                break;
            case 'd':
                doc.Redo();
                break;
            case 's':
                doc.History().setClean();  // what a save does to the history
                break;
        }
    }
    EXPECT_EQ(doc.Data().lineCount, c.shown);
    EXPECT_EQ(doc.CanUndo(), c.canUndo);
    EXPECT_EQ(doc.CanRedo(), c.canRedo);
    EXPECT_EQ(doc.IsModified(), c.modified);
    EXPECT_EQ(doc.UndoLabel(), c.undoLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, HistoryTable,
    testing::Values(
        HistoryCase{"fresh history", {}, 0, false, false, false, ""},
        HistoryCase{"one step", {{'r', 1}}, 1, true, false, true, "step 1"},
        HistoryCase{
            "undo to the opened sheet is saved", {{'r', 1}, {'u'}}, 0, false, true, false, ""},
        HistoryCase{
            "redo", {{'r', 1}, {'r', 2}, {'u'}, {'u'}, {'d'}}, 1, true, true, true, "step 1"},
        HistoryCase{"an unchanged sheet is no step",
                    {{'r', 1}, {'r', 1}, {'u'}},
                    0,
                    false,
                    true,
                    false,
                    ""},
        HistoryCase{"a new step drops the redo",
                    {{'r', 1}, {'r', 2}, {'u'}, {'r', 3}},
                    3,
                    true,
                    false,
                    true,
                    "step 3"},
        HistoryCase{"undo back to the saved step",
                    {{'r', 1}, {'s'}, {'r', 2}, {'u'}},
                    1,
                    true,
                    true,
                    false,
                    "step 1"},
        HistoryCase{"saved step dropped with the redo",
                    {{'r', 1}, {'r', 2}, {'s'}, {'u'}, {'r', 3}, {'u'}, {'d'}},
                    3,
                    true,
                    false,
                    true,
                    "step 3"},
        HistoryCase{"undo and redo past the ends stay put",
                    {{'u'}, {'d'}, {'r', 1}, {'d'}},
                    1,
                    true,
                    false,
                    true,
                    "step 1"},
        // Three steps kept: the fourth pushes the opened sheet out, so it is no longer reachable.
        HistoryCase{"oldest steps leave",
                    {{'r', 1}, {'r', 2}, {'r', 3}, {'r', 4}, {'u'}, {'u'}, {'u'}, {'u'}},
                    1,
                    false,
                    true,
                    true,
                    ""}));

TEST(Document, KeepsAHundredStepsByDefaultAndResetForgetsThem) {
    Document doc;
    doc.Reset(SheetOf(0));
    for (int i = 1; i <= 150; ++i) {
        Sheet sheet = SheetOf(0);
        sheet.mailAddress = std::to_string(i);
        doc.Change(sheet, "x");
    }
    EXPECT_EQ(doc.History().count(), 100);
    int undone = 0;
    while (doc.CanUndo()) {
        doc.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(doc.Data().mailAddress, "50");
    EXPECT_TRUE(doc.IsModified());

    doc.Reset(SheetOf(5));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Data().lineCount, 5);
}

TEST(Document, TheAddressIsOneStepPerVisitAndASaveEndsTheStep) {
    Document doc;
    for (const char* typed : {"a", "ab", "abc"}) {
        doc.ChangeAddress(typed);
    }
    EXPECT_EQ(doc.History().count(), 1);
    EXPECT_EQ(doc.UndoLabel(), "送信先アドレスの編集");
    doc.EndAddressVisit();
    doc.ChangeAddress("abcd");
    doc.History().setClean();
    doc.ChangeAddress("abcde");  // the same visit, but the saved step stays as it was saved
    EXPECT_EQ(doc.History().count(), 3);
    doc.Undo();
    EXPECT_EQ(doc.Data().mailAddress, "abcd");
    EXPECT_FALSE(doc.IsModified());
    doc.Undo();
    EXPECT_EQ(doc.Data().mailAddress, "abc");
    doc.Undo();
    EXPECT_EQ(doc.Data().mailAddress, "");
    EXPECT_FALSE(doc.CanUndo());
}

TEST(Document, TellsTheViewsWhatChanged) {
    Document doc;
    int replaced = 0;
    int changed = 0;
    std::vector<bool> modified;
    QObject::connect(&doc, &Document::sheetReplaced, [&] { ++replaced; });
    QObject::connect(&doc, &Document::sheetChanged, [&] { ++changed; });
    QObject::connect(&doc, &Document::modificationChanged, [&](bool m) { modified.push_back(m); });

    doc.Change(SheetOf(1), "x");  // the view's own edit: it shows it already
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(changed, 1);
    doc.Undo();
    doc.Redo();
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(changed, 3);
    doc.New();
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(modified, (std::vector<bool>{true, false, true, false}));
}

// A step holds the lines it changed, whole: on a sheet as big as the reader takes, a hundred
// steps would fill gigabytes. The oldest go once the budget is spent, and with them a saved
// state that was among them; steps that leave the big lines alone cost next to nothing.
TEST(Document, TheHistoryStaysWithinItsMemoryBudget) {
    constexpr std::size_t kBudget = std::size_t{4} << 20;
    const std::string megabyte(std::size_t{1} << 20, 'x');
    Document doc(nullptr, Document::kMaxSteps, kBudget);
    Sheet big;
    big.lines[0].name = megabyte;
    doc.Reset(big);
    doc.Change(SheetOf(0), "shrunk");
    doc.History().setClean();
    doc.Change(big, "grown");
    EXPECT_EQ(doc.History().count(), 2);

    for (int i = 1; i <= 10; ++i) {
        big.lines[0].name = std::to_string(i) + megabyte;
        doc.Change(big, "step " + std::to_string(i));
        EXPECT_LE(doc.HistoryBytes(), kBudget) << "step " << i;
        EXPECT_TRUE(doc.IsModified());
    }
    const int kept = doc.History().count();
    EXPECT_GE(kept, 1);
    EXPECT_LT(kept, 10);
    for (int i = 0; i < kept; ++i) {
        doc.Undo();
        EXPECT_TRUE(doc.IsModified()) << "the saved state left the history";
    }
    EXPECT_EQ(doc.Data().lines[0].name, std::to_string(10 - kept) + megabyte);
    EXPECT_FALSE(doc.CanUndo());

    // Steps on the other lines and the settings keep the whole count.
    doc.Reset(big);
    for (int i = 1; i <= 150; ++i) {
        big.lines[1].name = std::to_string(i);
        big.withTax = i % 2 == 0;
        doc.Change(big, "small");
    }
    EXPECT_EQ(doc.History().count(), Document::kMaxSteps);
    EXPECT_LT(doc.HistoryBytes(), kBudget);

    // The saved state kept while older ones go: undoing to it clears the flag.
    doc.Reset(big);
    for (int i = 1; i <= 10; ++i) {
        big.lines[0].name = "s" + std::to_string(i) + megabyte;
        doc.Change(big, "step");
        if (i == 9) {
            doc.History().setClean();
        }
    }
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Data().lines[0].name, "s9" + megabyte);
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());
}

// Steps that merge (the address of one visit) keep what each changed.
TEST(Document, MergedStepsUndoEverythingTheyChanged) {
    Document doc;
    Sheet start = SheetOf(1);
    start.lines[2].name = "kept";
    doc.Reset(start);
    doc.ChangeAddress("a");
    doc.ChangeAddress("ab");
    EXPECT_EQ(doc.History().count(), 1);
    doc.Undo();
    EXPECT_EQ(doc.Data(), start);
    doc.Redo();
    EXPECT_EQ(doc.Data().mailAddress, "ab");
    EXPECT_EQ(doc.Data().lines[2].name, "kept");
}

TEST(Document, OpenAndSaveTakeThePathAndTheSavedState) {
    TestFolder folder;
    Document doc;
    doc.Change(SheetOf(2), "x");
    const std::string path = folder.Path("estimate.qmk");
    ASSERT_EQ(doc.Save(path), "");
    EXPECT_EQ(doc.Path(), path);
    EXPECT_EQ(doc.Title(), "estimate.qmk");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFile(path), WriteQmk(SheetOf(2)));

    // Failures change nothing: not the sheet, the path, the flag or the history.
    doc.Change(SheetOf(3), "y");
    WriteFile(folder.Path("broken.qmk"), "<quoletkun maker data format v1.0>\r\n");
    const SheetLoad load = doc.Open(folder.Path("broken.qmk"));
    EXPECT_EQ(load.status, SheetLoad::Status::unreadable);
    EXPECT_EQ(load.message, "ファイルが壊れています");
    EXPECT_NE(doc.Save(folder.Path("no/such/folder.qmk")), "");
    EXPECT_EQ(doc.Data(), SheetOf(3));
    EXPECT_EQ(doc.Path(), path);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.History().count(), 2);

    EXPECT_EQ(doc.Open(path).status, SheetLoad::Status::loaded);
    EXPECT_EQ(doc.Data(), SheetOf(2));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());

    doc.New();
    EXPECT_EQ(doc.Path(), "");
    EXPECT_EQ(doc.Title(), "");
    EXPECT_EQ(doc.Data().taxRate, kCurrentTaxRate);
}

}  // namespace
