// Conditions follow the lines and choices they name through the editor's changes.
#include "document/PriceRules.h"

#include <gtest/gtest.h>

#include <functional>

#include "Estimates.h"
#include "document/LineEdits.h"

namespace {

// A line's show condition: the line it names and the choices of that line. The defaulted == lets
// whole tables be compared.
struct Condition {
    int line;
    std::vector<int> choices;

    bool operator==(const Condition&) const = default;
};

// Prints a condition as line:choices in failure messages.
void PrintTo(const Condition& c, std::ostream* out) {
    *out << c.line << ":" << testing::PrintToString(c.choices);
}

// Lines 0–3 with three choices each; line 2 shows when line 0 is choice 1 or 2, line 3 when
// line 1 is choice 0.
Sheet Conditional() {
    // Four lines in use; SetLine takes the index, name, quantity link and choices.
    Sheet d;
    d.lineCount = 4;
    for (int g = 0; g < 4; ++g) {
        SetLine(d, g, "L" + std::to_string(g), -1, {{"a", 1}, {"b", 2}, {"c", 3}});
    }
    d.lines[2].showIfLine = 0;
    d.lines[2].showIfChoices = {1, 2};
    d.lines[3].showIfLine = 1;
    d.lines[3].showIfChoices = {0};
    return d;
}

// Only the first four lines' conditions are kept; the rest of the sheet is not compared.
std::vector<Condition> Conditions(const Sheet& d) {
    std::vector<Condition> all;
    for (const Line& line : d.lines) {
        all.push_back({line.showIfLine, line.showIfChoices});
    }
    all.resize(4);
    return all;
}

TEST(Conditions, FollowWholeLineEdits) {
    const Condition none{-1, {}};
    struct Case {
        const char* what;
        std::function<bool(Sheet&)> edit;
        std::vector<Condition> after;  // of lines 0–3
        bool removed;
    };
    // Each edit returns whether it dropped any condition. The tables give all four lines'
    // conditions after the edit.
    const Case cases[] = {
        {"a named line moves down, still before its condition",
         [](Sheet& d) {
             // Starts opposite to the expected result, so the test shows MoveLine writes the flag.
             bool removed = true;
             MoveLine(d, 0, 1, &removed);
             return removed;
         },
         {none, none, {1, {1, 2}}, {0, {0}}},
         false},
        {"a conditional line moves up past the line it names: dropped",
         [](Sheet& d) {
             d.lines[2].showIfLine = 1;
             bool removed = false;
             MoveLine(d, 2, 1, &removed);
             return removed;
         },
         {none, none, none, {2, {0}}},
         true},
        {"moved up, still after the line it names",
         [](Sheet& d) {
             bool removed = true;
             MoveLine(d, 2, 1, &removed);
             return removed;
         },
         {none, {0, {1, 2}}, none, {2, {0}}},
         false},
        {"a named line cleared",
         [](Sheet& d) { return ClearLine(d, 0); },
         {none, none, none, {1, {0}}},
         true},
        {"a line cleared that no condition names",
         [](Sheet& d) { return ClearLine(d, 2); },
         {none, none, none, {1, {0}}},
         false},
        {"a line pasted over a named one",
         [](Sheet& d) { return PasteLine(d, 1, d.lines[0], 0); },
         {none, none, {0, {1, 2}}, none},
         true},
        {"a conditional line pasted above the line it names",
         [](Sheet& d) { return PasteLine(d, 0, d.lines[2], 2); },
         {none, none, none, {1, {0}}},
         true},
        {"into a shared group: only the first keeps a condition",
         [](Sheet& d) {
             d.lines[1].quantityLink = 1;
             Line sharing = d.lines[2];
             sharing.quantityLink = 1;  // shares the line before where it was copied
             // Only the first line of a shared group keeps a condition, so the pasted line arrives
             // without one.
             return PasteLine(d, 2, sharing, 2);
         },
         {none, none, none, {1, {0}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet sheet = Conditional();
        EXPECT_EQ(c.edit(sheet), c.removed);
        EXPECT_EQ(Conditions(sheet), c.after);
    }
}

// RemapConditions(sheet, line, oldIndexOfNew): each entry gives the old index of a new choice, or
// -1 for a new one. Reversed: old 2 becomes 0 and old 1 stays 1, giving {0, 1}. In {2, -1, 0, -1,
// 1}, old 2 moves to 0 and old 1 to 4.
TEST(Conditions, FollowTheChoicesOfTheirLine) {
    struct Case {
        const char* what;
        std::vector<int> oldIndexOfNew;
        Condition after;  // of line 2, which named choices 1 and 2 of line 0
        bool removed;
    };
    const Case cases[] = {
        {"reversed", {2, 1, 0}, {0, {0, 1}}, false},
        {"one of them deleted", {0, 2}, {0, {1}}, false},
        {"moved to the top with new choices pasted", {2, -1, 0, -1, 1}, {0, {0, 4}}, false},
        {"all of them deleted", {0}, {-1, {}}, true},
        {"every choice deleted", {}, {-1, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet sheet = Conditional();
        EXPECT_EQ(pricerules::RemapConditions(sheet, 0, c.oldIndexOfNew), c.removed);
        EXPECT_EQ(Conditions(sheet)[2], c.after);
        // A condition naming a different line is left untouched.
        EXPECT_EQ(Conditions(sheet)[3], (Condition{1, {0}}));  // names another line
    }
}

// The item editor gives back a whole line; its choices are matched by name.
TEST(Conditions, FollowTheItemEditorsLine) {
    Sheet sheet = Conditional();
    const Line before = sheet.lines[0];
    // The same three choices in a new order, plus a new one. Matched by name: c was 2, new has
    // none, a was 0, b was 1.
    SetLine(sheet, 0, "L0", -1, {{"c", 3}, {"new", 9}, {"a", 1}, {"b", 2}});
    EXPECT_EQ(pricerules::ChoiceOrigins(before, sheet.lines[0]), (std::vector<int>{2, -1, 0, 1}));
    // Old choices 1 (b) and 2 (c) are now at 3 and 0, so the condition becomes {0, 3} and none is
    // dropped.
    EXPECT_FALSE(pricerules::FollowLineEdit(sheet, 0, before));
    EXPECT_EQ(Conditions(sheet)[2], (Condition{0, {0, 3}}));

    // A line that comes to share the field of the line before loses its condition and the
    // rules of the field it had.
    sheet.lines[2].quantityLink = 2;
    sheet.lines[2].unit = "枚";
    sheet.lines[2].highestQuantity = 10;
    sheet.lines[2].quantityDiscounts = {{5, 10}};
    const Line two = sheet.lines[2];
    sheet.lines[1].quantityLink = 1;
    sheet.lines[2].quantityLink = 1;
    EXPECT_TRUE(pricerules::FollowLineEdit(sheet, 2, two));
    EXPECT_EQ(Conditions(sheet)[2], (Condition{-1, {}}));
    EXPECT_FALSE(sheet.lines[2].HasRules());

    Line twice;
    SetLine(sheet, 5, "dup", -1, {{"x", 1}, {"x", 2}});
    twice = sheet.lines[5];
    // Choices are matched by name only, in order: swapping two choices with the same name still
    // gives {0, 1}, so the swap does not show.
    std::swap(sheet.lines[5].choices[0], sheet.lines[5].choices[1]);
    EXPECT_EQ(pricerules::ChoiceOrigins(twice, sheet.lines[5]), (std::vector<int>{0, 1}));
}

}  // namespace
