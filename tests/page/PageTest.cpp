/*
 * Checks that PageBytes gives the classic, modern or embed page text with every line feed written
 * as CR LF, ending in the expected tail and holding the expected Shift JIS byte runs, and that
 * WriteFileAtomically replaces the target file whole or fails without leaving anything behind.
 * WithCrLf turns the text of the ClassicPage, ModernPage or EmbedBlock functions into the expected
 * bytes, ReadAll reads a written file back, and PageFileTest gives each file test its own empty
 * folder, removed again after the test.
 */
#include "page/Page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Estimates.h"
#include "page/ClassicPage.h"
#include "page/ModernPage.h"
#include "platform/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Puts a CR before every LF, even one that already follows a CR: "a\r\n" becomes "a\r\r\n", which
// is how the name ending in "\r\n" in the long-lines test is expected to come out.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

TEST(PageBytes, EveryLineEndsInCrLfAndTheBytesAreShiftJis) {
    const Sheet d = LargestEstimate();
    const std::string bytes = PageBytes(d);
    EXPECT_EQ(bytes, WithCrLf(ClassicPage(d)));
    // Walks each LF in turn; the at > 0 check keeps bytes[at - 1] from reading before the start
    // when the first byte is a line feed.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos;
         at = bytes.find('\n', at + 1)) {
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "bare line feed at " << at;
    }
    const std::string end =
        "</center>\r\n</body>\r\n</html><!-- このスクリプトはクオレットくんメーカーによって"
        "作成されました。 https://qmaker.example.com/  -->\r\n";
    // Needed before the substr below: were the page shorter than the tail, bytes.size() -
    // end.size() would wrap around and substr would throw instead of failing the test.
    ASSERT_GT(bytes.size(), end.size());
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
    // 小, ideographic space, 計 and, further on, 合, ideographic space, 計, " : ", yen sign.
    EXPECT_NE(bytes.find("\"\x8f\xac\x81\x40\x8c\x76 : \""), std::string::npos);
    EXPECT_NE(bytes.find("\"\x8d\x87\x81\x40\x8c\x76 : \x81\x8f\""), std::string::npos);
}

TEST(PageBytes, LongLinesAndLineFeedsInNamesKeepTheirBytes) {
    Sheet d;
    d.lineCount = 1;
    // Lines of 20000 and 9000 bytes check that no length limit cuts a name, and the LF and CR LF
    // inside the name must pass through the same expansion as any other line end.
    SetLine(d, 0, std::string(20000, 'n') + "\n" + std::string(9000, 'm') + "\r\n", -1, {{"s", 1}});
    EXPECT_EQ(PageBytes(d), WithCrLf(ClassicPage(d)));
}

TEST(PageBytes, TheSheetsStyleOrTheKindChoosesThePage) {
    Sheet d = LargestEstimate();
    EXPECT_EQ(PageBytes(d), WithCrLf(ClassicPage(d)));
    // The style picks the page only when no kind is passed: the explicit classic kind below still
    // gives the classic page on a modern-style sheet.
    d.pageStyle = PageStyle::modern;
    EXPECT_EQ(PageBytes(d), WithCrLf(ModernPage(d)));
    EXPECT_EQ(PageBytes(d, PageKind::embed), WithCrLf(EmbedBlock(d)));
    EXPECT_EQ(PageBytes(d, PageKind::classic), WithCrLf(ClassicPage(d)));
}

class PageFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep folders apart between tests and between test runs
        // going on at the same time.
        m_dir = fs::temp_directory_path() /
                ("qmaker-page-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(PageFileTest, ReplacesTheTargetWholeOrNotAtAll) {
    const fs::path path = m_dir / "out.html";
    // The old file is far longer than the new page, so any leftover tail of x bytes after an
    // in-place write would show up in the comparison below.
    std::ofstream(path, std::ios::binary) << std::string(200000, 'x');
    Sheet d;

    ASSERT_TRUE(WriteFileAtomically(path.string(), PageBytes(d)));
    EXPECT_EQ(ReadAll(path), WithCrLf(ClassicPage(d)));
    // Exactly one entry in the folder means no temporary file was left next to the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

    // A missing parent folder makes the write fail, and the next check shows it is not created on
    // the way.
    EXPECT_FALSE(WriteFileAtomically((m_dir / "missing" / "out.html").string(), PageBytes(d)));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    // A device in the target's place is no file to replace; every write to it would fail.
    EXPECT_FALSE(WriteFileAtomically("/dev/full", PageBytes(d)));
}

}  // namespace
