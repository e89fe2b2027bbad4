// Start-up of the desktop application: from starting the process to the first painted main
// window with the example estimate open, and the peak memory of that process. Runs the program's
// own start-up in a child process (offscreen) several times and reports median, fastest and
// slowest; the settings and desktop folders are private to the run.
//
//   startup_bench [runs] [file.qmk]
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/QuoletApp.h"
#include "platform/qt/QtPlatform.h"

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Ends the child at the first paint of the main window, writing the time of that paint.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(int fd) : m_fd(fd) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            const std::string line = std::to_string(NowMs()) + "\n";
            (void)!write(m_fd, line.data(), line.size());
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    int m_fd;
    bool m_done = false;
};

int Child(int argc, char* argv[], int fd, const std::string& file) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("rv_soft"));
    QApplication::setApplicationName(QStringLiteral("qmaker"));
    QtPlatform platform;
    CQuoletApp theApp(platform);
    FirstPaint paint(fd);
    theApp.m_onFrameCreated = [&](QWidget* frame) {
        platform.SetMainWindow(frame);
        frame->installEventFilter(&paint);
    };
    if (!theApp.InitInstance({file})) {
        return 1;
    }
    return QApplication::exec();
}

struct Run {
    double ms;
    long maxRssKb;
};

Run Measure(const char* self, const std::string& file) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        const std::string fd = std::to_string(pipeFd[1]);
        execl(self, self, "--child", fd.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFd[1]);
    char buffer[64] = {};
    const ssize_t got = read(pipeFd[0], buffer, sizeof buffer - 1);
    close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_bench: the child did not paint its window\n");
        std::exit(1);
    }
    return {std::strtod(buffer, nullptr) - start, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::string(argv[1]) == "--child") {
        return Child(argc, argv, std::atoi(argv[2]), argv[3]);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string file = argc > 2 ? argv[2] : QMAKER_EXAMPLES "/sample.qmk";

    QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit(), 1);
    setenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit(), 1);

    Measure(argv[0], file);  // the first start writes the desktop entries; not counted
    std::vector<Run> results;
    for (int i = 0; i < runs; ++i) {
        results.push_back(Measure(argv[0], file));
    }
    std::sort(results.begin(), results.end(),
              [](const Run& a, const Run& b) { return a.ms < b.ms; });
    long peak = 0;
    for (const Run& run : results) {
        peak = std::max(peak, run.maxRssKb);
    }
    std::printf("start-up to first painted main window (%d runs, offscreen, %s)\n", runs,
                file.c_str());
    std::printf("  median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", results[runs / 2].ms,
                results.front().ms, results.back().ms);
    std::printf("  peak memory (max RSS) %.1f MB\n", peak / 1024.0);
    return 0;
}
