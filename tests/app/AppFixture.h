#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "document/Sheet.h"
#include "platform/qt/QtText.h"
#include "ui/Document.h"
#include "ui/SheetForm.h"

// A file's bytes; nothing when it does not read.
inline std::string ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The whole application on a scripted platform, started like the program starts. setUp prepares
// the platform before start-up (settings of an earlier run, a user data folder). Print jobs go to
// a PDF file in the test's folder.
struct AppUnderTest {
    explicit AppUnderTest(const std::vector<std::string>& args = {},
                          const std::function<void(FakePlatform&)>& setUp = {}) {
        platform.executableFolder = "/opt/qmaker/";
        platform.tempFolder = folder.path().toStdString() + "/";
        platform.runtimeFolder = folder.path().toStdString() + "/";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        platform.printer = &printer;
        platform.runModal = [this](QDialog& window) { return RunModal(window); };
        platform.runMenu = [this](QMenu& menu) { return RunMenu(menu); };
        platform.openWindow = [] {
            const QWidget* window = QApplication::activeModalWidget();
            return window != nullptr && window->isVisible() ? window->objectName().toStdString()
                                                            : std::string();
        };
        if (setUp) {
            setUp(platform);
        }
        app = std::make_unique<Application>(platform);
        started = app->InitInstance(args);
    }
    ~AppUnderTest() {
        app.reset();
        if (!m_modalActs.empty() && !QTest::currentTestFailed()) {
            QTest::qFail("a modal window the test waited for never opened", __FILE__, __LINE__);
        }
        if (!m_menuChoices.empty() && !QTest::currentTestFailed()) {
            QTest::qFail("a menu the test waited for never opened", __FILE__, __LINE__);
        }
    }
    AppUnderTest(const AppUnderTest&) = delete;
    AppUnderTest& operator=(const AppUnderTest&) = delete;

    MainWindow& Frame() const { return app->Frame(); }
    Document& Doc() const { return app->Doc(); }
    const Sheet& Data() const { return Doc().Data(); }
    // Shows the sheet changed so, as if it had been opened like that.
    void ShowSheet(const std::function<void(Sheet&)>& change) const {
        Sheet sheet = Data();
        change(sheet);
        Doc().Reset(sheet, Doc().Path());
    }
    SheetForm& View() const { return app->View(); }
    QAction* Action(int command) const { return Frame().Action(command); }
    // Runs a command as the menu does, which only an enabled command can be.
    void Trigger(int command) const {
        QAction* action = Action(command);
        if (action == nullptr || !action->isEnabled()) {
            QTest::qFail(qPrintable(QStringLiteral("command %1 is not enabled").arg(command)),
                         __FILE__, __LINE__);
            return;
        }
        action->trigger();
    }
    QString Caption() const { return Frame().windowTitle(); }
    // Saves the sheet as name in the test's folder, starts a new one and opens the file again;
    // the file's bytes. A save or an open that fails fails the test.
    std::string SaveAndReopen(const QString& name) {
        const QString path = folder.filePath(name);
        const std::string local = QFile::encodeName(path).toStdString();
        if (const std::string error = Doc().Save(local); !error.empty()) {
            QTest::qFail(error.c_str(), __FILE__, __LINE__);
            return {};
        }
        const std::string bytes = ReadBytes(path);
        Doc().New();
        if (!app->OpenDocumentFile(local)) {
            QTest::qFail("the saved sheet did not open", __FILE__, __LINE__);
        }
        return bytes;
    }
    // Texts of the message boxes shown so far (Shift_JIS, like the literals of the tests).
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : platform.messages) {
            texts.push_back(m.text);
        }
        return texts;
    }

    // Runs act on the next modal window of the program while it is open, as a user would answer
    // it; act must close it. A modal window nobody waits for, one left open, and an act never
    // used fail the test, so no test can hang on a window.
    void OnNextModal(std::function<void(QDialog*)> act) { m_modalActs.push_back(std::move(act)); }
    int ModalsShown() const { return m_modalsShown; }
    // Answers the next pop-up menu as a user would: choose picks one of its actions (or nullptr
    // to dismiss it), which is then triggered. A menu nobody waits for, a disabled choice and a
    // choice never used fail the test.
    void OnNextMenu(std::function<QAction*(QMenu&)> choose) {
        m_menuChoices.push_back(std::move(choose));
    }

    QTemporaryDir folder;
    FakePlatform platform;
    QPrinter printer;
    std::unique_ptr<Application> app;
    bool started = false;

  private:
    int RunModal(QDialog& window) {
        ++m_modalsShown;
        const QString name = window.objectName() + u' ' + window.windowTitle();
        if (m_modalActs.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("an unexpected modal window: ") + name),
                         __FILE__, __LINE__);
            return 0;
        }
        const auto act = std::move(m_modalActs.front());
        m_modalActs.pop_front();
        window.setResult(0);
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            QTest::qFail(qPrintable(QStringLiteral("a modal window did not show: ") + name),
                         __FILE__, __LINE__);
        } else {
            act(&window);
        }
        if (window.isVisible()) {
            QTest::qFail(qPrintable(QStringLiteral("a modal window was left open: ") + name),
                         __FILE__, __LINE__);
            window.reject();
        }
        return window.result();
    }

    QAction* RunMenu(QMenu& menu) {
        if (m_menuChoices.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("an unexpected menu: ") + menu.objectName()),
                         __FILE__, __LINE__);
            return nullptr;
        }
        const auto choose = std::move(m_menuChoices.front());
        m_menuChoices.pop_front();
        QAction* chosen = choose(menu);
        if (chosen == nullptr) {
            return nullptr;
        }
        if (!chosen->isEnabled()) {
            QTest::qFail("a disabled menu entry was chosen", __FILE__, __LINE__);
            return nullptr;
        }
        chosen->trigger();
        return chosen;
    }

    std::deque<std::function<void(QDialog*)>> m_modalActs;
    std::deque<std::function<QAction*(QMenu&)>> m_menuChoices;
    int m_modalsShown = 0;
};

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
