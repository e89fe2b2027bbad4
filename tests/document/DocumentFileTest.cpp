// Reading, loading and saving an estimate: all-or-nothing reads, regular files only, atomic
// saves, and the message that says why not.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "QmkTestFiles.h"
#include "document/QmkWriter.h"
#include "document/SheetFile.h"

namespace {

namespace fs = std::filesystem;
using qmktest::ExampleData;
using Status = SheetLoad::Status;

// Copies the bytes of a u8 literal unchanged, giving the UTF-8 file name on disk; ordinary
// literals such as the messages are in the other encoding.
std::string Utf8(std::u8string_view text) {
    return {text.begin(), text.end()};
}

// Message for a file that starts like an estimate but fails later; kNotQmk is for text that is not
// an estimate at all, including an oversized one.
const std::string kBroken = "ファイルが壊れています";
const std::string kNotQmk = "クオレットくんメーカーのファイルではありません";

// A sheet that was open before, edited.
Sheet EditedSheet() {
    // Starts from the example data but differs from it, so a failed load that returned the freshly
    // read example, instead of the sheet passed in, would be caught.
    Sheet sheet = ExampleData();
    sheet.lines[5].name = "編集中";
    sheet.lines[5].choices[47].price = 99;
    return sheet;
}

// Each test gets its own TestFolder. Put writes the bytes and returns the full path, so a case can
// name a file and create it in one expression.
class DocumentFile : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return m_folder.Path(name); }
    std::string Put(const std::string& name, const std::string& bytes) const {
        WriteFile(Path(name), bytes);
        return Path(name);
    }
    // Lists the folder's entries, so a save that leaves a temporary file behind fails the test.
    std::vector<std::string> Names() const { return NamesIn(m_folder.Root()); }

    TestFolder m_folder;
};

TEST_F(DocumentFile, LoadTakesTheWholeFileOverWhateverWasOpen) {
    Sheet sample;
    {
        // Loads a second, real estimate to act as the sheet already open, so the next load must
        // replace a non-empty sheet.
        const SheetLoad load = LoadSheet(std::string(QMAKER_EXAMPLES) + "/sample.qmk", Sheet{});
        ASSERT_EQ(load.status, Status::loaded);
        sample = load.sheet;
    }
    const SheetLoad load = LoadSheet(Put("estimate.qmk", qmktest::Fixture("example.qmk")), sample);
    EXPECT_EQ(load.status, Status::loaded);
    // The result equals ExampleData exactly, so nothing from the sheet that was open carries over.
    EXPECT_EQ(load.sheet, ExampleData());
    EXPECT_EQ(load.message, "");
}

TEST_F(DocumentFile, FailedLoadGivesTheSheetAsItWasAndSaysWhy) {
    // Another sheet, cut inside its third block: its first two lines would read.
    std::string truncated = ReadFile(std::string(QMAKER_EXAMPLES) + "/sample.qmk");
    // Cuts the sample at the "The number of sub items" that follows the third block's name. The
    // first two lines parse, and the failure comes part way through, which tests the
    // all-or-nothing read.
    truncated.resize(
        truncated.find("The number of sub items", truncated.find("追加ページの写真撮影")));
    const std::string fifo = Path("fifo.qmk");
    // A FIFO exists but is not a regular file, so it must be refused as cannotOpen.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        Status status;
        std::string message;
    };
    // The emoji file name has no code page 932 form, so the message shows "?" in its place.
    const Case cases[] = {
        {"broken half way", Put("broken.qmk", truncated), Status::unreadable, kBroken},
        {"not an estimate", Put("page.qmk", "<html>\r\n"), Status::unreadable, kNotQmk},
        {"missing", Path("missing.qmk"), Status::cannotOpen,
         "ファイル「" + Path("missing.qmk") + "」を開けません。"},
        {"a folder", m_folder.Root().string(), Status::cannotOpen,
         "ファイル「" + m_folder.Root().string() + "」を開けません。"},
        {"a Japanese name",  // file names are UTF-8, messages Shift_JIS
         Path(Utf8(u8"見積り.qmk")), Status::cannotOpen,
         "ファイル「" + Path("見積り.qmk") + "」を開けません。"},
        {"a name without code page 932 form", Path("x\xF0\x9F\x98\x80.qmk"), Status::cannotOpen,
         "ファイル「" + Path("x?.qmk") + "」を開けません。"},
        {"a fifo", fifo, Status::cannotOpen, "ファイル「" + fifo + "」を開けません。"},
        {"a device", "/dev/null", Status::cannotOpen, "ファイル「/dev/null」を開けません。"},
    };
    const Sheet before = EditedSheet();
    // Opening the fifo must not wait for a writer; should it, the deadline ends the test.
    ::alarm(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetLoad load = LoadSheet(c.path, before);
        EXPECT_EQ(load.status, c.status);
        EXPECT_EQ(load.message, c.message);
        // Every failing load hands back the sheet it was given, unchanged.
        EXPECT_EQ(load.sheet, before);
    }
    ::alarm(0);
}

TEST_F(DocumentFile, ReadingTextKeepsTheSheetUnlessTheWholeTextIsGood) {
    const Sheet before = EditedSheet();
    const SheetReading good = ReadSheet(qmktest::Fixture("example.qmk"), before);
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.sheet, ExampleData());

    std::string half = qmktest::Fixture("example.qmk");
    // Half of a good estimate: the start reads, the end is missing.
    half.resize(half.size() / 2);
    const SheetReading broken = ReadSheet(half, before);
    EXPECT_EQ(broken.message, kBroken);
    EXPECT_EQ(broken.sheet, before);
}

TEST_F(DocumentFile, HugeFileIsRefused) {
    // 16 MiB. Text one byte longer is refused as kNotQmk even though it begins as a good estimate.
    constexpr std::uint64_t kLimit = std::uint64_t{16} << 20;
    std::string text = qmktest::Fixture("example.qmk");
    text.resize(kLimit + 1, '\n');  // a good estimate but for its size
    EXPECT_EQ(ReadSheet(text, Sheet{}).message, kNotQmk);

    // A real (sparse) file of that size, starting like an estimate.
    const std::string path = Put("huge.qmk", qmktest::Fixture("example.qmk"));
    // Extending the file makes it that size without writing the bytes; the load still reports it
    // unreadable with the size message.
    fs::resize_file(path, kLimit + 1);
    const SheetLoad load = LoadSheet(path, Sheet{});
    EXPECT_EQ(load.status, Status::unreadable);
    EXPECT_EQ(load.message, kNotQmk);
}

TEST_F(DocumentFile, LoadRepairsQuantityLinksOfHandEditedFiles) {
    const SheetLoad load = LoadSheet(std::string(QMAKER_FIXTURES) + "/hand_edited.qmk", Sheet{});
    ASSERT_EQ(load.status, Status::loaded);
    const int expected[kMaxLines] = {-1, 1, 1, -1, -1, 5, 5, 7};
    for (int i = 0; i < kMaxLines; ++i) {
        EXPECT_EQ(load.sheet.lines[i].quantityLink, expected[i]) << "line " << i;
    }
}

TEST_F(DocumentFile, SaveReplacesTheFile) {
    const std::string path = Put("old.qmk", "old contents");
    // An empty message means the save succeeded.
    EXPECT_EQ(SaveSheet(path, ExampleData()), "");
    EXPECT_EQ(ReadFile(path), qmktest::Fixture("example.qmk"));
    // The save replaces the file in place under its name; nothing else is left in the folder.
    EXPECT_EQ(Names(), std::vector<std::string>{"old.qmk"});  // no temporary file left
}

TEST_F(DocumentFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
    const std::string old = qmktest::Fixture("example.qmk");
    Put("old.qmk", old);
    const Sheet sheet = EditedSheet();
    fs::create_directory(Path("folder.qmk"));

    std::vector<std::string> messages;
    // Cannot create: the parent folders do not exist.
    messages.push_back(SaveSheet(Path("no/such/folder.qmk"), sheet));  // cannot create
    // The target is a folder, which the save must not replace.
    messages.push_back(SaveSheet(Path("folder.qmk"), sheet));          // cannot replace a folder
    {
        // The disk fills up: writes beyond 100 bytes fail.
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error the save can report,
        // instead of killing the process.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered, to 100 bytes, so it can be raised back.
        small.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &small);
        messages.push_back(SaveSheet(Path("old.qmk"), sheet));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

    const std::vector<std::string> expected = {
        "ファイル「" + Path("no/such/folder.qmk") + "」に保存できません。",
        "ファイル「" + Path("folder.qmk") + "」に保存できません。",
        "ファイル「" + Path("old.qmk") + "」に保存できません。",
    };
    EXPECT_EQ(messages, expected);
    // The failed save into the full disk left the old file's contents intact.
    EXPECT_EQ(ReadFile(Path("old.qmk")), old);
    EXPECT_TRUE(fs::is_directory(Path("folder.qmk")));
    // No temporary files remain from any of the three failures.
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder.qmk", "old.qmk"}));
}

}  // namespace
