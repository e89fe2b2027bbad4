/*
 * Checks CQuoletDoc on a FakePlatform. A new document returns its QuoletData to the defaults at
 * today's tax rate but keeps the preview path, then repaints its first view once and ends
 * unmodified. A table of before and after link rows drives NormalizeQuantityLinks. A destructor
 * test shows that a document deletes the preview file it names and leaves a file beside it alone.
 */
#include "document/QuoletDoc.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FakePlatform.h"

namespace {

// Counts RepaintNow calls so a test can check how often the document redraws its view.
struct RecordingView : DocumentView {
    int repaints = 0;
    void RepaintNow() override { ++repaints; }
};

TEST(QuoletDoc, NewDocumentResetsEverythingButThePreviewPath) {
    FakePlatform platform;
    CQuoletDoc doc(platform);
    RecordingView view;
    doc.SetFirstView(&view);
    doc.m_nItemCount = 3;
    doc.m_bTax = doc.m_bSendMail = true;
    doc.m_strMailAddr = "a@example.com";
    doc.m_items[7].m_strName = "x";
    doc.m_items[7].m_nSubCount = 1;
    doc.m_items[7].m_strSubName[40] = "y";
    doc.m_items[7].m_dSubPrice[40] = 5;
    doc.m_items[2].m_nQuantityLink = 2;
    doc.m_nTaxRate = 8;
    doc.m_pageStyle = PageStyle::modern;
    doc.m_strPreviewPath = "/nonexistent/tmp_quol_mk.html";
    doc.SetModifiedFlag();

    ASSERT_TRUE(doc.OnNewDocument());

    // A new sheet is a classic page at today's tax rate.
    QuoletData expected;
    expected.m_nTaxRate = kCurrentTaxRate;
    // Comparing through the QuoletData base checks all the data in one step; the preview path is
    // checked on its own below.
    EXPECT_EQ(static_cast<const QuoletData&>(doc), expected);
    for (const ItemGroup& line : doc.m_items) {
        EXPECT_EQ(line.m_nQuantityLink, -1);
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_strPreviewPath, "/nonexistent/tmp_quol_mk.html");
    EXPECT_EQ(view.repaints, 1);
}

// itemCount becomes the number of lines in use, and before is written into the first lines' links.
// after is what those links must hold afterwards, so entries at or past itemCount show what the
// call leaves alone.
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
    CQuoletDoc doc(platform);
    const NormalizeCase& c = GetParam();
    doc.m_nItemCount = c.itemCount;
    for (std::size_t i = 0; i < c.before.size(); ++i) {
        doc.m_items[i].m_nQuantityLink = c.before[i];
    }
    doc.NormalizeQuantityLinks();
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(doc.m_items[i].m_nQuantityLink, c.after[i]) << "line " << i;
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
        // Test names may hold only letters, digits and underscores, so every other byte becomes
        // '_'. The unsigned char cast keeps isalnum defined for bytes above 127.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

TEST(QuoletDoc, DestructionRemovesOnlyThePreviewFileItNames) {
    FakePlatform platform;
    const std::string preview = testing::TempDir() + "qmaker_preview_removed.html";
    const std::string neighbour = testing::TempDir() + "qmaker_preview_kept.html";
    std::ofstream(preview) << "x";
    std::ofstream(neighbour) << "x";
    {
        CQuoletDoc doc(platform);
        doc.m_strPreviewPath = preview;
    }
    { CQuoletDoc withoutPreview(platform); }
    EXPECT_FALSE(std::filesystem::exists(preview));
    EXPECT_TRUE(std::filesystem::exists(neighbour));
    std::filesystem::remove(neighbour);
}

}  // namespace
