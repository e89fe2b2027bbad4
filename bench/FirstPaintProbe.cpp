// Loaded into a Qt program with LD_PRELOAD by startup_bench, so that the program itself is the
// one users run, unchanged. When QMAKER_FIRST_PAINT_FD names a descriptor, the probe writes the
// monotonic clock in milliseconds to it once the first window has been painted and its paint
// has gone to the display, and then ends the program normally.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

double NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class FirstPaint : public QObject {
  public:
    explicit FirstPaint(int fd) : m_fd(fd) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            // The paint event is delivered before the window's contents are flushed to the
            // display; a zero timer runs once that whole repaint has returned to the event loop.
            QTimer::singleShot(0, this, [this] {
                const std::string line = std::to_string(NowMs()) + '\n';
                [[maybe_unused]] const ssize_t written = ::write(m_fd, line.data(), line.size());
                ::close(m_fd);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    int m_fd;
    bool m_seen = false;
};

void InstallProbe() {
    const char* fd = std::getenv("QMAKER_FIRST_PAINT_FD");
    if (fd == nullptr || *fd == '\0') {
        return;
    }
    QCoreApplication::instance()->installEventFilter(new FirstPaint(std::atoi(fd)));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
