#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the window's run on SIGTERM, SIGINT and SIGHUP as closing it does, without its question:
// the event loops stop on the window thread, the application is destroyed (the preview file goes
// with it), and the process then ends by the signal it was sent, so that whoever sent it sees it
// obeyed. The handler only writes to a socket (the one thing a signal handler may safely do);
// the window thread reads it. One per process, made after the QApplication.
class QuitOnSignals : public QObject {
    Q_OBJECT
  public:
    QuitOnSignals();
    // Puts the signals' old handlers back and, when one of them came, ends the process by it.
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // The main event loop, unless a signal came before it (while start-up showed a message).
    int Exec();

  private:
    void OnSignal();

    QSocketNotifier* m_notifier = nullptr;
};
