/*
 * Checks the free functions on a plain Sheet. NewSheet gives the default data at today's tax rate
 * with every quantity link at -1. NormalizeQuantityLinks repairs the links of the lines in use,
 * following a table of before and after rows.
 */
#include "document/QuantityLinks.h"
#include "document/SheetFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FakePlatform.h"

namespace {

TEST(Sheet, NewSheetIsEmptyAtTodaysTaxRate) {
    // A new sheet is a classic page at today's tax rate.
    Sheet expected;
    expected.taxRate = kCurrentTaxRate;
    EXPECT_EQ(NewSheet(), expected);
    // Each link is also checked on its own for -1, the value for a line without quantity.
    for (const Line& line : NewSheet().lines) {
        EXPECT_EQ(line.quantityLink, -1);
    }
}

struct NormalizeCase {
    const char* what;
    int itemCount;
    std::vector<int> before;
    std::vector<int> after;
};

void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.what;
}

class Normalize : public testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalize, RepairsLinksOfLinesInUse) {
    Sheet sheet;
    const NormalizeCase& c = GetParam();
    sheet.lineCount = c.itemCount;
    for (std::size_t i = 0; i < c.before.size(); ++i) {
        sheet.lines[i].quantityLink = c.before[i];
    }
    NormalizeQuantityLinks(sheet);
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(sheet.lines[i].quantityLink, c.after[i]) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Normalize,
    testing::Values(
        NormalizeCase{"worked example", 5, {0, 0, 1, -1, 2, 9}, {0, 0, 0, -1, -1, 9}},
        NormalizeCase{"count 0 touches nothing", 0, {5, 7, 9}, {5, 7, 9}},
        NormalizeCase{"count 1 touches nothing", 1, {5, 7, 9}, {5, 7, 9}},
        NormalizeCase{"link above own index is dropped", 3, {0, 0, 7}, {0, 0, -1}},
        NormalizeCase{"sharing follows the nearest owner", 4, {0, 0, 2, 0}, {0, 0, 2, 2}},
        NormalizeCase{"own field is kept whatever precedes", 3, {-1, 1, 2}, {-1, 1, 2}},
        NormalizeCase{"sharing after no quantity has none", 3, {-1, 0, 0}, {-1, -1, -1}}),
    [](const auto& info) {
        // Replaces every byte that is not a letter or digit with '_', since test names allow
        // nothing else.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

}  // namespace
