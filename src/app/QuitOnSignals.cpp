#include "app/QuitOnSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include <array>
#include <csignal>

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

int g_sockets[2] = {-1, -1};  // [0] written by the handler, [1] read by the window thread
volatile std::sig_atomic_t g_caught = 0;
std::array<struct sigaction, kSignals.size()> g_previous{};

void Handle(int signal) {
    g_caught = signal;
    const char byte = 1;
    // A full socket already holds a wake-up; nothing else can be done here anyway.
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets) != 0) {
        return;  // the signals then end the program as they always did
    }
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignals::OnSignal);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // A signal the program was started to ignore (nohup, a background job) stays ignored:
        // a hang-up must not end a run that was meant to outlive its terminal.
        ::sigaction(kSignals[i], nullptr, &g_previous[i]);
        if (g_previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = Handle;
        sigemptyset(&action.sa_mask);
        // A save under way goes on undisturbed: its reads and writes are not cut short.
        action.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
}

QuitOnSignals::~QuitOnSignals() {
    if (m_notifier == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    delete m_notifier;
    ::close(g_sockets[0]);
    ::close(g_sockets[1]);
    if (g_caught != 0) {
        // Everything of the run is put away; now end as the signal asked.
        std::signal(g_caught, SIG_DFL);
        std::raise(g_caught);
    }
}

int QuitOnSignals::Exec() {
    return g_caught != 0 ? 0 : QApplication::exec();
}

void QuitOnSignals::OnSignal() {
    char bytes[16];
    while (::read(g_sockets[1], bytes, sizeof bytes) > 0) {
    }
    // Not quit(): that closes the windows, and closing the main window asks whether to save the
    // sheet. Nobody may be there to answer (a logout, a kill from a script), and a question left
    // open would keep the program up until it is killed outright. So a signal ends the run like
    // closing the window without saving: an unsaved sheet is lost, a save under way has finished
    // (the signal waits for it), and no file is left half written. exit() also ends the loop of
    // any modal window open now, and every one opened after it at once.
    QCoreApplication::exit(0);
}
