// qmaker as it runs (the real start-up, platform and event loop), driven from inside the way a
// user would drive it, for tests that watch the whole process from outside. QMAKER_TEST_DRIVE:
// - "preview": once the window is up, the sheet is changed (the tax box clicked) and its
//   preview shown;
// - "answer": every message box is answered with its default button as soon as it shows, and
//   its text written to standard output, a line each.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/MainWindow.h"
#include "app/Resources.h"
#include "app/RunWindow.h"
#include "ui/FormTemplates.h"

namespace {

void ChangeAndPreview() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<MainWindow*>(window)) {
            frame->findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(IDC_TAX_CHECK))->click();
            frame->Action(ID_VIEW_PREVIEW)->trigger();
        }
    }
}

void AnswerMessageBoxes() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    std::printf("%s\n", box->text().toUtf8().constData());
    std::fflush(stdout);
    box->defaultButton() != nullptr ? box->defaultButton()->click() : box->accept();
}

void Drive() {
    const char* drive = std::getenv("QMAKER_TEST_DRIVE");
    const std::string_view how = drive == nullptr ? "" : drive;
    if (how == "preview") {
        QTimer::singleShot(0, qApp, ChangeAndPreview);
    } else if (how == "answer") {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, qApp, AnswerMessageBoxes);
        timer->start(20);
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)

int main(int argc, char* argv[]) {
    return RunWindow(argc, argv);
}
