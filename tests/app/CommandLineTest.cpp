// Runs the built program the way a script would: no window, messages on stderr in UTF-8.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <tuple>
#include <utility>

#include "FakePlatform.h"
#include "TestFiles.h"
#include "document/SheetFile.h"
#include "page/ModernPage.h"
#include "page/Page.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(std::u8string_view text) {
    return {text.begin(), text.end()};
}

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

class CommandLine : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return m_folder.Path(name); }

    // Runs qmaker with the arguments, without any display unless the environment names one,
    // under the file-size limit given. A run that does not end within its deadline is killed and
    // shows as exit code 128 + SIGALRM.
    Outcome Qmaker(const std::vector<std::string>& args, const Environment& environment = {},
                   rlim_t fileSizeLimit = RLIM_INFINITY) const {
        const std::string out = Path("stdout");
        const std::string err = Path("stderr");
        const pid_t child = ::fork();
        if (child == 0) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
                ::unsetenv(name);
            }
            for (const auto& [name, value] : environment) {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
            const int in = ::open("/dev/null", O_RDONLY);
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || outFd < 0 || errFd < 0 || ::dup2(in, 0) < 0 || ::dup2(outFd, 1) < 0 ||
                ::dup2(errFd, 2) < 0) {
                ::_exit(120);
            }
            const rlimit limit{fileSizeLimit, RLIM_INFINITY};
            if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                ::_exit(121);
            }
            std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts a program
            ::alarm(60);                    // outlives the exec
            std::vector<char*> argv{const_cast<char*>(QMAKER_BINARY)};
            for (const std::string& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(QMAKER_BINARY, argv.data());
            ::_exit(122);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        Outcome run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(out),
                    ReadFile(err)};
        fs::remove(out);
        fs::remove(err);
        return run;
    }

    std::vector<std::string> Names() const { return NamesIn(m_folder.Root()); }

    TestFolder m_folder;
};

const std::string kExample = std::string(QMAKER_FIXTURES) + "/example.qmk";
const std::string kUsage = Utf8(u8"使い方: qmaker --export 出力ファイル 見積りファイル\n");

TEST_F(CommandLine, ExportRewritesAnEstimateFile) {
    const Outcome run = Qmaker({"--export", Path("out.qmk"), kExample});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(Path("out.qmk")), ReadFile(kExample));

    // A hand-edited file comes out clean, and the equals form works alike.
    const std::string handEdited = std::string(QMAKER_FIXTURES) + "/hand_edited.qmk";
    EXPECT_EQ(Qmaker({"--export=" + Path("CLEAN.QMK"), handEdited}).exitCode, 0);
    EXPECT_EQ(Qmaker({"--export", Path("again.qmk"), Path("CLEAN.QMK")}).exitCode, 0);
    const std::string clean = ReadFile(Path("CLEAN.QMK"));
    EXPECT_NE(clean.find("\r\nmailaddr,order@example.com\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(Path("again.qmk")), clean);
}

TEST_F(CommandLine, FailedExportSaysWhyAndWritesNothing) {
    std::ofstream(Path("broken.qmk")) << "<quoletkun maker data format v1.0>\r\nThe number";
    std::ofstream(Path("page.qmk")) << "<html>\r\n";
    ASSERT_EQ(::mkfifo(Path("fifo.qmk").c_str(), 0600), 0);
    const std::string cannotOpen = Utf8(u8"」を開けません。\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };
    const Case cases[] = {
        {"broken file",
         {"--export", Path("out.qmk"), Path("broken.qmk")},
         Utf8(u8"qmaker: ファイルが壊れています\n")},
        {"not an estimate",
         {"--export", Path("out.qmk"), Path("page.qmk")},
         Utf8(u8"qmaker: クオレットくんメーカーのファイルではありません\n")},
        {"missing file",
         {"--export", Path("out.qmk"), Path("missing.qmk")},
         Utf8(u8"qmaker: ファイル「") + Path("missing.qmk") + cannotOpen},
        {"a fifo to read",  // would wait for a writer forever
         {"--export", Path("out.qmk"), Path("fifo.qmk")},
         Utf8(u8"qmaker: ファイル「") + Path("fifo.qmk") + cannotOpen},
        {"a fifo to read for the page",
         {"--export", Path("page.html"), Path("fifo.qmk")},
         Utf8(u8"qmaker: ファイル「") + Path("fifo.qmk") + cannotOpen},
        {"a device to read",
         {"--export", Path("out.qmk"), "/dev/zero"},
         Utf8(u8"qmaker: ファイル「/dev/zero") + cannotOpen},
        {"output folder missing",
         {"--export", Path("no/out.qmk"), kExample},
         Utf8(u8"qmaker: ファイル「") + Path("no/out.qmk") + Utf8(u8"」に保存できません。\n")},
        // A file-size limit must fail the write, not kill the program beside its temporary file.
        {"file-size limit on the estimate",
         {"--export", Path("out.qmk"), kExample},
         Utf8(u8"qmaker: ファイル「") + Path("out.qmk") + Utf8(u8"」に保存できません。\n"),
         256},
        {"file-size limit on the page",
         {"--export", Path("page.html"), kExample},
         Utf8(u8"qmaker: htmlファイルを書き込みできません\n"),
         256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(Path("out.qmk")) << "untouched";
        std::ofstream(Path("page.html")) << "untouched";
        const Outcome run = Qmaker(c.args, {}, c.fileSizeLimit);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(Path("out.qmk")), "untouched");
        EXPECT_EQ(ReadFile(Path("page.html")), "untouched");
        EXPECT_EQ(Names(), (std::vector<std::string>{"broken.qmk", "fifo.qmk", "out.qmk",
                                                     "page.html", "page.qmk"}));
    }
}

TEST_F(CommandLine, WrongCallsPrintTheUsageLine) {
    struct Case {
        std::vector<std::string> args;
        const char8_t* says;  // the first thing wrong with the call
    };
    const std::string out = Path("out.html");
    const Case cases[] = {
        {{"--export"}, u8"--export に出力ファイルを指定してください"},
        {{"--export", Path("out.qmk")}, u8"書き出す見積りファイルを指定してください"},
        {{"--export=", kExample}, u8"--export に出力ファイルを指定してください"},
        {{"--export", Path("out.txt"), kExample}, u8"出力ファイルの名前は .qmk, .html, .htm"},
        {{"--export", Path("out.qmk"), kExample, kExample}, u8"見積りファイルは一つだけ"},
        {{"--export", Path("a.qmk"), "--export", Path("out.qmk"), kExample},
         u8"--export は一度だけ指定してください"},
        {{"--frobnicate", kExample}, u8"不明なオプションです: --frobnicate"},
        {{"--frobnicate", "--help"}, u8"不明なオプションです: --frobnicate"},
        {{"--print"}, u8"印刷する見積りファイルを指定してください"},
        {{"--print", "--export", Path("out.qmk"), kExample},
         u8"--print と --export は一緒に指定できません"},
        // The page style belongs to a page export only.
        {{"--style=modern", "--export", Path("out.qmk"), kExample},
         u8"--style は .html, .htm に書き出すときだけ指定できます"},
        {{"--style=fancy", "--export", out, kExample},
         u8"--style に classic, modern, embed, files"},
        {{"--style=", "--export", out, kExample}, u8"--style に classic, modern, embed, files"},
        {{"--export", out, kExample, "--style"}, u8"--style に classic, modern, embed, files"},
        {{"--style=files", "--export", Path("out.qmk"), kExample},
         u8"--style は .html, .htm に書き出すときだけ指定できます"},
        // Files named ".js" and ".css" would hide beside a page with no name.
        {{"--style=files", "--export", Path(".html"), kExample},
         u8"--style=files の出力ファイルには名前を付けてください"},
        {{"--style=modern", "--style=classic", "--export", out, kExample},
         u8"--style は一度だけ指定してください"},
        {{"--style=modern", kExample}, u8"--style は --export と一緒に指定してください"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome run = Qmaker(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("qmaker: " + Utf8(c.says)), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(kUsage), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(m_folder.Root()));
    }
}

// A display number that nothing listens on, neither as a socket file nor as an abstract one.
std::string UnusedDisplay() {
    const std::string sockets = ReadFile("/proc/net/unix");
    for (int number = 7071;; ++number) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!fs::exists(name) && sockets.find(name + '\n') == std::string::npos) {
            return ':' + std::to_string(number);
        }
    }
}

// Without --export the window starts; where there is no display, or the display named cannot be
// reached, that is said plainly instead of the toolkit aborting.
TEST_F(CommandLine, TheWindowWithoutADisplaySaysSo) {
    const std::string unreachable = UnusedDisplay();
    struct Case {
        const char* what;
        Environment environment;
        std::string named;  // what the message names
    };
    const Case cases[] = {
        {"no display", {}, "DISPLAY"},
        {"a display nothing listens on", {{"DISPLAY", unreachable}}, "DISPLAY=" + unreachable},
        {"X chosen by name",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", unreachable}},
         "DISPLAY=" + unreachable},
    };
    for (const Case& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{}, {kExample}, {"--print", kExample}}) {
            SCOPED_TRACE(std::string(c.what) + ' ' + testing::PrintToString(args));
            const Outcome run = Qmaker(args, c.environment);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err.substr(0, 8), "qmaker: ") << run.err;
            EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("--export"), std::string::npos) << run.err;
            EXPECT_TRUE(fs::is_empty(m_folder.Root()));
        }
    }
}

TEST_F(CommandLine, ExportWritesTheEstimatePage) {
    const SheetLoad load = LoadSheet(kExample, Sheet{});
    ASSERT_EQ(load.status, SheetLoad::Status::loaded);
    const std::string expected = PageBytes(load.sheet);
    ASSERT_EQ(expected.substr(0, 8), "<html>\r\n");

    for (const char* name : {"page.html", "page.HTM"}) {
        SCOPED_TRACE(name);
        std::ofstream(Path(name)) << std::string(100000, 'x');
        const Outcome run = Qmaker({"--export", Path(name), kExample});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(Path(name)), expected);
    }
}

// The page follows the sheet's style unless --style names another for this export; the sheet
// itself is not changed by it.
TEST_F(CommandLine, StyleChoosesThePageForOneExport) {
    std::string modernSheet = ReadFile(kExample);
    const std::size_t at = modernSheet.find("reserve_1,0\r\n");
    ASSERT_NE(at, std::string::npos);
    modernSheet.replace(at, 11, "reserve_1,1");
    std::ofstream(Path("modern.qmk"), std::ios::binary) << modernSheet;

    const auto expected = [&](const std::string& sheet, PageKind kind) {
        const SheetLoad load = LoadSheet(sheet, Sheet{});
        EXPECT_EQ(load.status, SheetLoad::Status::loaded);
        return PageBytes(load.sheet, kind);
    };
    struct Case {
        std::vector<std::string> options;
        std::string sheet;
        PageKind kind;
    };
    const Case cases[] = {
        {{}, Path("modern.qmk"), PageKind::modern},
        {{"--style=modern"}, kExample, PageKind::modern},
        {{"--style", "embed"}, kExample, PageKind::embed},
        {{"--style=classic"}, Path("modern.qmk"), PageKind::classic},
        {{"--style=embed"}, Path("modern.qmk"), PageKind::embed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options) + " " + c.sheet);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--export", Path("page.html"), c.sheet});
        fs::remove(Path("page.html"));
        const Outcome run = Qmaker(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadFile(Path("page.html")), expected(c.sheet, c.kind));
    }
    EXPECT_NE(expected(kExample, PageKind::classic), expected(kExample, PageKind::modern));
    EXPECT_EQ(ReadFile(Path("modern.qmk")), modernSheet);
}

// The classic page cannot express price rules: a sheet with them gets the modern page, and
// asking for the classic one writes nothing.
TEST_F(CommandLine, ASheetWithRulesHasNoClassicPage) {
    SheetLoad load = LoadSheet(kExample, Sheet{});
    ASSERT_EQ(load.status, SheetLoad::Status::loaded);
    Sheet sheet = load.sheet;
    sheet.minimumCharge = 3000;
    ASSERT_EQ(SaveSheet(Path("rules.qmk"), sheet), "");

    const Outcome refused =
        Qmaker({"--style=classic", "--export", Path("page.html"), Path("rules.qmk")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              Utf8(u8"qmaker: このシートには料金ルールがあるため、従来のページは作れません\n"));
    EXPECT_FALSE(fs::exists(Path("page.html")));

    const Outcome run = Qmaker({"--export", Path("page.html"), Path("rules.qmk")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(Path("page.html")), PageBytes(sheet, PageKind::modern));
}

TEST_F(CommandLine, FailedPageExportSaysSoAndLeavesTheTarget) {
    std::ofstream(Path("broken.qmk")) << "<quoletkun maker data format v1.0>\r\nThe number";
    std::ofstream(Path("page.html")) << "untouched";

    const Outcome unread = Qmaker({"--export", Path("page.html"), Path("broken.qmk")});
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_EQ(unread.err, Utf8(u8"qmaker: ファイルが壊れています\n"));
    EXPECT_EQ(ReadFile(Path("page.html")), "untouched");

    const Outcome unwritten = Qmaker({"--export", Path("no/page.html"), kExample});
    EXPECT_EQ(unwritten.exitCode, 1);
    EXPECT_EQ(unwritten.err, Utf8(u8"qmaker: htmlファイルを書き込みできません\n"));
    EXPECT_EQ(unwritten.out, "");
    EXPECT_FALSE(fs::exists(Path("no")));
}

// For a site that allows only its own files: the modern page, its script and its style as three
// files, replaced together; the page names the other two by their relative URLs.
TEST_F(CommandLine, StyleFilesWritesThePageWithItsScriptAndStyleBeside) {
    const SheetLoad load = LoadSheet(kExample, Sheet{});
    ASSERT_EQ(load.status, SheetLoad::Status::loaded);
    // File names are the terminal's UTF-8; the page's URLs name their bytes.
    for (const auto& [name, stem, url] :
         {std::tuple{Utf8(u8"quote.html"), Utf8(u8"quote"), "quote"},
          {Utf8(u8"my quote.HTM"), Utf8(u8"my quote"), "my%20quote"},
          {Utf8(u8"見積.html"), Utf8(u8"見積"), "%E8%A6%8B%E7%A9%8D"}}) {
        SCOPED_TRACE(name);
        std::ofstream(Path(stem + std::string(".js"))) << "old";
        const Outcome run = Qmaker({"--style=files", "--export", Path(name), kExample});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        const PageFilesBytes expected = PageWithFilesBytes(load.sheet, stem);
        EXPECT_EQ(ReadFile(Path(name)), expected.html);
        EXPECT_EQ(ReadFile(Path(stem + std::string(".js"))), expected.script);
        EXPECT_EQ(ReadFile(Path(stem + std::string(".css"))), expected.style);
        EXPECT_NE(expected.html.find("<script src=\"" + std::string(url) + ".js\"></script>"),
                  std::string::npos);
        EXPECT_NE(
            expected.html.find("<link rel=\"stylesheet\" href=\"" + std::string(url) + ".css\">"),
            std::string::npos);
    }
    EXPECT_EQ(Names().size(), 9u);
}

// A set that cannot be written whole leaves every file as it was, and no temporary file.
TEST_F(CommandLine, StyleFilesWritesAllThreeOrNone) {
    for (const char* blocked : {"page.js", "page.css", "page.html"}) {
        SCOPED_TRACE(blocked);
        for (const char* name : {"page.js", "page.css", "page.html"}) {
            fs::remove_all(Path(name));
            std::ofstream(Path(name)) << "untouched";
        }
        // A folder in one file's place is no file to replace.
        fs::remove(Path(blocked));
        fs::create_directory(Path(blocked));
        const Outcome run = Qmaker({"--style=files", "--export", Path("page.html"), kExample});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, Utf8(u8"qmaker: htmlファイルを書き込みできません\n"));
        for (const char* name : {"page.js", "page.css", "page.html"}) {
            if (std::string_view(name) != blocked) {
                EXPECT_EQ(ReadFile(Path(name)), "untouched") << name;
            }
        }
        EXPECT_EQ(Names(), (std::vector<std::string>{"page.css", "page.html", "page.js"}));
    }
    // And a file-size limit that the style passes and the script does not.
    fs::remove_all(Path("page.js"));
    fs::remove_all(Path("page.css"));
    fs::remove_all(Path("page.html"));
    const PageFilesBytes sizes = PageWithFilesBytes(LoadSheet(kExample, Sheet{}).sheet, "page");
    ASSERT_LT(sizes.style.size(), 4000u);
    ASSERT_GT(sizes.script.size(), 4000u);
    const Outcome limited =
        Qmaker({"--style=files", "--export", Path("page.html"), kExample}, {}, 4000);
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_TRUE(fs::is_empty(m_folder.Root()));
}

// The hash sources a host page's policy lists: one line for scripts (a page's two and a block's
// two), one for styles, and the sources are those of the texts the pages carry (which the page
// tests check).
TEST_F(CommandLine, CspPrintsTheHashSources) {
    const Outcome run = Qmaker({"--csp"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, CspSources());
    const std::regex form(
        "script-src( 'sha256-[A-Za-z0-9+/]{43}='){4}\n"
        "style-src( 'sha256-[A-Za-z0-9+/]{43}='){2}\n");
    EXPECT_TRUE(std::regex_match(run.out, form)) << run.out;

    // The manual beside the program lists the same sources, in its own CR LF lines.
    const std::string manual = ReadFile(fs::path(QMAKER_BINARY).parent_path() / "man.html");
    std::string listed = CspSources();
    for (std::size_t at = 0; (at = listed.find('\n', at)) != std::string::npos; at += 2) {
        listed.insert(at, "\r");
    }
    EXPECT_NE(manual.find("<pre>\r\n" + listed + "</pre>"), std::string::npos);
}

TEST_F(CommandLine, HelpAndVersion) {
    const Outcome help = Qmaker({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.substr(0, kUsage.size()), kUsage);
    EXPECT_NE(help.out.find("--style=classic|modern|embed|files"), std::string::npos);
    // The price rules' worked example, converted like every other line.
    EXPECT_NE(help.out.find(Utf8(u8"まとめ割引 320円引きで 6,080円 (最低料金以上)、消費税 608円、"
                                 u8"合計 6,688円\n")),
              std::string::npos)
        << help.out;
    EXPECT_EQ(help.err, "");

    const Outcome version = Qmaker({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "qmaker 1.0.2\n");
}

}  // namespace
