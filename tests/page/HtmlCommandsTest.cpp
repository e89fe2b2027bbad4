#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "FakePlatform.h"
#include "TestFiles.h"
#include "document/QuoletDoc.h"
#include "page/PageOutput.h"

namespace fs = std::filesystem;

namespace {

const std::string kSaved = "htmlファイルを保存しました。";
const std::string kCannotWrite = "htmlファイルを書き込みできません";
const std::string kNoTempFile = "テンポラリファイルを作成できません";

// The page the commands are expected to write for data.
std::string PageOf(const QuoletData& data, std::optional<PageKind> kind = std::nullopt) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    if (kind) {
        WritePage(stream, data, *kind);
    } else {
        WritePage(stream, data);
    }
    std::fclose(stream);
    std::string page(buffer, size);
    std::free(buffer);
    return page;
}

// Everything under a folder, links not followed: what each entry is and holds.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.permissions())) + ' ';
        if (fs::is_symlink(status)) {
            what += "link " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            what += "file " + ReadFile(entry.path());
        } else {
            what += "other";
        }
        entries[entry.path().string()] = what;
    }
    return entries;
}

// Makes every write that would take a file beyond limit bytes fail, for as long as it lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }

  private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

// Each test gets a folder of its own; the platform's temporary folder is "tmp" in it.
class HtmlCommands : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(root / "tmp");
        platform.tempFolder = (root / "tmp").string() + '/';
        privateFolder = root / "tmp" / ("qmaker-" + std::to_string(::geteuid()));
        previewFile = privateFolder / "tmp_quol_mk.html";
        doc.m_nItemCount = 1;
        doc.m_items[0].m_strName = "サイズ";
        doc.m_items[0].m_nSubCount = 1;
        doc.m_items[0].m_strSubName[0] = "S";
        doc.m_items[0].m_dSubPrice[0] = 100;
    }
    TestFolder folder;
    const fs::path root = folder.Root();
    fs::path privateFolder;
    fs::path previewFile;
    FakePlatform platform;
    CQuoletDoc doc{platform};
};

TEST_F(HtmlCommands, ExportAsksForAnHtmlFileAndCancelDoesNothing) {
    const auto before = Snapshot(root);
    doc.OnCreateHtmlFile();

    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    const FileDialogRequest& request = platform.fileDialogs[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.defaultExtension, "html");
    EXPECT_EQ(request.initialName, "*.html");
    EXPECT_TRUE(request.overwritePrompt);
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].label, "html(*.html)");
    EXPECT_EQ(request.filters[0].pattern, "*.html");
    EXPECT_EQ(request.filters[1].label, "htm(*.htm)");
    EXPECT_EQ(request.filters[1].pattern, "*.htm");
    EXPECT_EQ(request.filters[2].label, "全て(*.*)");
    EXPECT_EQ(request.filters[2].pattern, "*.*");

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(HtmlCommands, ExportReplacesAnExistingFileWhole) {
    const fs::path target = root / "page.html";
    WriteFile(target, std::string(100000, 'x'));
    platform.SetNextFileName(target.string());

    doc.OnCreateHtmlFile();

    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kSaved, MB_OK}}));
    EXPECT_EQ(ReadFile(target), PageOf(doc));
    EXPECT_EQ(Snapshot(root).size(), 2u) << "only tmp and the page";
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(HtmlCommands, ExportAndPreviewWriteTheSamePageWithCrLf) {
    doc.m_bTax = true;
    const fs::path target = root / "page.html";
    platform.SetNextFileName(target.string());
    doc.OnCreateHtmlFile();
    doc.OnPreviewInBrowser();

    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kSaved, MB_OK}}));
    EXPECT_EQ(doc.m_strPreviewPath, previewFile.string());
    EXPECT_EQ(platform.opened, std::vector<std::string>{previewFile.string()});
    const std::string page = ReadFile(target);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(ReadFile(previewFile), page);
    EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
    for (std::size_t i = page.find('\n'); i != std::string::npos; i = page.find('\n', i + 1)) {
        ASSERT_TRUE(i > 0 && page[i - 1] == '\r') << "bare line feed at " << i;
    }

    // Only the user can enter the folder or read the page.
    struct stat st {};
    ASSERT_EQ(::lstat(privateFolder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(previewFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

// Export and preview write the page the sheet asks for; the copy command always takes the block
// to embed, with the same CR LF bytes as an exported file.
TEST_F(HtmlCommands, ExportAndPreviewFollowTheSheetsStyleAndCopyTakesTheBlock) {
    const fs::path target = root / "page.html";
    for (const auto& [style, kind] : {std::pair{PageStyle::classic, PageKind::classic},
                                      std::pair{PageStyle::modern, PageKind::modern}}) {
        SCOPED_TRACE(static_cast<int>(style));
        doc.m_pageStyle = style;
        platform.SetNextFileName(target.string());
        doc.OnCreateHtmlFile();
        doc.OnPreviewInBrowser();
        EXPECT_EQ(ReadFile(target), PageOf(doc, kind));
        EXPECT_EQ(ReadFile(previewFile), PageOf(doc, kind));

        EXPECT_TRUE(doc.OnCopyEmbedCode());
        EXPECT_EQ(platform.clipboard, PageOf(doc, PageKind::embed));
    }
    EXPECT_NE(PageOf(doc, PageKind::modern), PageOf(doc, PageKind::classic));
    EXPECT_EQ(platform.messages,
              (std::vector<FakePlatform::Message>{{kSaved, MB_OK}, {kSaved, MB_OK}}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(HtmlCommands, EveryPreviewRewritesTheSameFile) {
    doc.m_strMailAddr = std::string(5000, 'm');  // a long first page, to see it fully replaced
    doc.OnPreviewInBrowser();
    const std::string path = doc.m_strPreviewPath;

    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_strMailAddr = "a@example.com";
    platform.tempFolder = (root / "elsewhere").string() + '/';  // the path is not looked up again
    fs::remove_all(privateFolder);  // swept by a cleaner meanwhile: made again
    doc.OnPreviewInBrowser();

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(doc.m_strPreviewPath, path);
    EXPECT_EQ(platform.opened, (std::vector<std::string>{path, path}));
    EXPECT_EQ(ReadFile(path), PageOf(doc));
}

TEST_F(HtmlCommands, PreviewPrefersAPrivateRuntimeFolder) {
    const fs::path run = root / "run";
    fs::create_directory(run);
    fs::permissions(run, fs::perms::owner_all);
    platform.runtimeFolder = run.string();  // also without the final slash

    doc.OnPreviewInBrowser();

    EXPECT_EQ(doc.m_strPreviewPath, (run / "tmp_quol_mk.html").string());
    EXPECT_EQ(platform.opened, std::vector<std::string>{doc.m_strPreviewPath});
    EXPECT_FALSE(fs::exists(privateFolder));

    // A runtime folder that others can enter is passed over for the temporary folder.
    CQuoletDoc other(platform);
    fs::permissions(run, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
    other.OnPreviewInBrowser();
    EXPECT_EQ(other.m_strPreviewPath, previewFile.string());
}

struct PreviewFailure {
    const char* what;
    bool previewFirst;  // a good preview before the trouble starts
    std::function<void(const fs::path& root, FakePlatform&)> setUp;
    bool pathKept;  // the preview path names a file in the user's own folder
    bool needsRoot = false;
    bool failsForRoot = true;
};

void PrintTo(const PreviewFailure& c, std::ostream* os) {
    *os << c.what;
}

const fs::path kPrivate = fs::path("tmp") / ("qmaker-" + std::to_string(::geteuid()));

class PreviewFails : public HtmlCommands, public testing::WithParamInterface<PreviewFailure> {};

TEST_P(PreviewFails, ShowsTheMessageAndTouchesNoFile) {
    const PreviewFailure& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a folder to another user";
    }
    if (!c.failsForRoot && ::geteuid() == 0) {
        GTEST_SKIP() << "root writes read-only files";
    }
    fs::create_directory(root / "victim");
    fs::permissions(root / "victim", fs::perms::owner_all);
    WriteFile(root / "victim" / "precious", "mine");
    if (c.previewFirst) {
        doc.OnPreviewInBrowser();
        ASSERT_EQ(platform.opened.size(), 1u);
        platform.opened.clear();
    }
    c.setUp(root, platform);
    const auto before = Snapshot(root);

    doc.OnPreviewInBrowser();

    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kNoTempFile, MB_OK}}));
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_EQ(Snapshot(root), before);
    if (c.pathKept) {
        EXPECT_EQ(doc.m_strPreviewPath, previewFile.string());
    } else {
        EXPECT_EQ(doc.m_strPreviewPath, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    HtmlCommands, PreviewFails,
    testing::Values(
        PreviewFailure{"NoTemporaryFolder", false,
                       [](const fs::path&, FakePlatform& p) { p.tempFolder.reset(); }, false},
        PreviewFailure{"TemporaryFolderUnderAFile", false,
                       [](const fs::path& root, FakePlatform& p) {
                           WriteFile(root / "file", "x");
                           p.tempFolder = (root / "file").string() + "/";
                       },
                       false},
        PreviewFailure{"FolderIsALink", false,
                       [](const fs::path& root, FakePlatform&) {
                           fs::create_directory_symlink(root / "victim", root / kPrivate);
                       },
                       false},
        PreviewFailure{"FolderReplacedByALinkAfterAPreview", true,
                       [](const fs::path& root, FakePlatform&) {
                           fs::remove_all(root / kPrivate);
                           fs::create_directory_symlink(root / "victim", root / kPrivate);
                       },
                       true},
        PreviewFailure{"FolderOpenToOthers", false,
                       [](const fs::path& root, FakePlatform&) {
                           fs::create_directory(root / kPrivate);
                           fs::permissions(root / kPrivate, fs::perms::owner_all |
                                                                fs::perms::others_read |
                                                                fs::perms::others_exec);
                       },
                       false},
        PreviewFailure{"FolderOfAnotherUser", false,
                       [](const fs::path& root, FakePlatform&) {
                           fs::create_directory(root / kPrivate);
                           fs::permissions(root / kPrivate, fs::perms::owner_all);
                           ASSERT_EQ(::chown((root / kPrivate).c_str(), 12345, 12345), 0);
                       },
                       false, true},
        PreviewFailure{"FileIsALinkToAVictim", true,
                       [](const fs::path& root, FakePlatform&) {
                           const fs::path file = root / kPrivate / "tmp_quol_mk.html";
                           fs::remove(file);
                           fs::create_symlink(root / "victim" / "precious", file);
                       },
                       true},
        PreviewFailure{"FileIsAFolder", true,
                       [](const fs::path& root, FakePlatform&) {
                           const fs::path file = root / kPrivate / "tmp_quol_mk.html";
                           fs::remove(file);
                           fs::create_directory(file);
                       },
                       true},
        PreviewFailure{"FileIsReadOnly", true,
                       [](const fs::path& root, FakePlatform&) {
                           fs::permissions(root / kPrivate / "tmp_quol_mk.html",
                                           fs::perms::owner_read);
                       },
                       true, false, false}),
    [](const testing::TestParamInfo<PreviewFailure>& info) { return info.param.what; });

TEST_F(HtmlCommands, AFailedWriteIsReportedAndKeepsTheOldFiles) {
    const fs::path target = root / "page.html";
    WriteFile(target, "old page");
    doc.OnPreviewInBrowser();
    ASSERT_EQ(platform.opened.size(), 1u);
    const std::string oldPreview = ReadFile(previewFile);
    platform.opened.clear();
    platform.SetNextFileName(target.string());
    const auto before = Snapshot(root);
    {
        const FileSizeLimit limit(256);  // the page is larger: its writes fail
        doc.OnCreateHtmlFile();
        doc.OnPreviewInBrowser();
    }
    EXPECT_EQ(platform.messages,
              (std::vector<FakePlatform::Message>{{kCannotWrite, MB_OK}, {kNoTempFile, MB_OK}}));
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_EQ(ReadFile(target), "old page");
    auto after = Snapshot(root);
    after.erase(previewFile.string());  // the preview file is rewritten in place
    auto expected = before;
    expected.erase(previewFile.string());
    EXPECT_EQ(after, expected);
}

TEST_F(HtmlCommands, ExportToAFolderThatCannotBeMadeFails) {
    WriteFile(root / "file", "x");
    platform.SetNextFileName((root / "file" / "page.html").string());
    const auto before = Snapshot(root);

    doc.OnCreateHtmlFile();

    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kCannotWrite, MB_OK}}));
    EXPECT_EQ(Snapshot(root), before);
}

}  // namespace
