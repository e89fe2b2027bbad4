/*
 * Tests the page commands: exporting a sheet as an HTML page through a save dialog, a preview that
 * writes the page into a per-user folder and opens it, and copying an embeddable block. A
 * FakePlatform records the dialogs, messages, opened paths and clipboard. Each fixture test works
 * in its own TestFolder, with a "tmp" subfolder set as the platform's temporary folder. Snapshot
 * records the whole tree before and after a command, to prove what a refused or failed command
 * left alone. Two parameterized suites cover failing previews and the targets of a write; the
 * second runs both ExportPage and SaveSheet in a forked child that may drop root to an
 * unprivileged writer.
 */
#include <fnmatch.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "FakePlatform.h"
#include "TestFiles.h"
#include "document/QmkWriter.h"
#include "document/SheetFile.h"
#include "page/HtmlCommands.h"
#include "page/Page.h"

namespace fs = std::filesystem;

namespace {

// kSaved is the one message after a successful export, kCannotWrite the one after a failed export,
// and kNoTempFile the one after a preview that could not make its file. Tests compare whole
// message lists against these texts, so a change in the commands' wording must be made here too.
const std::string kSaved = "htmlファイルを保存しました。";
const std::string kCannotWrite = "htmlファイルを書き込みできません";
const std::string kNoTempFile = "テンポラリファイルを作成できません";

// Everything under a folder, links not followed: what each entry is and holds.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Keyed by full path, so two snapshots are equal only when the same paths exist with the same
    // mode, owner, kind and content.
    std::map<std::string, std::string> entries;
    // With default options the iterator does not descend into a symlinked directory, so a link is
    // recorded once, as a link, and is not walked through.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // symlink_status describes the entry itself, not what a link points at, so a link's own
        // type and permission bits are recorded.
        const auto status = entry.symlink_status();
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        // Permissions are written as a decimal integer, so 0644 appears as "420". TargetOfAWrite
        // builds its expected entries with std::to_string in the same decimal form.
        std::string what = std::to_string(static_cast<int>(status.permissions())) + ' ' +
                           std::to_string(st.st_uid) + ':' + std::to_string(st.st_gid) + ' ';
        if (fs::is_symlink(status)) {
            what += "link " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            // Content is included, so a rewrite that keeps the same mode and owner still shows up
            // as a change.
            what += "file " + ReadFile(entry.path());
        } else {
            // FIFOs and other special files are recorded without being opened; reading a FIFO with
            // no writer would block.
            what += "other";
        }
        entries[entry.path().string()] = what;
    }
    return entries;
}

// Makes every write that would take a file beyond limit bytes fail, for as long as it lives.
class FileSizeLimit {
  public:
    // The whole limit pair is saved, so the destructor restores both the soft and the hard value.
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // With SIGXFSZ ignored, a write past the limit returns an error (EFBIG) instead of killing
        // the test process. The previous handler is kept so the destructor can restore it.
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        // Only the soft limit is lowered and the hard limit stays as it was, so raising the soft
        // limit back later needs no privilege.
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
    // The temporary folder string ends in a slash, as the platform gives it. The preview is
    // expected in a subfolder named after the effective uid, so two users sharing the same
    // temporary folder get different folders.
    void SetUp() override {
        fs::create_directory(root / "tmp");
        platform.tempFolder = (root / "tmp").string() + '/';
        privateFolder = root / "tmp" / ("qmaker-" + std::to_string(::geteuid()));
        previewFile = privateFolder / "tmp_quol_mk.html";
        // A one-line sheet with one priced choice gives a page with real content;
        // AFailedWriteIsReportedAndKeepsTheOldFiles relies on that page being larger than 256
        // bytes.
        doc.lineCount = 1;
        doc.lines[0].name = "サイズ";
        doc.lines[0].choiceCount = 1;
        doc.lines[0].choices[0].name = "S";
        doc.lines[0].choices[0].price = 100;
    }
    TestFolder folder;
    // Members are initialized in declaration order: folder comes first, so it exists before root
    // reads its path.
    const fs::path root = folder.Root();
    fs::path privateFolder;
    fs::path previewFile;
    FakePlatform platform;
    Sheet doc;
    // One PagePreview per test, so the path it remembers carries over from one Show to the next.
    PagePreview preview;
};

// No next file name is set, so the dialog yields nothing, and the command must stop without
// writing or showing a message.
TEST_F(HtmlCommands, ExportAsksForAnHtmlFileAndCancelDoesNothing) {
    const auto before = Snapshot(root);
    ExportPage(doc, platform);

    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    const FileDialogRequest& request = platform.fileDialogs[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.defaultExtension, "html");
    EXPECT_EQ(request.initialName, "*.html");
    EXPECT_TRUE(request.overwritePrompt);
    // Which of the offered filters show a file: the first (the one in effect) shows pages
    // named as the program names them, another the short form, the last everything.
    auto shownBy = [&](const char* name) {
        // Produces one '+' or '-' per filter, in the order offered; fnmatch returns 0 on a match.
        // For example, "-++" for "page.htm" means the first filter hides it and the second and
        // third show it.
        std::string filters;
        for (const FileFilter& filter : request.filters) {
            filters += ::fnmatch(filter.pattern.c_str(), name, 0) == 0 ? '+' : '-';
        }
        return filters;
    };
    EXPECT_EQ(shownBy("page.html"), "+-+");
    EXPECT_EQ(shownBy("page.htm"), "-++");
    EXPECT_EQ(shownBy("sheet.qmk"), "--+");
    for (const FileFilter& filter : request.filters) {
        // Each label must contain its exact pattern string wrapped in parentheses.
        EXPECT_NE(filter.label.find("(" + filter.pattern + ")"), std::string::npos)
            << "the label shows what it filters: " << filter.label;
    }

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.opened.empty());
    // An unchanged snapshot proves that cancelling creates nothing, not even the private preview
    // folder.
    EXPECT_EQ(Snapshot(root), before);
}

// The page is proposed under the sheet's name; a sheet without a file proposes none.
TEST_F(HtmlCommands, ExportProposesTheSheetsName) {
    // The cases trace the name rule. "a.b.QMK" loses only its last extension, whatever its case,
    // giving "a.b.html". "/home/u.d/sheet" has its dot in the folder, so nothing is dropped.
    // ".qmk" is treated as a whole name, not as an extension. An empty path keeps the wildcard
    // "*.html".
    const std::pair<std::string, std::string> cases[] = {
        {"/home/u/見積り.qmk", "見積り.html"},
        {"/home/u/a.b.QMK", "a.b.html"},
        {"/home/u.d/sheet", "sheet.html"},
        {"/home/u/.qmk", ".qmk.html"},
        {"", "*.html"},
    };
    for (const auto& [sheetPath, proposed] : cases) {
        // No file is ever chosen, so each call only opens a dialog; the last request shows the
        // name proposed for this case.
        ExportPage(doc, platform, sheetPath);
        ASSERT_FALSE(platform.fileDialogs.empty());
        EXPECT_EQ(platform.fileDialogs.back().initialName, proposed) << sheetPath;
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(HtmlCommands, ExportReplacesAnExistingFileWhole) {
    const fs::path target = root / "page.html";
    // The old file is 100000 bytes, far longer than the page, so any tail left over by a rewrite
    // that did not truncate would make the content comparison fail.
    WriteFile(target, std::string(100000, 'x'));
    platform.SetNextFileName(target.string());

    ExportPage(doc, platform);

    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kSaved, Button::Ok}}));
    EXPECT_EQ(ReadFile(target), PageBytes(doc));
    // Exactly two entries, "tmp" and the page, so a temporary or backup file left beside the
    // target would fail this check.
    EXPECT_EQ(Snapshot(root).size(), 2u) << "only tmp and the page";
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(HtmlCommands, ExportAndPreviewWriteTheSamePageWithCrLf) {
    doc.withTax = true;
    const fs::path target = root / "page.html";
    platform.SetNextFileName(target.string());
    ExportPage(doc, platform);
    preview.Show(doc, platform);

    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kSaved, Button::Ok}}));
    EXPECT_EQ(preview.Path(), previewFile.string());
    EXPECT_EQ(platform.opened, std::vector<std::string>{previewFile.string()});
    const std::string page = ReadFile(target);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(ReadFile(previewFile), page);
    // The page must end in CR LF, and the loop checks that every LF follows a CR. The i > 0 test
    // keeps page[i - 1] in range if an LF were at offset 0.
    EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
    for (std::size_t i = page.find('\n'); i != std::string::npos; i = page.find('\n', i + 1)) {
        ASSERT_TRUE(i > 0 && page[i - 1] == '\r') << "bare line feed at " << i;
    }

    // Only the user can enter the folder or read the page.
    struct stat st {};
    ASSERT_EQ(::lstat(privateFolder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The folder must be exactly 0700. The file only needs no group or other bits, so 0600 and
    // 0400 both pass.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(previewFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

// Export and preview write the page the sheet asks for; the copy command always takes the block
// to embed, with the same CR LF bytes as an exported file.
TEST_F(HtmlCommands, ExportAndPreviewFollowTheSheetsStyleAndCopyTakesTheBlock) {
    const fs::path target = root / "page.html";
    // Each style maps to the page kind whose bytes both the export and the preview must produce.
    for (const auto& [style, kind] : {std::pair{PageStyle::classic, PageKind::classic},
                                      std::pair{PageStyle::modern, PageKind::modern}}) {
        SCOPED_TRACE(static_cast<int>(style));
        doc.pageStyle = style;
        platform.SetNextFileName(target.string());
        ExportPage(doc, platform);
        preview.Show(doc, platform);
        EXPECT_EQ(ReadFile(target), PageBytes(doc, kind));
        EXPECT_EQ(ReadFile(previewFile), PageBytes(doc, kind));

        // Whatever the style, CopyEmbedCode returns true and puts the embed kind on the clipboard.
        EXPECT_TRUE(CopyEmbedCode(doc, platform));
        EXPECT_EQ(platform.clipboard, PageBytes(doc, PageKind::embed));
    }
    // Without this check the loop could pass trivially, since identical classic and modern bytes
    // would make the style irrelevant.
    EXPECT_NE(PageBytes(doc, PageKind::modern), PageBytes(doc, PageKind::classic));
    // One kSaved per export; neither the preview nor the copy adds a message.
    EXPECT_EQ(platform.messages,
              (std::vector<FakePlatform::Message>{{kSaved, Button::Ok}, {kSaved, Button::Ok}}));
}

TEST_F(HtmlCommands, EveryPreviewRewritesTheSameFile) {
    doc.mailAddress = std::string(5000, 'm');  // a long first page, to see it fully replaced
    preview.Show(doc, platform);
    const std::string path = preview.Path();

    // A fresh sheet with a short address gives a much shorter page, so matching PageBytes below
    // proves the first page was cut off, not just overwritten at its start.
    doc = NewSheet();
    doc.mailAddress = "a@example.com";
    platform.tempFolder = (root / "elsewhere").string() + '/';  // the path is not looked up again
    fs::remove_all(privateFolder);  // swept by a cleaner meanwhile: made again
    preview.Show(doc, platform);

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(preview.Path(), path);
    // The same remembered path is opened twice, even though the private folder was removed and the
    // temporary folder changed between the two calls.
    EXPECT_EQ(platform.opened, (std::vector<std::string>{path, path}));
    EXPECT_EQ(ReadFile(path), PageBytes(doc));
}

// Without a browser the page is still there: the user is told where, in the message's own
// encoding, and the next preview tries the browser again.
TEST_F(HtmlCommands, APreviewWithoutABrowserSaysWhereThePageIs) {
    // The u8 literal is cast to char so the path holds UTF-8 bytes, whether u8 literals are char
    // or char8_t.
    const fs::path temp = root / reinterpret_cast<const char*>(u8"見積り");
    fs::create_directory(temp);
    platform.tempFolder = temp.string() + '/';
    platform.openFails = true;
    preview.Show(doc, platform);

    // The message is expected to contain the path's bytes unchanged, built from root and the
    // folder name written as a plain literal.
    const std::string file = "/qmaker-" + std::to_string(::geteuid()) + "/tmp_quol_mk.html";
    EXPECT_EQ(preview.Path(), temp.string() + file);
    EXPECT_EQ(ReadFile(preview.Path()), PageBytes(doc));
    EXPECT_EQ(platform.messages,
              (std::vector<FakePlatform::Message>{
                  {"ブラウザーを開けませんでした。ページは次の場所にあります：\n" + root.string() +
                       "/見積り" + file,
                   Button::Ok}}));

    // Only the browser's failure is reported. Once it works again, the same path is opened and no
    // second message appears.
    platform.openFails = false;
    preview.Show(doc, platform);
    EXPECT_EQ(platform.opened, (std::vector<std::string>{preview.Path(), preview.Path()}));
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(HtmlCommands, PreviewPrefersAPrivateRuntimeFolder) {
    const fs::path run = root / "run";
    fs::create_directory(run);
    // owner_all leaves the runtime folder at 0700, which the preview accepts as private.
    fs::permissions(run, fs::perms::owner_all);
    platform.runtimeFolder = run.string();  // also without the final slash

    preview.Show(doc, platform);

    // The file goes straight into the runtime folder, with no qmaker- subfolder, and nothing is
    // made under the temporary folder.
    EXPECT_EQ(preview.Path(), (run / "tmp_quol_mk.html").string());
    EXPECT_EQ(platform.opened, std::vector<std::string>{preview.Path()});
    EXPECT_FALSE(fs::exists(privateFolder));

    // A runtime folder that others can enter is passed over for the temporary folder.
    PagePreview other;
    // Adding group read and execute makes the folder 0750, which is enough for it to be passed
    // over.
    fs::permissions(run, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
    other.Show(doc, platform);
    EXPECT_EQ(other.Path(), previewFile.string());
}

TEST_F(HtmlCommands, TheEndOfThePreviewRemovesOnlyItsFile) {
    // The neighbour is written into the private folder after the preview made that folder.
    const fs::path neighbour = privateFolder / "kept.html";
    {
        PagePreview shown;
        shown.Show(doc, platform);
        ASSERT_TRUE(fs::exists(previewFile));
        WriteFile(neighbour, "x");
    }
    { const PagePreview unused; }
    // Ending the preview removes its own file but keeps the folder and any other file in it.
    EXPECT_FALSE(fs::exists(previewFile));
    EXPECT_TRUE(fs::exists(neighbour));
}

// One row of the failing-preview suite. needsRoot marks rows that give a folder to another user.
// failsForRoot is false where root's ability to write past file modes would let the write succeed.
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

// kPrivate is relative to root and names the same folder as the fixture's privateFolder.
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
    // victim holds a file that some rows point links at. Being under root, it is part of the
    // snapshot, so a write made through a link would show as a change.
    fs::create_directory(root / "victim");
    fs::permissions(root / "victim", fs::perms::owner_all);
    WriteFile(root / "victim" / "precious", "mine");
    // A good preview first makes the private folder and file and sets the remembered path, so
    // these rows test a later Show that reuses that path.
    if (c.previewFirst) {
        preview.Show(doc, platform);
        ASSERT_EQ(platform.opened.size(), 1u);
        platform.opened.clear();
    }
    c.setUp(root, platform);
    // The snapshot is taken after setUp, so the row's own changes are part of the baseline.
    const auto before = Snapshot(root);

    preview.Show(doc, platform);

    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kNoTempFile, Button::Ok}}));
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_EQ(Snapshot(root), before);
    // Rows with an earlier good preview keep the remembered path even though this Show failed; in
    // the other rows no path was ever set.
    if (c.pathKept) {
        EXPECT_EQ(preview.Path(), previewFile.string());
    } else {
        EXPECT_EQ(preview.Path(), "");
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
                           // Before any preview, the private folder's name is already taken by a
                           // link into victim; the preview must refuse rather than write into
                           // victim.
                           fs::create_directory_symlink(root / "victim", root / kPrivate);
                       },
                       false},
        PreviewFailure{"FolderReplacedByALinkAfterAPreview", true,
                       [](const fs::path& root, FakePlatform&) {
                           // After a good preview, the folder is swapped for a link, so the
                           // remembered path now leads into victim.
                           fs::remove_all(root / kPrivate);
                           fs::create_directory_symlink(root / "victim", root / kPrivate);
                       },
                       true},
        PreviewFailure{"FolderOpenToOthers", false,
                       [](const fs::path& root, FakePlatform&) {
                           fs::create_directory(root / kPrivate);
                           // Mode 0705 lets other users read and enter the folder.
                           fs::permissions(root / kPrivate, fs::perms::owner_all |
                                                                fs::perms::others_read |
                                                                fs::perms::others_exec);
                       },
                       false},
        PreviewFailure{"FolderOfAnotherUser", false,
                       [](const fs::path& root, FakePlatform&) {
                           fs::create_directory(root / kPrivate);
                           fs::permissions(root / kPrivate, fs::perms::owner_all);
                           // chown to another id needs root, hence needsRoot. A failing ASSERT
                           // here returns only from the lambda, not from the test.
                           ASSERT_EQ(::chown((root / kPrivate).c_str(), 12345, 12345), 0);
                       },
                       false, true},
        PreviewFailure{"FileIsALinkToAVictim", true,
                       [](const fs::path& root, FakePlatform&) {
                           const fs::path file = root / kPrivate / "tmp_quol_mk.html";
                           fs::remove(file);
                           // The preview file is replaced by a link to precious; a write that
                           // followed it would change "mine".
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
                           // Root writes regardless of mode bits, so this row is marked as not
                           // failing for root and is skipped there.
                           fs::permissions(root / kPrivate / "tmp_quol_mk.html",
                                           fs::perms::owner_read);
                       },
                       true, false, false}),
    [](const testing::TestParamInfo<PreviewFailure>& info) { return info.param.what; });

// Who writes in the target tests: the tests' own user, or "nobody" when the tests run as root,
// so that file permissions apply as they do for users. As root the writer also belongs to a
// second group, to show a replaced file keeping a group that is not the writer's first.
struct Writer {
    uid_t uid;
    gid_t gid;
    gid_t otherGroup;  // equal to gid when there is none
};

// Owner id for files and links that belong to neither the test's user nor the writer; no matching
// account is needed.
constexpr uid_t kAnotherUser = 12345;

Writer TheWriter() {
    if (::geteuid() == 0) {
        // As root the writer takes fixed ids, with 12346 as a second group; otherwise it is the
        // current effective user, with no second group.
        return {65534, 65534, 12346};
    }
    return {::geteuid(), ::getegid(), ::getegid()};
}

// Runs act as the writer in a child process and returns what it reports. The child has a
// deadline, so a write that blocks fails the test instead of hanging it.
std::string RunAsWriter(const Writer& writer, const std::function<std::string()>& act) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        ::alarm(20);
        if (::geteuid() == 0) {
            const gid_t groups[] = {writer.gid, writer.otherGroup};
            // Supplementary groups and the gid are set before the uid, because after setuid the
            // process no longer has the privilege to change them. Exit code 3 reports that the
            // drop failed.
            if (::setgroups(2, groups) != 0 || ::setgid(writer.gid) != 0 ||
                ::setuid(writer.uid) != 0) {
                ::_exit(3);
            }
        }
        // act runs in the child, so its effects on platform and doc stay there; only the returned
        // text comes back, through the pipe.
        const std::string report = act();
        const bool sent = ::write(pipeFds[1], report.data(), report.size()) ==
                          static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the writer failed or ran out of time, status " << status;
    return report;
}

// A scene for one row: the folders and files around the target, made as the test's user and
// handed to the writer where the row says so. Returns the path the command is given.
using Scene = std::function<fs::path(const fs::path& root, const Writer&)>;

// lchown changes the link itself, not its target. A failed ASSERT returns only from Own.
void Own(const fs::path& path, uid_t uid, gid_t gid) {
    ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
}

// The writer's folder (site) and a folder of the writer's elsewhere (real) with a page in it.
void Folders(const fs::path& root, const Writer& w) {
    // site and real both belong to the writer; real/page.html holds known old text.
    for (const char* name : {"site", "real"}) {
        fs::create_directory(root / name);
        Own(root / name, w.uid, w.gid);
    }
    WriteFile(root / "real" / "page.html", "old real page");
    Own(root / "real" / "page.html", w.uid, w.gid);
    // With mode 0640, a file that is replaced in place must keep that mode in the expected
    // snapshot.
    fs::permissions(root / "real" / "page.html", static_cast<fs::perms>(0640));
}

fs::path Link(const fs::path& at, const fs::path& to, uid_t owner, gid_t group) {
    fs::create_symlink(to, at);
    Own(at, owner, group);
    return at;
}

struct TargetCase {
    const char* what;
    Scene scene;
    std::string written;     // the file under root that holds the new text; empty: refused
    bool needsRoot = false;  // another user, or a group beside the writer's own
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.what;
}

class TargetOfAWrite : public testing::TestWithParam<TargetCase> {};

// Every row goes through both ways of writing a file: the page export and the save of a sheet.
TEST_P(TargetOfAWrite, IsReplacedOnlyWhereTheUserMayWriteIt) {
    const TargetCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give files to another user and drop to an unprivileged one";
    }
    const Writer writer = TheWriter();
    // As root, every ancestor of the test folders must let others traverse it; otherwise the
    // dropped writer could not reach the scene.
    if (::geteuid() == 0) {
        TestFolder probe;
        for (fs::path p = probe.Root().parent_path(); p != p.root_path(); p = p.parent_path()) {
            if ((fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none) {
                GTEST_SKIP() << p << " is closed to other users, so the unprivileged writer "
                             << "cannot reach the test folders (set TEST_TMPDIR)";
            }
        }
    }
    // umask can only be read by setting it, so it is set to 0 and then restored. The value gives
    // the mode of a newly created file.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    for (const bool exporting : {true, false}) {
        SCOPED_TRACE(exporting ? "export" : "save");
        TestFolder folder;
        const fs::path& root = folder.Root();
        // 0755 lets the writer enter root but not create entries in it directly.
        fs::permissions(root, static_cast<fs::perms>(0755));
        FakePlatform platform;
        Sheet doc;
        doc.lineCount = 1;
        doc.lines[0].name = "サイズ";
        // The scene is built in the parent, as the test's user, before the fork.
        const fs::path target = c.scene(root, writer);
        const auto before = Snapshot(root);

        const std::string report = RunAsWriter(writer, [&] {
            if (exporting) {
                platform.SetNextFileName(target.string());
                ExportPage(doc, platform);
            } else {
                // SaveSheet returns an empty string on success and a message otherwise. The
                // message is put through the platform so both ways report the same way.
                if (const std::string message = SaveSheet(target.string(), doc); !message.empty()) {
                    platform.MessageBox(message, Button::Ok, Icon::None);
                }
            }
            std::string texts;
            for (const auto& m : platform.messages) {
                texts += m.text + '\n';
            }
            return texts;
        });

        const std::string text = exporting ? PageBytes(doc) : WriteQmk(doc);
        std::string expectedReport;
        if (exporting) {
            // Export always shows one message. Save shows one only on refusal, quoting the target
            // path as it was given, not the resolved one.
            expectedReport = (!c.written.empty() ? kSaved : kCannotWrite) + '\n';
        } else if (c.written.empty()) {
            expectedReport = "ファイル「" + target.string() + "」に保存できません。\n";
        }
        EXPECT_EQ(report, expectedReport);
        auto expected = before;
        if (!c.written.empty()) {
            const std::string written = (root / c.written).string();
            auto entry = expected.find(written);
            // A newly created file must have mode 0666 minus the umask and be owned by the
            // writer's uid and primary gid; for example, umask 022 gives 0644, recorded as "420".
            if (entry == expected.end()) {
                expected[written] = std::to_string(0666 & ~mask) + ' ' +
                                    std::to_string(writer.uid) + ':' + std::to_string(writer.gid) +
                                    " file " + text;
            } else {
                // For an existing file only the text after " file " changes, so mode, owner and
                // group, including a second group, must stay as they were.
                entry->second.replace(entry->second.find(" file ") + 6, std::string::npos, text);
            }
        }
        EXPECT_EQ(Snapshot(root), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HtmlCommands, TargetOfAWrite,
    testing::Values(
        TargetCase{"OwnReadOnlyFile",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       // The writer owns the file, but its read-only mode must still refuse the
                       // write.
                       fs::permissions(root / "real" / "page.html", fs::perms::owner_read);
                       return root / "real" / "page.html";
                   },
                   ""},
        TargetCase{"AnotherUsersFileInTheUsersFolder",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       WriteFile(root / "site" / "page.html", "theirs");
                       // The folder is the writer's, but the file belongs to another user, so the
                       // write must be refused.
                       Own(root / "site" / "page.html", kAnotherUser, kAnotherUser);
                       return root / "site" / "page.html";
                   },
                   "", true},
        TargetCase{"FileOfTheUsersSecondGroupKeepsGroupAndMode",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       // The file belongs to the writer's second group; it is replaced but keeps
                       // that group and 0640.
                       Own(root / "real" / "page.html", w.uid, w.otherGroup);
                       return root / "real" / "page.html";
                   },
                   "real/page.html", true},
        TargetCase{"ChainOfTheUsersLinksToTheUsersFile",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       // The relative target "page.html" resolves inside real, so the chain runs
                       // site/page.html, then real/hop, then real/page.html, and only that last
                       // file is written.
                       Link(root / "real" / "hop", "page.html", w.uid, w.gid);
                       return Link(root / "site" / "page.html", root / "real" / "hop", w.uid,
                                   w.gid);
                   },
                   "real/page.html"},
        TargetCase{"LinkOfRoot",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       // A link owned by root in the writer's folder is followed.
                       return Link(root / "site" / "page.html", "../real/page.html", 0, 0);
                   },
                   "real/page.html", true},
        TargetCase{"LinkOfAnotherUserInASharedStickyFolder",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       fs::create_directory(root / "shared");
                       // 01777 makes shared writable by everyone, with the sticky bit set.
                       fs::permissions(root / "shared", static_cast<fs::perms>(01777));
                       return Link(root / "shared" / "page.html", "../real/page.html", kAnotherUser,
                                   kAnotherUser);
                   },
                   "", true},
        TargetCase{"LinkOfAnotherUserInTheUsersFolder",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       // Even in the writer's own folder, a link owned by another user must not be
                       // followed.
                       return Link(root / "site" / "page.html", "../real/page.html", kAnotherUser,
                                   kAnotherUser);
                   },
                   "", true},
        TargetCase{"LinkToAReadOnlyFile",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       fs::permissions(root / "real" / "page.html", fs::perms::owner_read);
                       return Link(root / "site" / "page.html", "../real/page.html", w.uid, w.gid);
                   },
                   ""},
        TargetCase{"DanglingLinkIntoTheUsersFolder",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       // The dangling link is followed, and the page is created at its target with
                       // a new file's mode and owner.
                       return Link(root / "site" / "page.html", "../real/new.html", w.uid, w.gid);
                   },
                   "real/new.html"},
        TargetCase{"DanglingLinkIntoAFolderTheUserCannotWrite",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       fs::create_directory(root / "closed");
                       // 0555 keeps the writer from creating the link's target, so the write is
                       // refused.
                       fs::permissions(root / "closed", static_cast<fs::perms>(0555));
                       return Link(root / "site" / "page.html", "../closed/new.html", w.uid, w.gid);
                   },
                   ""},
        TargetCase{"FifoInTheTargetsPlace",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       fs::path fifo = root / "site" / "page.html";
                       // A FIFO must be refused without blocking; a blocked writer would hit the
                       // child's deadline.
                       EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
                       Own(fifo, w.uid, w.gid);
                       return fifo;
                   },
                   ""},
        TargetCase{"LinkToItself",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       // Resolving this link loops on itself, so the write is refused.
                       return Link(root / "site" / "page.html", "page.html", w.uid, w.gid);
                   },
                   ""},
        TargetCase{"NameOfTheLongestLength",
                   [](const fs::path& root, const Writer& w) {
                       Folders(root, w);
                       // A 255-byte name, the longest most Linux filesystems allow, leaves no room
                       // for a longer name in the folder; the file must still be replaced.
                       fs::path target = root / "site" / std::string(255, 'p');
                       WriteFile(target, "old");
                       Own(target, w.uid, w.gid);
                       return target;
                   },
                   "site/" + std::string(255, 'p')}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.what; });

TEST_F(HtmlCommands, AFailedWriteIsReportedAndKeepsTheOldFiles) {
    const fs::path target = root / "page.html";
    WriteFile(target, "old page");
    // This first preview runs before the limit, so the preview file already exists and holds a
    // full page.
    preview.Show(doc, platform);
    ASSERT_EQ(platform.opened.size(), 1u);
    const std::string oldPreview = ReadFile(previewFile);
    platform.opened.clear();
    platform.SetNextFileName(target.string());
    const auto before = Snapshot(root);
    {
        const FileSizeLimit limit(256);  // the page is larger: its writes fail
        ExportPage(doc, platform);
        preview.Show(doc, platform);
    }
    // Messages come in call order: the export's failure, then the preview's.
    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kCannotWrite, Button::Ok},
                                                                     {kNoTempFile, Button::Ok}}));
    EXPECT_TRUE(platform.opened.empty());
    // The failed export left the target's old text intact rather than a truncated or partial page.
    EXPECT_EQ(ReadFile(target), "old page");
    auto after = Snapshot(root);
    after.erase(previewFile.string());  // the preview file is rewritten in place
    auto expected = before;
    expected.erase(previewFile.string());
    EXPECT_EQ(after, expected);
}

TEST_F(HtmlCommands, ExportToAFolderThatCannotBeMadeFails) {
    // A regular file stands where the page's parent folder would be, so that folder cannot be made
    // and the export must fail with nothing changed.
    WriteFile(root / "file", "x");
    platform.SetNextFileName((root / "file" / "page.html").string());
    const auto before = Snapshot(root);

    ExportPage(doc, platform);

    EXPECT_EQ(platform.messages, (std::vector<FakePlatform::Message>{{kCannotWrite, Button::Ok}}));
    EXPECT_EQ(Snapshot(root), before);
}

}  // namespace
