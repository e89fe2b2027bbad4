/*
 * Checks SheetDocument on a FakePlatform. OnNewDocument returns all Sheet data to the defaults at
 * today's tax rate, sets every quantity link to -1, clears the modified flag and repaints the
 * first view once. The same table of link rows as for the plain Sheet drives the member
 * NormalizeQuantityLinks, which must leave the document unmodified.
 */
#include "document/SheetDocument.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FakePlatform.h"

namespace {

// Counts RepaintNow calls so the reset's single redraw can be checked.
struct RecordingView : DocumentView {
    int repaints = 0;
    void RepaintNow() override { ++repaints; }
};

TEST(QuoletDoc, NewDocumentResetsEverything) {
    FakePlatform platform;
    SheetDocument doc(platform);
    RecordingView view;
    doc.SetFirstView(&view);
    // Each field set here differs from a new sheet, so any field the reset misses fails the
    // comparison below.
    doc.lineCount = 3;
    doc.withTax = doc.sendMail = true;
    doc.mailAddress = "a@example.com";
    doc.lines[7].name = "x";
    doc.lines[7].choiceCount = 1;
    doc.lines[7].choices[40].name = "y";
    doc.lines[7].choices[40].price = 5;
    doc.lines[2].quantityLink = 2;
    doc.taxRate = 8;
    doc.pageStyle = PageStyle::modern;
    doc.SetModifiedFlag();

    ASSERT_TRUE(doc.OnNewDocument());

    // A new sheet is a classic page at today's tax rate.
    Sheet expected;
    expected.taxRate = kCurrentTaxRate;
    // Comparing through the Sheet base checks all the document's data in one step.
    EXPECT_EQ(static_cast<const Sheet&>(doc), expected);
    for (const Line& line : doc.lines) {
        EXPECT_EQ(line.quantityLink, -1);
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.repaints, 1);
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
    FakePlatform platform;
    SheetDocument doc(platform);
    const NormalizeCase& c = GetParam();
    doc.lineCount = c.itemCount;
    for (std::size_t i = 0; i < c.before.size(); ++i) {
        doc.lines[i].quantityLink = c.before[i];
    }
    doc.NormalizeQuantityLinks();
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(doc.lines[i].quantityLink, c.after[i]) << "line " << i;
    }
    EXPECT_FALSE(doc.IsModified());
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
        // Turns each description into a valid test name by replacing every byte that is not a
        // letter or digit with '_'.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

}  // namespace
