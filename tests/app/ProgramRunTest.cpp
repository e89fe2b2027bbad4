// The window's run of the real program watched from outside, as a desktop or a script sees it:
// how it ends and what it leaves behind. The program is driven from inside (DrivenProgram.cpp)
// on the offscreen platform, in a home of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Utf8(std::u8string_view text) {
    return {text.begin(), text.end()};
}

const std::string kExample = std::string(QMAKER_FIXTURES) + "/example.qmk";

class ProgramRun : public testing::Test {
  protected:
    ProgramRun()
        : m_home(m_folder.Path("home")),
          m_runtime(m_folder.Path("runtime")),
          m_sheets(m_folder.Path("sheets")),
          m_bin(m_folder.Path("bin")) {
        for (const fs::path& made : {m_home, m_runtime, m_sheets, m_bin}) {
            fs::create_directory(made);
        }
        ::chmod(m_runtime.c_str(), 0700);
        // The browser the preview opens in answers at once.
        WriteFile(m_bin / "xdg-open", "#!/bin/sh\nexit 0\n");
        ::chmod((m_bin / "xdg-open").c_str(), 0755);
    }

    // Starts the program driven so, with the arguments; its output goes to files.
    pid_t Start(const char* drive, const std::vector<std::string>& args) const {
        const pid_t child = ::fork();
        if (child != 0) {
            return child;
        }
        ::setenv("QMAKER_TEST_DRIVE", drive, 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("HOME", m_home.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_home / "data").c_str(), 1);
        ::setenv("TMPDIR", m_home.c_str(), 1);
        ::setenv("PATH", (m_bin.string() + ":/usr/bin:/bin").c_str(), 1);
        // No print server: the printer of the run is not there.
        ::setenv("CUPS_SERVER", (m_home / "no-cups").c_str(), 1);
        if (!std::freopen(m_folder.Path("stdout").c_str(), "w", stdout) ||
            !std::freopen(m_folder.Path("stderr").c_str(), "w", stderr)) {
            ::_exit(121);
        }
        ::alarm(60);  // outlives the exec: a run that never ends is ended
        std::vector<char*> argv{const_cast<char*>(QMAKER_DRIVEN)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(QMAKER_DRIVEN, argv.data());
        ::_exit(122);
    }

    // The child's wait status once it has ended, or nothing (and it is killed) when it is still
    // running at the deadline.
    static std::optional<int> WaitFor(pid_t child, std::chrono::seconds deadline) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                return status;
            }
            std::this_thread::sleep_for(20ms);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return std::nullopt;
    }

    std::string Out() const { return ReadFile(m_folder.Path("stdout")); }
    std::string Err() const { return ReadFile(m_folder.Path("stderr")); }

    TestFolder m_folder;
    fs::path m_home, m_runtime, m_sheets, m_bin;
};

// A signal (a logout, `kill`) ends the run like closing the window, but asks nothing: the
// changed sheet is not saved, nothing is written beside it, and the preview file goes. The
// program then ends by that signal.
TEST_F(ProgramRun, SignalsEndTheRunWithoutAskingOrLeavingFiles) {
    const fs::path sheet = m_sheets / "sheet.qmk";
    const fs::path preview = m_runtime / "tmp_quol_mk.html";
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        WriteFile(sheet, ReadFile(kExample));
        const pid_t child = Start("preview", {sheet.string()});
        ASSERT_GT(child, 0);
        const auto shown = std::chrono::steady_clock::now() + 30s;
        while (!fs::exists(preview) && std::chrono::steady_clock::now() < shown) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(fs::exists(preview));
        ::kill(child, signal);
        const std::optional<int> status = WaitFor(child, 20s);
        ASSERT_TRUE(status) << "still running after the signal";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << *status;
        EXPECT_TRUE(fs::is_empty(m_runtime));
        EXPECT_EQ(ReadFile(sheet), ReadFile(kExample));
        EXPECT_EQ(NamesIn(m_sheets), std::vector<std::string>{"sheet.qmk"});
        EXPECT_EQ(Out(), "");
    }
}

// Started to ignore hang-ups (nohup, a background job), the run outlives its terminal: a SIGHUP
// leaves it running; other signals still end it.
TEST_F(ProgramRun, AHangUpTheRunWasStartedToIgnoreStaysIgnored) {
    const fs::path preview = m_runtime / "tmp_quol_mk.html";
    WriteFile(m_sheets / "sheet.qmk", ReadFile(kExample));
    // The child inherits the ignored signal through fork and exec, as from nohup.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGHUP, &ignore, &previous);
    const pid_t child = Start("preview", {(m_sheets / "sheet.qmk").string()});
    ::sigaction(SIGHUP, &previous, nullptr);
    ASSERT_GT(child, 0);
    const auto shown = std::chrono::steady_clock::now() + 30s;
    while (!fs::exists(preview) && std::chrono::steady_clock::now() < shown) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(fs::exists(preview));
    ::kill(child, SIGHUP);
    EXPECT_FALSE(WaitFor(child, 1s)) << "ended by the ignored hang-up";
}

// --print prints nothing (there is no page yet, nor here a printer), which its exit status
// says; the apology is all it shows, with no warning of Qt's on the terminal.
TEST_F(ProgramRun, PrintingFromTheCommandLineFailsPlainly) {
    const pid_t child = Start("answer", {"--print", kExample});
    ASSERT_GT(child, 0);
    const std::optional<int> status = WaitFor(child, 30s);
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(
        Out(),
        Utf8(u8"申し訳ありません。プリント機能は次のバージョンアップ時に取り入れる予定です。\n"));
    // The offscreen platform's own remark on every message box is no warning of the program's.
    std::string err = Err();
    const std::string offscreen = "This plugin does not support propagateSizeHints()\n";
    for (auto at = err.find(offscreen); at != std::string::npos; at = err.find(offscreen)) {
        err.erase(at, offscreen.size());
    }
    EXPECT_EQ(err, "");
    EXPECT_TRUE(fs::is_empty(m_sheets));
}

}  // namespace
