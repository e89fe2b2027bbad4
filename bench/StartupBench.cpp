// Start-up as the user meets it: the real qmaker executable, opening the example estimate, from
// starting the process to its first painted window, beside a minimal Qt widgets program that
// shows a main window with one menu bar and a status bar, started alternately in the same run. A
// probe loaded with LD_PRELOAD (the programs are unchanged) reports the first paint. Reports the
// medians, the ratio of the two and the peak memory. Needs an X display: run it under Xvfb (the
// run_startup_bench target).
//
//   startup_bench [runs] [file.qmk] [qmaker executable, e.g. an earlier build to compare]
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

double NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Run {
    double ms = 0;
    long maxRssKb = 0;
};

// Starts argv with the probe, waits for its first paint and its end. Nothing when the program
// did not paint a window or did not end well.
std::optional<Run> Measure(std::vector<std::string> argv) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) {
        std::perror("pipe");
        return std::nullopt;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.push_back("LD_PRELOAD=" QMAKER_PROBE);
    env.push_back("QMAKER_FIRST_PAINT_FD=" + std::to_string(pipeFd[1]));
    std::vector<char*> args;
    std::vector<char*> envp;
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    args.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    const double start = NowMs();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFd[1]);
    if (spawned != 0) {
        ::close(pipeFd[0]);
        std::fprintf(stderr, "startup_bench: cannot start %s\n", args[0]);
        return std::nullopt;
    }
    char buffer[64] = {};
    const ssize_t got = ::read(pipeFd[0], buffer, sizeof buffer - 1);
    ::close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_bench: %s did not paint a window and end well\n", args[0]);
        return std::nullopt;
    }
    return Run{std::strtod(buffer, nullptr) - start, usage.ru_maxrss};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string file = argc > 2 ? argv[2] : QMAKER_EXAMPLES "/sample.qmk";
    const std::string binary = argc > 3 ? argv[3] : QMAKER_BINARY;
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "startup_bench: needs an X display; run it under Xvfb\n");
        return 2;
    }
    // Settings and desktop entries of the runs stay in a folder of their own.
    std::string home = (std::filesystem::temp_directory_path() / "qmaker-startup-XXXXXX").string();
    if (::mkdtemp(home.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    const std::string runtime = home + "/runtime";
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::unsetenv("QT_QPA_PLATFORM");

    const std::vector<std::string> qmaker = {binary, file};
    const std::vector<std::string> minimal = {QMAKER_MINIMAL_WINDOW};
    // The first start of each writes the desktop entries and fills the caches; not counted.
    bool ok = Measure(qmaker) && Measure(minimal);
    std::vector<double> qmakerMs, minimalMs;
    long peakKb = 0;
    for (int i = 0; ok && i < runs; ++i) {
        const auto a = Measure(qmaker);
        const auto b = Measure(minimal);
        ok = a && b;
        if (ok) {
            qmakerMs.push_back(a->ms);
            minimalMs.push_back(b->ms);
            peakKb = std::max(peakKb, a->maxRssKb);
        }
    }
    std::filesystem::remove_all(home);
    if (!ok) {
        return 1;
    }
    const double q = Median(qmakerMs);
    const double m = Median(minimalMs);
    std::printf("start-up to the first painted window, median of %d alternate runs\n", runs);
    std::printf("  qmaker %s   %.1f ms (peak memory %.1f MB)\n", file.c_str(), q,
                static_cast<double>(peakKb) / 1024.0);
    std::printf("  minimal Qt main window      %.1f ms\n", m);
    std::printf("  ratio                       %.2f\n", q / m);
    return 0;
}
