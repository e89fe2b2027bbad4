#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/qt/DialogCodes.h"
#include "platform/qt/QtPlatform.h"

namespace {

QString Utf8(const char8_t* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// Runs act on the first modal dialog of type T once the code under test has opened it. A dialog
// that does not open within the deadline, or that act leaves open, fails the test (the latter is
// then closed, so the test goes on instead of waiting for a user).
template <typename T>
void WhenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(10'000);
    QObject::connect(timer, &QTimer::timeout, [timer, act, deadline] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr && !deadline.hasExpired()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (dialog == nullptr) {
            QTest::qFail("the dialog did not open in time", __FILE__, __LINE__);
            return;
        }
        act(dialog);
        if (dialog->isVisible()) {
            QTest::qFail("the dialog was left open", __FILE__, __LINE__);
            dialog->reject();
        }
    });
    timer->start(10);
}

// A stand-in for the desktop's opener: an xdg-open running the given shell lines, alone on the
// search path while it lives.
class FakeOpener {
  public:
    FakeOpener() : m_savedPath(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }
    ~FakeOpener() { qputenv("PATH", m_savedPath); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    QString FilePath(const QString& name) const { return m_bin.filePath(name); }
    // Writes the opener; false if it could not be written.
    bool Runs(const QByteArray& lines) const {
        QFile script(FilePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return false;
        }
        script.write("#!/bin/sh\n" + lines);
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void Remove() const { QFile::remove(FilePath(QStringLiteral("xdg-open"))); }

  private:
    QTemporaryDir m_bin;
    QByteArray m_savedPath;
};

}  // namespace

Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

class QtPlatformTest : public QObject {
    Q_OBJECT

  private slots:
    void messageBoxShowsTheTextAndAnswersTheButton_data() {
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QMessageBox::StandardButton>("press");  // NoButton: the Escape key
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        using B = QMessageBox;
        QTest::newRow("ok") << B::StandardButtons(B::Ok) << false << B::Ok << B::Ok;
        QTest::newRow("warning") << B::StandardButtons(B::Ok) << true << B::NoButton << B::Ok;
        QTest::newRow("yes") << (B::Yes | B::No) << false << B::Yes << B::Yes;
        QTest::newRow("no") << (B::Yes | B::No) << false << B::No << B::No;
        QTest::newRow("save: no") << (B::Yes | B::No | B::Cancel) << false << B::No << B::No;
        QTest::newRow("save: escape")
            << (B::Yes | B::No | B::Cancel) << false << B::NoButton << B::Cancel;
    }
    void messageBoxShowsTheTextAndAnswersTheButton() {
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(bool, warning);
        QFETCH(QMessageBox::StandardButton, press);
        QFETCH(QMessageBox::StandardButton, answer);
        QWidget mainWindow;
        QtPlatform platform;
        platform.SetMainWindow(&mainWindow);

        QString title, text;
        QWidget* owner = nullptr;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            owner = box->parentWidget();
            shown = box->standardButtons();
            icon = box->icon();
            if (press == QMessageBox::NoButton) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->button(press)->click();
            }
        });
        QCOMPARE(Ask(platform, "htmlファイルを保存しました。", buttons,
                     warning ? QMessageBox::Warning : QMessageBox::NoIcon),
                 answer);
        QCOMPARE(title, QStringLiteral("qmaker"));
        QCOMPARE(text, Utf8(u8"htmlファイルを保存しました。"));
        QCOMPARE(owner, &mainWindow);
        QCOMPARE(shown, buttons);
        QCOMPARE(icon, warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    }

    // A message shown while a modal window is open (the item editor, the print preview) stands
    // over that window, not behind it over the main window.
    void aMessageDuringAModalWindowBelongsToThatWindow() {
        QWidget mainWindow;
        QtPlatform platform;
        platform.SetMainWindow(&mainWindow);
        QDialog modal(&mainWindow);
        QWidget* owner = nullptr;
        QTimer::singleShot(0, &modal, [&] {
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                owner = box->parentWidget();
                box->button(QMessageBox::Ok)->click();
            });
            platform.MessageBox("x", Button::Ok, Icon::None);
            modal.accept();
        });
        QCOMPARE(platform.RunModal(modal), int{QDialog::Accepted});
        QCOMPARE(owner, &modal);
    }

    // A pop-up menu waits for the user's choice, triggers it and says which it was; dismissed,
    // it says none.
    void aMenuReturnsTheTriggeredChoice() {
        QtPlatform platform;
        QMenu menu;
        menu.addAction(u"first"_qs);
        QAction* second = menu.addAction(u"second"_qs);
        int triggered = 0;
        QObject::connect(second, &QAction::triggered, [&] { ++triggered; });
        auto answer = [&](bool choose) {
            QTimer::singleShot(0, [&menu, choose] {
                QVERIFY(QTest::qWaitForWindowExposed(&menu));
                if (choose) {
                    QTest::keyClick(&menu, Qt::Key_Down);
                    QTest::keyClick(&menu, Qt::Key_Down);
                    QTest::keyClick(&menu, Qt::Key_Return);
                } else {
                    QTest::keyClick(&menu, Qt::Key_Escape);
                }
                if (menu.isVisible()) {
                    menu.close();
                }
            });
        };
        answer(true);
        QCOMPARE(platform.RunMenu(menu, QPoint(10, 10)), second);
        QCOMPARE(triggered, 1);
        answer(false);
        QCOMPARE(platform.RunMenu(menu, QPoint(10, 10)), nullptr);
        QCOMPARE(triggered, 1);
    }

    // The settings are the program's own file of the user, read back by the next run; a path
    // keeps its bytes.
    void settingsLastBeyondTheRunAndKeepPaths() {
        QStandardPaths::setTestModeEnabled(true);
        const std::string path = reinterpret_cast<const char*>(u8"/home/u/見積り 1.qmk");
        QtPlatform().WriteProfileString("Recent File List", "File1", path);
        QCOMPARE(QtPlatform().GetProfileString("Recent File List", "File1"), path);
        QCOMPARE(QSettings(QStringLiteral("rv_soft"), QStringLiteral("qmaker"))
                     .value(QStringLiteral("Recent File List/File1"))
                     .toString(),
                 Utf8(u8"/home/u/見積り 1.qmk"));
        QtPlatform().WriteProfileString("Recent File List", "File1", std::nullopt);
        QVERIFY(!QtPlatform().GetProfileString("Recent File List", "File1").has_value());
    }

    // A Yes/No question has no Cancel: Escape and the close box leave it open.
    void aYesNoQuestionCannotBeEscaped() {
        QtPlatform platform;
        bool openAfterEscape = false;
        bool openAfterClose = false;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(focus, Qt::Key_Escape);
            openAfterEscape = box->isVisible();
            box->close();
            openAfterClose = box->isVisible();
            box->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(Ask(platform, "上書きしますか?", QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::Yes);
        QVERIFY(openAfterEscape);
        QVERIFY(openAfterClose);
    }

    void fileDialogAsksAsRequestedAndAddsTheExtension_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("html") << 0 << "page"
                              << "page.html";
        QTest::newRow("htm") << 1 << "page"
                             << "page.htm";
        QTest::newRow("all") << 2 << "page"
                             << "page.html";
        QTest::newRow("own extension") << 0 << "page.txt"
                                       << "page.txt";
    }
    void fileDialogAsksAsRequestedAndAddsTheExtension() {
        QFETCH(int, fileType);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir folder;
        QtPlatform platform;
        FileDialogRequest request;
        request.defaultExtension = "html";
        request.initialName = "*.html";
        request.filters = {
            {"html(*.html)", "*.html"}, {"htm(*.htm)", "*.htm"}, {"全て(*.*)", "*.*"}};

        QStringList filters;
        QString suffix, nameShown;
        bool confirmsOverwrite = false;
        bool saves = false;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            saves = dialog->acceptMode() == QFileDialog::AcceptSave;
            confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            nameShown = name->text();
            dialog->setDirectory(folder.path());
            for (int i = 0; i < fileType; ++i) {
                QTest::keyClick(types, Qt::Key_Down);  // as the user picks a file type
            }
            name->setText(typed);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto path = platform.FileDialog(request);

        QCOMPARE(filters, (QStringList{QStringLiteral("html(*.html)"), QStringLiteral("htm(*.htm)"),
                                       Utf8(u8"全て(*.*)")}));
        QCOMPARE(suffix, QStringLiteral("html"));
        QVERIFY(saves);
        QVERIFY(confirmsOverwrite);
        QCOMPARE(nameShown, QString());  // a wildcard name is no file name
        QVERIFY(path.has_value());
        QCOMPARE(QString::fromStdString(*path), folder.filePath(chosen));
    }

    // A given folder and name are what the dialog shows; without a folder, dialogs of one key
    // open where the last of them was accepted, whatever other dialogs did in between.
    void fileDialogOpensInTheGivenOrRecalledFolder() {
        QTemporaryDir folder;
        const QString sheets = folder.filePath(QStringLiteral("sheets"));
        const QString pages = folder.filePath(QStringLiteral("pages"));
        QVERIFY(QDir().mkpath(sheets) && QDir().mkpath(pages));
        QtPlatform platform;
        QString shownFolder, shownName;
        const auto run = [&](const FileDialogRequest& request, const QString& acceptIn) {
            WhenShown<QFileDialog>([&](QFileDialog* dialog) {
                shownFolder = dialog->directory().absolutePath();
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                shownName = name->text();
                dialog->setDirectory(acceptIn);
                name->setText(QStringLiteral("a.html"));
                QMetaObject::invokeMethod(dialog, "accept");
            });
            return platform.FileDialog(request);
        };
        FileDialogRequest sheet;
        sheet.folder = sheets.toStdString();
        sheet.initialName = "x.qmk";
        QVERIFY(run(sheet, sheets));
        QCOMPARE(shownFolder, sheets);
        QCOMPARE(shownName, QStringLiteral("x.qmk"));

        FileDialogRequest page;
        page.initialName = "*.html";
        page.recallKey = "page";
        QVERIFY(run(page, pages));
        QVERIFY(run(sheet, sheets));
        QVERIFY(run(page, sheets));
        QCOMPARE(shownFolder, pages);
        QCOMPARE(shownName, QString());
    }

    // Off X (here the offscreen platform) the lock keys' lights are unknown.
    void lockKeysAreUnknownOffX() {
        QtPlatform platform;
        QVERIFY(!platform.LockKeyState().has_value());
    }

    void fileDialogCancelledGivesNothing() {
        QtPlatform platform;
        WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QVERIFY(!platform.FileDialog(FileDialogRequest{}).has_value());
    }

    void foldersEndInASlash() {
        QtPlatform platform;
        QCOMPARE(platform.TempFolder(), QDir::tempPath().toStdString() + '/');
        QCOMPARE(platform.ExecutableFolder(),
                 QCoreApplication::applicationDirPath().toStdString() + '/');
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QCOMPARE(platform.RuntimeFolder(), runtime.path().toStdString() + '/');
        qputenv("XDG_RUNTIME_DIR", runtime.filePath(QStringLiteral("missing")).toUtf8());
        QVERIFY(!platform.RuntimeFolder().has_value());
        qputenv("XDG_RUNTIME_DIR", "");
        QVERIFY(!platform.RuntimeFolder().has_value());
    }

    // The desktop's opener says by its exit status whether a browser opened; none on the search
    // path is a failure too.
    void opensTheFileWithTheDesktopsOpener() {
        FakeOpener opener;
        const QString argFile = opener.FilePath(QStringLiteral("arg"));
        const auto exiting = [&](int status) {
            return opener.Runs("printf '%s' \"$1\" > '" + QFile::encodeName(argFile) + "'\nexit " +
                               QByteArray::number(status) + "\n");
        };
        const std::string page = reinterpret_cast<const char*>(u8"/tmp/a b/見積り#1.html");
        QtPlatform platform;

        QVERIFY(exiting(0));
        QVERIFY(platform.OpenWithDefaultProgram(page));
        QFile arg(argFile);
        QVERIFY(arg.open(QIODevice::ReadOnly));
        QCOMPARE(arg.readAll().toStdString(), page);

        QVERIFY(exiting(4));
        QVERIFY(!platform.OpenWithDefaultProgram(page));

        opener.Remove();
        QVERIFY(!platform.OpenWithDefaultProgram(page));
    }

    // While the opener decides, the window goes on drawing: its timers and paints run. (What
    // the user types meanwhile is held back by the wait's own flag, Qt's to keep.)
    void theWindowKeepsDrawingWhileTheOpenerDecides() {
        FakeOpener opener;
        QVERIFY(opener.Runs("sleep 0.3\nexit 0\n"));
        bool timerRan = false;
        QTimer::singleShot(0, [&] { timerRan = true; });

        QtPlatform platform;
        QVERIFY(platform.OpenWithDefaultProgram("/tmp/page.html"));
        QVERIFY(timerRan);
    }

    // The block to embed escapes Japanese as \u in its script: a backslash must stay one.
    void copiesShiftJisTextToTheClipboard() {
        QtPlatform platform;
        QVERIFY(platform.CopyToClipboard("<s>\"\\u898b\"</s>\r\n見積り\r\n"));
        QCOMPARE(QGuiApplication::clipboard()->text(), Utf8(u8"<s>\"\\u898b\"</s>\r\n見積り\r\n"));
    }
};

QTEST_MAIN(QtPlatformTest)
#include "QtPlatformTest.moc"
