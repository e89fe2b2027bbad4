/*
 * Checks two ordering helpers for choice lists. CompareSjis is held to comparing names character
 * by character, with a single byte before any double-byte character and trail bytes taken as
 * unsigned. SortChoices and ReverseChoices must only touch the first choiceCount slots of a Line.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/rules/ChoiceOrder.h"

namespace {

// One comparison and the sign it must give; only the sign of CompareSjis's result is checked,
// never its size.
struct CompareCase {
    std::string a, b;
    int sign;
};

TEST(CompareSjisTest, ComparesCharactersNotBytes) {
    const CompareCase cases[] = {
        {"ab", "abc", -1},
        {"abc", "abc", 0},
        {"B", "a", -1},
        {"ｱ", "あ", -1},               // half-width katakana is one byte
        {"\xDF", "\x81\x40", -1},      // the highest single byte before the lowest double byte
        {"\x9F\xFC", "\xE0\x40", -1},  // both lead-byte ranges
        {"\x82\xA0", "\x82\x9F", 1},   // second bytes compare unsigned
        {"a\x82", "a", 0},             // a lone lead byte at the end ends the name
        {"", "a", -1},
        {"\x7F", "\x80", -1},
    };
    // Each pair is also compared the other way round, where the sign must flip: "ab" against "abc"
    // gives -1, so "abc" against "ab" must give 1.
    for (const CompareCase& c : cases) {
        const int r = CompareSjis(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        const int back = CompareSjis(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(SortSubItemsTest, LeavesFewerThanTwoAndUnusedSlotsAlone) {
    Line group;
    // With choiceCount 0, the names in slots 0 and 1 lie beyond the count, so neither the sort nor
    // the reverse may move them.
    group.choiceCount = 0;
    group.choices[0].name = "z";
    group.choices[1].name = "a";
    SortChoices(group, ChoiceKey::Name);
    ReverseChoices(group);
    EXPECT_EQ(group.choices[0].name, "z");

    group.choiceCount = 3;
    group.choices[0] = {"c", 3};
    group.choices[1] = {"a", 1};
    group.choices[2] = {"b", 2};
    group.choices[3] = {"0", 99};
    SortChoices(group, ChoiceKey::Name);
    EXPECT_EQ(group.choices[0].name + group.choices[1].name + group.choices[2].name, "abc");
    // Each price follows its name: 1 + 10 × 2 + 100 × 3 = 321 only if a, b, c kept prices 1, 2, 3.
    EXPECT_EQ(group.choices[0].price + 10 * group.choices[1].price + 100 * group.choices[2].price,
              321);
    EXPECT_EQ(group.choices[3].name, "0");
    EXPECT_EQ(group.choices[3].price, 99);
}

}  // namespace
