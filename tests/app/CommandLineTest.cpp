// Runs the built program the way a script would: no window, messages on stderr in UTF-8.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "FakePlatform.h"
#include "TestFiles.h"
#include "document/QuoletDoc.h"
#include "page/PageOutput.h"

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

class CommandLine : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return m_folder.Path(name); }

    // Runs qmaker with the arguments (quoted for the shell), without any display.
    Outcome Qmaker(const std::vector<std::string>& args) const {
        std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" QMAKER_BINARY "'";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " >'" + Path("stdout") + "' 2>'" + Path("stderr") + "' </dev/null";
        const int status = std::system(command.c_str());
        Outcome run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Path("stdout")),
                    ReadFile(Path("stderr"))};
        fs::remove(Path("stdout"));
        fs::remove(Path("stderr"));
        return run;
    }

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
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;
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
         Utf8(u8"qmaker: ファイル「") + Path("missing.qmk") + Utf8(u8"」を開けません。\n")},
        {"output folder missing",
         {"--export", Path("no/out.qmk"), kExample},
         Utf8(u8"qmaker: ファイル「") + Path("no/out.qmk") + Utf8(u8"」に保存できません。\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(Path("out.qmk")) << "untouched";
        const Outcome run = Qmaker(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(Path("out.qmk")), "untouched");
        EXPECT_FALSE(fs::exists(Path("no")));
    }
}

TEST_F(CommandLine, WrongCallsPrintTheUsageLine) {
    const std::vector<std::vector<std::string>> calls = {
        {"--export"},
        {"--export", Path("out.qmk")},
        {"--export=", kExample},
        {"--export", Path("out.txt"), kExample},
        {"--export", Path("out.qmk"), kExample, kExample},
        {"--export", Path("a.qmk"), "--export", Path("out.qmk"), kExample},
        {"--frobnicate", kExample},
        {"--print"},
        {"--print", "--export", Path("out.qmk"), kExample},
        // The page style belongs to a page export only.
        {"--style=modern", "--export", Path("out.qmk"), kExample},
        {"--style=fancy", "--export", Path("out.html"), kExample},
        {"--style=", "--export", Path("out.html"), kExample},
        {"--export", Path("out.html"), kExample, "--style"},
        {"--style=modern", "--style=classic", "--export", Path("out.html"), kExample},
        {"--style=modern", kExample},
    };
    for (const auto& args : calls) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = Qmaker(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(kUsage), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(m_folder.Root()));
    }
}

// Without --export the window starts; where there is no display that is said plainly instead of
// the toolkit aborting.
TEST_F(CommandLine, TheWindowWithoutADisplaySaysSo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {kExample}, {"--print", kExample}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = Qmaker(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("--export"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(m_folder.Root()));
    }
}

TEST_F(CommandLine, ExportWritesTheEstimatePage) {
    FakePlatform platform;
    CQuoletDoc doc(platform);
    ASSERT_TRUE(doc.OnOpenDocument(kExample));
    ASSERT_TRUE(WritePageFile(Path("expected.html"), doc));
    const std::string expected = ReadFile(Path("expected.html"));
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
        FakePlatform platform;
        CQuoletDoc doc(platform);
        EXPECT_TRUE(doc.OnOpenDocument(sheet));
        EXPECT_TRUE(WritePageFile(Path("expected.html"), doc, kind));
        return ReadFile(Path("expected.html"));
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

TEST_F(CommandLine, HelpAndVersion) {
    const Outcome help = Qmaker({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.substr(0, kUsage.size()), kUsage);
    EXPECT_NE(help.out.find("--style=classic|modern|embed"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const Outcome version = Qmaker({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "qmaker 1.0.2\n");
}

}  // namespace
