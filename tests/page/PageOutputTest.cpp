/*
 * Tests the page writer: WritePage writes a sheet's page to an open stream with each LF written as
 * CR LF and returns false when a write fails. WritePageFile replaces a named file, choosing the
 * page from the sheet's pageStyle or from an explicit PageKind. PageFileTest gives each test its
 * own temporary directory. WrittenPage writes through a fresh stream and reads the bytes back, and
 * WithCrLf builds the expected bytes from the in-memory page text.
 */
#include "page/PageOutput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PageTestSupport.h"
#include "page/ModernPage.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF pairs as they are on disk; a file that fails to open reads as an empty
// string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb"; a CR LF already in text would gain a
// second CR, so it expects bare LFs.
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

class PageFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests from sharing a
        // directory.
        m_dir = fs::temp_directory_path() /
                ("qmaker-page-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

std::string WrittenPage(const fs::path& path, const Sheet& d) {
    std::FILE* target = std::fopen(path.c_str(), "wb");
    // EXPECT rather than ASSERT because the helper returns a value; the empty string then fails
    // the caller's comparison.
    EXPECT_NE(target, nullptr);
    if (target == nullptr) {
        return {};
    }
    EXPECT_TRUE(WritePage(target, d));
    // Closing flushes the stream before the file is read back.
    std::fclose(target);
    return ReadAll(path);
}

TEST_F(PageFileTest, EveryLineEndsInCrLfAndTheBytesAreShiftJis) {
    const Sheet d = LargestEstimate();
    const std::string bytes = WrittenPage(m_dir / "page.html", d);
    EXPECT_EQ(bytes, WithCrLf(PageText(d)));
    for (std::size_t at = bytes.find('\n'); at != std::string::npos;
         at = bytes.find('\n', at + 1)) {
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "bare line feed at " << at;
    }
    const std::string end =
        "</center>\r\n</body>\r\n</html><!-- このスクリプトはクオレットくんメーカーによって"
        "作成されました。 https://qmaker.example.com/  -->\r\n";
    ASSERT_GT(bytes.size(), end.size());
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
    // 小, ideographic space, 計 and, further on, 合, ideographic space, 計, " : ", yen sign.
    EXPECT_NE(bytes.find("\"\x8f\xac\x81\x40\x8c\x76 : \""), std::string::npos);
    EXPECT_NE(bytes.find("\"\x8d\x87\x81\x40\x8c\x76 : \x81\x8f\""), std::string::npos);
}

TEST_F(PageFileTest, LinesLongerThanAnyBufferKeepTheirBytes) {
    Sheet d;
    d.lineCount = 1;
    // A 29001-byte name with an LF inside checks that long text keeps every byte and that its
    // inner LF also becomes CR LF.
    SetLine(d, 0, std::string(20000, 'n') + "\n" + std::string(9000, 'm'), -1, {{"s", 1}});
    EXPECT_EQ(WrittenPage(m_dir / "long.html", d), WithCrLf(PageText(d)));
}

TEST(PageOutput, ReportsFailedWrites) {
    const Sheet d = LargestEstimate();
    // Every write to /dev/full fails for lack of space.
    if (std::FILE* full = std::fopen("/dev/full", "wb")) {
        EXPECT_FALSE(WritePage(full, d));
        std::fclose(full);
    }
    // A stream opened for reading only takes no writes.
    std::FILE* readOnly = std::fopen("/dev/null", "rb");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(WritePage(readOnly, d));
    std::fclose(readOnly);
}

TEST_F(PageFileTest, ReplacesTheTargetWholeOrNotAtAll) {
    const fs::path path = m_dir / "out.html";
    // The old file is far longer than the page, so leftover x bytes would show if the target were
    // only partly overwritten.
    std::ofstream(path, std::ios::binary) << std::string(200000, 'x');
    Sheet d;

    ASSERT_TRUE(WritePageFile(path.string(), d));
    EXPECT_EQ(ReadAll(path), WithCrLf(PageText(d)));
    // One entry left means no temporary file remains beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

    EXPECT_FALSE(WritePageFile((m_dir / "missing" / "out.html").string(), d));
    // A write into a missing directory fails without creating that directory.
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

TEST_F(PageFileTest, TheSheetsStyleOrTheKindChoosesThePageAndItsLinesEndInCrLf) {
    const fs::path path = m_dir / "page.html";
    Sheet d = LargestEstimate();
    ASSERT_TRUE(WritePageFile(path.string(), d));
    EXPECT_EQ(ReadAll(path), WithCrLf(PageText(d)));

    d.pageStyle = PageStyle::modern;
    ASSERT_TRUE(WritePageFile(path.string(), d));
    EXPECT_EQ(ReadAll(path), WithCrLf(ModernPageText(d, false)));
    ASSERT_TRUE(WritePageFile(path.string(), d, PageKind::embed));
    EXPECT_EQ(ReadAll(path), WithCrLf(ModernPageText(d, true)));
    // An explicit classic kind wins over the sheet's modern style.
    ASSERT_TRUE(WritePageFile(path.string(), d, PageKind::classic));
    EXPECT_EQ(ReadAll(path), WithCrLf(PageText(d)));

    if (std::FILE* full = std::fopen("/dev/full", "wb")) {
        EXPECT_FALSE(WritePage(full, d));
        std::fclose(full);
    }
}

}  // namespace
