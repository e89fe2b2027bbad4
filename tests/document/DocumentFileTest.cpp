// Opening and saving an estimate through the document: all-or-nothing opens, atomic saves.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "FakePlatform.h"
#include "QmkTestFiles.h"
#include "document/QmkWriter.h"
#include "document/SheetDocument.h"

namespace {

namespace fs = std::filesystem;
using qmktest::ExampleData;
using Message = FakePlatform::Message;

std::string Utf8(std::u8string_view text) {
    return {text.begin(), text.end()};
}

const std::string kBroken = "ファイルが壊れています";
const std::string kNotQmk = "クオレットくんメーカーのファイルではありません";

class DocumentFile : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return m_folder.Path(name); }
    std::string Put(const std::string& name, const std::string& bytes) const {
        WriteFile(Path(name), bytes);
        return Path(name);
    }
    std::vector<std::string> Names() const { return NamesIn(m_folder.Root()); }

    // A document that was opened from old.qmk and then edited.
    void MakeEdited(SheetDocument& doc) const {
        ASSERT_TRUE(doc.OnOpenDocument(Put("old.qmk", qmktest::Fixture("example.qmk"))));
        doc.lines[5].name = "編集中";
        doc.lines[5].choices[47].price = 99;
        doc.SetModifiedFlag();
    }

    TestFolder m_folder;
    FakePlatform m_platform;
};

TEST_F(DocumentFile, OpenTakesTheFileAndItsName) {
    SheetDocument doc(m_platform);
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnOpenDocument(Put("estimate.qmk", qmktest::Fixture("example.qmk"))));
    EXPECT_EQ(static_cast<const Sheet&>(doc), ExampleData());
    EXPECT_EQ(doc.GetPathName(), Path("estimate.qmk"));
    EXPECT_EQ(doc.GetTitle(), "estimate.qmk");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(m_platform.messages.empty());
}

TEST_F(DocumentFile, OpenReplacesEverythingThePreviousSheetHeld) {
    SheetDocument doc(m_platform);
    ASSERT_TRUE(doc.OnOpenDocument(std::string(QMAKER_EXAMPLES) + "/sample.qmk"));
    ASSERT_TRUE(doc.OnOpenDocument(Put("example.qmk", qmktest::Fixture("example.qmk"))));
    EXPECT_EQ(static_cast<const Sheet&>(doc), ExampleData());
}

TEST_F(DocumentFile, FailedOpenLeavesTheDocumentAsItWas) {
    // Another sheet, cut inside its third block: its first two lines would read.
    std::string truncated = ReadFile(std::string(QMAKER_EXAMPLES) + "/sample.qmk");
    truncated.resize(
        truncated.find("The number of sub items", truncated.find("追加ページの写真撮影")));
    const std::string fifo = Path("fifo.qmk");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        Message message;
    };
    const Case cases[] = {
        {"broken half way", Put("broken.qmk", truncated), {kBroken, MB_OK}},
        {"not an estimate", Put("page.qmk", "<html>\r\n"), {kNotQmk, MB_OK}},
        {"missing",
         Path("missing.qmk"),
         {"ファイル「" + Path("missing.qmk") + "」を開けません。", MB_OK}},
        {"a folder",
         m_folder.Root().string(),
         {"ファイル「" + m_folder.Root().string() + "」を開けません。", MB_OK}},
        {"a Japanese name",  // file names are UTF-8, messages Shift_JIS
         Path(Utf8(u8"見積り.qmk")),
         {"ファイル「" + Path("見積り.qmk") + "」を開けません。", MB_OK}},
        {"a name without code page 932 form",
         Path("x\xF0\x9F\x98\x80.qmk"),
         {"ファイル「" + Path("x?.qmk") + "」を開けません。", MB_OK}},
        {"a fifo", fifo, {"ファイル「" + fifo + "」を開けません。", MB_OK}},
        {"a device", "/dev/null", {"ファイル「/dev/null」を開けません。", MB_OK}},
    };
    // Opening the fifo must not wait for a writer; should it, the deadline ends the test.
    ::alarm(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        SheetDocument doc(platform);
        MakeEdited(doc);
        const Sheet before = doc;

        EXPECT_FALSE(doc.OnOpenDocument(c.path));

        EXPECT_EQ(platform.messages, std::vector<Message>{c.message});
        EXPECT_EQ(static_cast<const Sheet&>(doc), before);
        EXPECT_EQ(doc.GetPathName(), Path("old.qmk"));
        EXPECT_EQ(doc.GetTitle(), "old.qmk");
        EXPECT_TRUE(doc.IsModified());
    }
    ::alarm(0);
}

TEST_F(DocumentFile, HugeFileIsRefusedWithoutBeingRead) {
    constexpr std::uint64_t kLimit = std::uint64_t{16} << 20;
    SheetDocument doc(m_platform);
    CArchive ar(nullptr, kLimit + 1);  // no file behind it: any read would fail
    doc.Serialize(ar);
    EXPECT_TRUE(ar.Failed());
    EXPECT_FALSE(ar.ReadFailed());
    EXPECT_EQ(m_platform.messages, std::vector<Message>({{kNotQmk, MB_OK}}));

    // A real (sparse) file of that size, starting like an estimate.
    const std::string path = Put("huge.qmk", qmktest::Fixture("example.qmk"));
    fs::resize_file(path, kLimit + 1);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(m_platform.messages.back(), (Message{kNotQmk, MB_OK}));
}

TEST_F(DocumentFile, OpenRepairsQuantityLinksOfHandEditedFiles) {
    SheetDocument doc(m_platform);
    ASSERT_TRUE(doc.OnOpenDocument(std::string(QMAKER_FIXTURES) + "/hand_edited.qmk"));
    const int expected[kMaxLines] = {-1, 1, 1, -1, -1, 5, 5, 7};
    for (int i = 0; i < kMaxLines; ++i) {
        EXPECT_EQ(doc.lines[i].quantityLink, expected[i]) << "line " << i;
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(m_platform.messages.empty());
}

TEST_F(DocumentFile, SaveReplacesTheFileAndTakesItsName) {
    SheetDocument doc(m_platform);
    doc.OnNewDocument();
    static_cast<Sheet&>(doc) = ExampleData();
    doc.SetModifiedFlag();
    const std::string path = Put("old.qmk", "old contents");

    ASSERT_TRUE(doc.OnSaveDocument(path));

    EXPECT_EQ(ReadFile(path), qmktest::Fixture("example.qmk"));
    EXPECT_EQ(Names(), std::vector<std::string>{"old.qmk"});  // no temporary file left
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "old.qmk");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(m_platform.messages.empty());
}

TEST_F(DocumentFile, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    SheetDocument doc(m_platform);
    MakeEdited(doc);
    const std::string old = ReadFile(Path("old.qmk"));
    fs::create_directory(Path("folder.qmk"));

    EXPECT_FALSE(doc.OnSaveDocument(Path("no/such/folder.qmk")));  // cannot create
    EXPECT_FALSE(doc.OnSaveDocument(Path("folder.qmk")));          // cannot replace a folder
    {
        // The disk fills up: writes beyond 100 bytes fail.
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_FALSE(doc.OnSaveDocument(Path("old.qmk")));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

    const std::vector<Message> expected = {
        {"ファイル「" + Path("no/such/folder.qmk") + "」に保存できません。", MB_OK},
        {"ファイル「" + Path("folder.qmk") + "」に保存できません。", MB_OK},
        {"ファイル「" + Path("old.qmk") + "」に保存できません。", MB_OK},
    };
    EXPECT_EQ(m_platform.messages, expected);
    EXPECT_EQ(ReadFile(Path("old.qmk")), old);
    EXPECT_TRUE(fs::is_directory(Path("folder.qmk")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder.qmk", "old.qmk"}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), Path("old.qmk"));
}

}  // namespace
