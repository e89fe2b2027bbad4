#include <gtest/gtest.h>

#include <string>

#include "ui/rules/SubItemOrder.h"

namespace {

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
    for (const CompareCase& c : cases) {
        const int r = CompareSjis(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        const int back = CompareSjis(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(SortSubItemsTest, LeavesFewerThanTwoAndUnusedSlotsAlone) {
    ItemGroup group;
    group.m_nSubCount = 0;
    group.m_strSubName[0] = "z";
    group.m_strSubName[1] = "a";
    SortSubItems(group, SubItemKey::Name);
    ReverseSubItems(group);
    EXPECT_EQ(group.m_strSubName[0], "z");

    group.m_nSubCount = 3;
    group.m_strSubName = {"c", "a", "b", "0"};
    group.m_dSubPrice = {3, 1, 2, 99};
    SortSubItems(group, SubItemKey::Name);
    EXPECT_EQ(group.m_strSubName[0] + group.m_strSubName[1] + group.m_strSubName[2], "abc");
    EXPECT_EQ(group.m_dSubPrice[0] + 10 * group.m_dSubPrice[1] + 100 * group.m_dSubPrice[2], 321);
    EXPECT_EQ(group.m_strSubName[3], "0");
    EXPECT_EQ(group.m_dSubPrice[3], 99);
}

}  // namespace
