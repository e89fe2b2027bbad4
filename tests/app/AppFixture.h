#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "app/MainFrame.h"
#include "app/QuoletApp.h"
#include "document/QuoletDoc.h"
#include "platform/qt/QtText.h"
#include "ui/QuoletView.h"

// The whole application on a scripted platform, started like the program starts.
struct AppUnderTest {
    explicit AppUnderTest(const std::vector<std::string>& args = {},
                          std::function<void(CQuoletApp&)> onFrameCreated = {}) {
        platform.executableFolder = "/opt/qmaker/";
        platform.tempFolder = folder.path().toStdString() + "/";
        platform.runtimeFolder = folder.path().toStdString() + "/";
        app->m_bRegisterDesktop = false;
        if (onFrameCreated) {
            app->m_onFrameCreated = [this, onFrameCreated = std::move(onFrameCreated)](QWidget*) {
                onFrameCreated(*app);
            };
        }
        started = app->InitInstance(args);
    }

    CMainFrame& Frame() const { return app->Frame(); }
    CQuoletDoc& Doc() const { return app->Document(); }
    CQuoletView& View() const { return app->View(); }
    QAction* Action(int command) const { return Frame().Action(command); }
    void Trigger(int command) const { Action(command)->trigger(); }
    QString Caption() const { return Frame().windowTitle(); }
    // Texts of the message boxes shown so far (Shift_JIS, like the literals of the tests).
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : platform.messages) {
            texts.push_back(m.text);
        }
        return texts;
    }

    QTemporaryDir folder;
    FakePlatform platform;
    std::unique_ptr<CQuoletApp> app = std::make_unique<CQuoletApp>(platform);
    bool started = false;
};

// Runs act on the next modal dialog once it is open (the dialogs of the program run their own
// event loop, so the test acts from inside it).
inline void OnNextModal(std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// A copy of a test file in folder; returns its path.
std::string CopyFixture(const QTemporaryDir& folder, const QString& source, const QString& name);

inline QString Sjis(const char* cp932) {
    return FromSjis(cp932);
}

// ASCII texts (object names, combo box items) as a list to compare with.
inline QStringList AsciiList(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromLatin1(text);
    }
    return list;
}
