// The frame, its commands and start-up.
#include <QAbstractButton>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <QUrl>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/DesktopIntegration.h"
#include "app/QtTranslation.h"
#include "app/RecentFileList.h"
#include "app/ResourceImages.h"
#include "app/Resources.h"
#include "ui/FormTemplates.h"

namespace {

// The five-line sample sheet used by most start-up, recent-file and drop tests below.
const QString kSample = QStringLiteral(QMAKER_EXAMPLES "/sample.qmk");

// A file that opens but does not read.
std::string WriteBrokenFile(const QTemporaryDir& dir) {
    // The file carries the v1.0 header and claims 9 items but holds no item rows. It opens, but
    // reading it fails.
    QFile broken(dir.filePath(QStringLiteral("broken.qmk")));
    broken.open(QIODevice::WriteOnly);
    broken.write("<quoletkun maker data format v1.0>\r\nThe number of items,9\r\n");
    // The path is returned in the local 8-bit file-name encoding, the form the app's open calls
    // take.
    return QFile::encodeName(broken.fileName()).toStdString();
}

// Drops file over widget as the window delivers a drop: to the widget or the nearest of its
// parents that accepts drops, which takes it when it accepts the drag. A file manager offers
// the file as a URL and as plain text.
bool DropFileOn(QWidget* widget, const QString& file) {
    // The drop goes to the first ancestor that accepts drops, counting the widget itself. If no
    // widget up to the top accepts drops, the drop is refused.
    while (widget != nullptr && !widget->acceptDrops()) {
        widget = widget->parentWidget();
    }
    if (widget == nullptr) {
        return false;
    }
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    // The file is offered twice, as a URL and as the same URL in text form. A handler that prefers
    // the text must still get the file and not paste a string.
    mime.setText(QUrl::fromLocalFile(file).toString());
    const QPoint at(2, 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // A real drag ends at a refused enter, so the drop is sent only after the enter is accepted.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    // True means only that the drop was delivered. Callers check afterwards, with QTRY, that the
    // file actually opened.
    return true;
}

QStringList RecentMenuTexts(const MainWindow& frame) {
    QStringList texts;
    // Only the File menu's entries named actionFileMruEntry… are kept, in menu order. Index 0 is
    // the most recently used file, as the recent-files test shows.
    for (QAction* action : frame.findChild<QMenu*>(QStringLiteral("menuFile"))->actions()) {
        if (action->objectName().startsWith(QStringLiteral("actionFileMruEntry"))) {
            texts << action->text();
        }
    }
    return texts;
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithAnEmptyUntitledDocument() {
        // With no arguments, the app starts on an empty, unnamed, unmodified document. The toolbar
        // is at the top and the ready text is in the message pane.
        AppUnderTest t;
        QVERIFY(t.started);
        QVERIFY(t.Frame().isVisible());
        QCOMPARE(t.Caption(), Sjis("無題 - クオレットくんメーカー"));
        QCOMPARE(t.Data().lineCount, 0);
        QVERIFY(!t.Doc().IsModified());
        QCOMPARE(t.Frame().toolBarArea(t.Frame().ToolBar()), Qt::TopToolBarArea);
        QVERIFY(t.Frame().ToolBar()->isVisible());
        QCOMPARE(t.Frame().MessagePane()->text(), Sjis("ﾚﾃﾞｨ"));
        QVERIFY(t.Frame().acceptDrops());
        QVERIFY(t.platform.messages.empty());
        // The first display fits the frame to the form where the screen is large enough.
        QCOMPARE(t.Frame().width(), t.View().FrameSizeToFit().width());
    }

    void startUpRegistersTheDesktopEntriesOfTheUser() {
        QTemporaryDir data;
        const std::string folder = QFile::encodeName(data.path()).toStdString() + "/";
        // The hook sets the fake platform's user data folder before start-up, so registration
        // writes into the temporary folder.
        AppUnderTest t({}, [&](FakePlatform& p) { p.userDataFolder = folder; });
        // Not before the window is painted: drawing the icons would hold up its first picture.
        QFile entry(data.filePath(QStringLiteral("applications/qmaker.desktop")));
        // The entry does not exist right after construction but appears later. Registration runs
        // after the first paint, so QTRY polls for it.
        QVERIFY(!entry.exists());
        QTRY_VERIFY(entry.exists());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // The Exec line names this very executable, followed by %f for the file that is opened.
        QVERIFY(entry.readAll().contains(
            "Exec=" + QFile::encodeName(QCoreApplication::applicationFilePath()) + " %f\n"));
        QVERIFY(QFile::exists(data.filePath(QStringLiteral("mime/packages/qmaker.xml"))));
        // The desktop learns of the new type and entry.
        QCOMPARE(t.platform.started, (std::vector<FakePlatform::Program>{
                                         {"update-mime-database", {folder + "mime"}},
                                         {"update-desktop-database", {folder + "applications"}}}));
        // The next start finds them in place and writes nothing.
        AppUnderTest again({}, [&](FakePlatform& p) { p.userDataFolder = folder; });
        // The test waits for the window and 50 ms more, so that a late registration would have had
        // time to start a program.
        QVERIFY(QTest::qWaitForWindowExposed(&again.Frame()));
        QTest::qWait(50);
        QVERIFY(again.platform.started.empty());
        // A start after one of the same program does not even look while its entry is there...
        const auto settings = t.platform.settings;
        const QString mime = data.filePath(QStringLiteral("mime/packages/qmaker.xml"));
        // Only the MIME file is removed. The desktop entry stays, and that is enough for the next
        // start to skip registration.
        QVERIFY(QFile::remove(mime));
        {
            AppUnderTest same({}, [&](FakePlatform& p) {
                p.userDataFolder = folder;
                p.settings = settings;
            });
            QVERIFY(QTest::qWaitForWindowExposed(&same.Frame()));
            QTest::qWait(50);
            QVERIFY(!QFile::exists(mime));
        }
        // ...and writes everything again once it is gone.
        QVERIFY(entry.remove());
        AppUnderTest afterRemoval({}, [&](FakePlatform& p) {
            p.userDataFolder = folder;
            p.settings = settings;
        });
        QTRY_VERIFY(QFile::exists(mime));
        QVERIFY(entry.exists());
    }

    void startsWithTheNamedFile() {
        // A file named on the command line is opened at start-up, and its name replaces the
        // untitled caption.
        AppUnderTest t({QFile::encodeName(kSample).toStdString()});
        QVERIFY(t.started);
        QCOMPARE(t.Caption(), Sjis("sample.qmk - クオレットくんメーカー"));
        QCOMPARE(t.Data().lineCount, 5);
        QVERIFY(!t.Doc().IsModified());
    }

    void aFileThatCannotBeOpenedEndsStartUp() {
        // A missing file ends start-up with exit code 1. The single message names the file, and
        // the file is not added to the recent list.
        AppUnderTest t({"/nonexistent/missing.qmk"});
        QVERIFY(!t.started);
        QCOMPARE(t.app->m_exitCode, 1);
        QCOMPARE(t.platform.messages.size(), 1u);
        QVERIFY(t.Messages()[0].find("missing.qmk") != std::string::npos);
        QVERIFY(t.app->RecentFiles().Entries().empty());
    }

    void aFifoNamedAtStartUpIsRefusedWithoutWaitingForAWriter() {
        QTemporaryDir dir;
        const std::string fifo =
            QFile::encodeName(dir.filePath(QStringLiteral("fifo.qmk"))).toStdString();
        // A FIFO makes a read-only open block until some writer appears, so the test finishing at
        // all shows the file was refused without being opened.
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        AppUnderTest t({fifo});
        QVERIFY(!t.started);
        QCOMPARE(t.app->m_exitCode, 1);
        QCOMPARE(t.Messages(), std::vector<std::string>{"ファイル「" + fifo + "」を開けません。"});
    }

    // A file that opens but does not read still lets the app start. The message says the file is
    // broken, and the window shows a fresh untitled document.
    void aFileThatDoesNotReadStartsWithANewDocument() {
        QTemporaryDir dir;
        AppUnderTest t({WriteBrokenFile(dir)});
        QVERIFY(t.started);
        QCOMPARE(t.Messages(), std::vector<std::string>{"ファイルが壊れています"});
        QCOMPARE(t.Caption(), Sjis("無題 - クオレットくんメーカー"));
        QCOMPARE(t.Data().lineCount, 0);
    }

    // Nothing is printed yet, which the exit status says.
    void printOnTheCommandLinePrintsThroughTheViewAndEnds() {
        // No print dialog: the scripted platform fails the test on any modal window.
        AppUnderTest t({"--print", QFile::encodeName(kSample).toStdString()});
        // With --print, the window is never shown and no modal dialog appears. Nothing is written
        // to the test folder, but the sheet is still loaded (five lines) before the apology ends
        // the run with exit code 1.
        QVERIFY(!t.started);
        QCOMPARE(t.app->m_exitCode, 1);
        QVERIFY(QDir(t.folder.path()).isEmpty());
        QVERIFY(!t.Frame().isVisible());
        QCOMPARE(t.ModalsShown(), 0);
        QCOMPARE(t.Data().lineCount, 5);
        QCOMPARE(
            t.Messages(),
            std::vector<std::string>{
                "申し訳ありません。プリント機能は次のバージョンアップ時に取り入れる予定です。"});
    }

    void printingAFileThatDoesNotReadFails() {
        QTemporaryDir dir;
        // Here the read failure is reported instead of the printing apology, and the exit code is
        // still 1.
        AppUnderTest t({"--print", WriteBrokenFile(dir)});
        QVERIFY(!t.started);
        QCOMPARE(t.app->m_exitCode, 1);
        QCOMPARE(t.Messages(), std::vector<std::string>{"ファイルが壊れています"});
    }

    void commandsAreEnabledWhereSomethingHandlesThem() {
        AppUnderTest t;
        // Undo and redo start disabled because the history is empty. The pane-switching commands
        // are disabled, and so is the first recent-file placeholder while the list is empty.
        const std::pair<int, bool> expected[] = {
            {ID_FILE_NEW, true},           {ID_FILE_OPEN, true},        {ID_FILE_SAVE, true},
            {ID_FILE_SAVE_AS, true},       {ID_FILE_HTML, true},        {ID_FILE_PRINT, true},
            {ID_FILE_PRINT_PREVIEW, true}, {ID_FILE_PRINT_SETUP, true}, {ID_APP_EXIT, true},
            {ID_FILE_ISSUER, true},        {ID_EDIT_UNDO, false},       {ID_EDIT_REDO, false},
            {ID_EDIT_CUT, true},           {ID_EDIT_COPY, true},        {ID_EDIT_PASTE, true},
            {ID_VIEW_TOOLBAR, true},       {ID_VIEW_STATUS_BAR, true},  {ID_VIEW_PREVIEW, true},
            {ID_HELP_MANUAL, true},        {ID_APP_ABOUT, true},        {ID_NEXT_PANE, false},
            {ID_PREV_PANE, false},         {ID_FILE_MRU_FILE1, false},
        };
        for (const auto& [command, enabled] : expected) {
            QAction* action = t.Action(command);
            // Every id must map to an action with an object name. A failure prints the id, or the
            // object name, to say which command is at fault.
            QVERIFY2(action != nullptr, qPrintable(QString::number(command)));
            QVERIFY2(!action->objectName().isEmpty(), qPrintable(QString::number(command)));
            QVERIFY2(action->isEnabled() == enabled, qPrintable(action->objectName()));
        }
    }

    void menuTextsAndShortcutsComeFromTheResources() {
        AppUnderTest t;
        const QList<QAction*> menus = t.Frame().menuBar()->actions();
        // There are exactly four top-level menus; the first is ﾌｧｲﾙ and the last is ﾍﾙﾌﾟ.
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus[0]->text(), Sjis("ﾌｧｲﾙ(&F)"));
        QCOMPARE(menus[3]->text(), Sjis("ﾍﾙﾌﾟ(&H)"));
        QCOMPARE(t.Action(ID_FILE_HTML)->text(), Sjis("HTMLファイルの作成(&H)...\tCtrl+H"));
        QCOMPARE(t.Action(ID_FILE_MRU_FILE1)->text(), Sjis("最近使ったﾌｧｲﾙ"));
        // The order of the shortcuts matters: QAction::shortcut reports only the first one.
        QCOMPARE(t.Action(ID_EDIT_COPY)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_C),
                                      QKeySequence(Qt::CTRL | Qt::Key_Insert)}));
        QCOMPARE(t.Action(ID_EDIT_UNDO)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_Backspace),
                                      QKeySequence(Qt::CTRL | Qt::Key_Z)}));
        QCOMPARE(t.Action(ID_NEXT_PANE)->shortcut(), QKeySequence(Qt::Key_F6));
        QCOMPARE(t.Action(ID_VIEW_PREVIEW)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    }

    void acceleratorsRunTheirCommands() {
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        QTest::keyClick(&t.Frame(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(t.platform.opened.size(), 1u);
        // Ctrl+B opens the preview: exactly one file is handed to the platform, and its name ends
        // in tmp_quol_mk.html.
        QVERIFY(t.platform.opened[0].ends_with("tmp_quol_mk.html"));
        // The next file dialog is answered with no file, so Ctrl+O only shows an open dialog, not
        // a save dialog, and loads nothing.
        t.platform.SetNextFileName(std::nullopt);
        QTest::keyClick(&t.Frame(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(t.platform.fileDialogs.size(), 1u);
        QVERIFY(!t.platform.fileDialogs[0].save);
    }

    // F10 selects the menu bar without opening a menu; F then opens ﾌｧｲﾙ. Alt+F opens it at once.
    void f10SelectsTheMenuBarAndAltLettersOpenMenus() {
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        QMenuBar* bar = t.Frame().menuBar();
        QAction* file = bar->actions().first();
        // The address field is found by the same "ctl" plus id naming the dialog controls use.
        auto* address = t.View().findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(IDC_MAILADDR));
        address->setFocus();
        // F10 pressed in a field makes the first menu active and gives focus to the bar, but opens
        // no popup.
        QTest::keyClick(address, Qt::Key_F10);
        QCOMPARE(bar->activeAction(), file);
        QVERIFY(bar->hasFocus());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(bar, Qt::Key_F, Qt::NoModifier);
        QCOMPARE(QApplication::activePopupWidget(), file->menu());
        // Two Escapes are needed. The first closes the open menu, and the second leaves the bar
        // and gives focus back to the field that had it.
        QTest::keyClick(file->menu(), Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), address);
        QCOMPARE(bar->activeAction(), nullptr);

        QTest::keyClick(address, Qt::Key_F10);
        // F10 pressed while the bar is active leaves the bar again, and focus goes back to the
        // field.
        QTest::keyClick(bar, Qt::Key_F10);  // again: the bar is left
        QCOMPARE(bar->activeAction(), nullptr);
        QCOMPARE(QApplication::focusWidget(), address);

        // Alt+F opens the File menu straight from the field, with no F10 first.
        QTest::keyClick(address, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::activePopupWidget(), file->menu());
        QTest::keyClick(file->menu(), Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
    }

    // Each indicator shows whether its lock key is lit, after a key and after the window comes
    // back; where the desktop does not tell, all stay dimmed.
    void theIndicatorsShowTheLockKeys() {
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        // The four indicator labels are read in a fixed order. From the expected lists below, the
        // second and third follow caps and num lock, and the first and fourth follow kana and
        // scroll lock.
        const auto lit = [&t] {
            QList<bool> shown;
            for (int id : {59142, 59137, 59138, 59139}) {
                shown << t.Frame()
                             .statusBar()
                             ->findChild<QLabel*>(QStringLiteral("indicator%1").arg(id))
                             ->isEnabled();
            }
            return shown;
        };
        QCOMPARE(lit(), (QList<bool>{false, false, false, false}));
        // The fake platform's lock state changes first, and the key press that follows makes the
        // window read it again.
        t.platform.lockKeys = LockKeys{.caps = true, .num = true};
        QTest::keyClick(&t.Frame(), Qt::Key_CapsLock);
        QCOMPARE(lit(), (QList<bool>{false, true, true, false}));
        t.platform.lockKeys = LockKeys{.kana = true, .scroll = true};
        // A window activation alone, with no key press, also reads the lock state again.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&t.Frame(), &activate);
        QCOMPARE(lit(), (QList<bool>{true, false, false, true}));
        // Once reset, the platform has no lock state to report, so every indicator is dimmed, as
        // on a desktop that does not tell.
        t.platform.lockKeys.reset();
        QTest::keyClick(&t.Frame(), Qt::Key_NumLock);
        QCOMPARE(lit(), (QList<bool>{false, false, false, false}));
    }

    void hoveringACommandShowsItsPromptAndTooltip() {
        AppUnderTest t;
        QAction* html = t.Action(ID_FILE_HTML);
        // The tooltip is the short form; the status tip shown in the status bar is longer.
        QCOMPARE(html->toolTip(), Sjis("HTML書き出し"));
        QWidget* button = t.Frame().ToolBar()->widgetForAction(html);
        QVERIFY(button != nullptr);
        html->showStatusText(button);
        QCOMPARE(t.Frame().statusBar()->currentMessage(), Sjis("HTMLファイルを作成"));
        // While a status message shows, the message pane is hidden. Clearing the message brings
        // the pane back with the ready text.
        QVERIFY(!t.Frame().MessagePane()->isVisible());
        t.Frame().statusBar()->clearMessage();
        QVERIFY(t.Frame().MessagePane()->isVisible());
        QCOMPARE(t.Frame().MessagePane()->text(), Sjis("ﾚﾃﾞｨ"));
    }

    // The lock-key panes stay while any prompt shows; the prompt takes the message pane's place.
    void theLockPanesStayWhilePromptsShow() {
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowExposed(&t.Frame()));
        QStatusBar* bar = t.Frame().statusBar();
        const QList<QLabel*> indicators =
            bar->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^indicator")));
        QCOMPARE(indicators.size(), 4);
        // Every action that has a status tip is shown in turn. Actions without one are skipped
        // because they put nothing in the bar.
        for (QAction* action : t.Frame().findChildren<QAction*>()) {
            if (action->statusTip().isEmpty()) {
                continue;
            }
            bar->showMessage(action->statusTip());
            QVERIFY(!t.Frame().MessagePane()->isVisible());
            for (QLabel* pane : indicators) {
                QVERIFY2(pane->isVisible(), qPrintable(action->objectName()));
            }
        }
        bar->clearMessage();
        QVERIFY(t.Frame().MessagePane()->isVisible());
        for (QLabel* pane : indicators) {
            QVERIFY(pane->isVisible());
        }
    }

    void qtsOwnWindowsSpeakJapanese() {
        // The translator is installed on the running application, so the standard buttons and the
        // file dialog built next use it.
        QTranslator* translator = InstallQtTranslation(*QCoreApplication::instance());
        QVERIFY(translator != nullptr);
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const QStringList texts{box.button(QMessageBox::Yes)->text(),
                                box.button(QMessageBox::No)->text(),
                                box.button(QMessageBox::Cancel)->text()};
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QString title = dialog.windowTitle();
        // The translator is removed and deleted before the comparisons, because a failing QCOMPARE
        // returns at once and would otherwise leave it installed for later tests.
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QCOMPARE(texts, (QStringList{QStringLiteral(u"はい(&Y)"), QStringLiteral(u"いいえ(&N)"),
                                     QStringLiteral(u"キャンセル")}));
        QCOMPARE(title, QStringLiteral(u"名前を付けて保存"));
    }

    void theToolbarHasItsSevenButtonsInOrder() {
        AppUnderTest t;
        QStringList names;
        for (QAction* action : t.Frame().ToolBar()->actions()) {
            // A separator is written as "|", so the expected list shows the button groups as well
            // as their order.
            names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
        }
        QCOMPARE(names, AsciiList({"actionFileNew", "actionFileOpen", "actionFileSave", "|",
                                   "actionFileHtml", "actionViewPreview", "|",
                                   "actionEditOrderRules", "|", "actionHelpManual"}));
        // The icon size stays 16 by 15, the size of the classic bitmap buttons.
        QCOMPARE(t.Frame().ToolBar()->iconSize(), QSize(16, 15));
    }

    // The buttons are drawn from their SVG for each scale: at 2x a picture has twice the
    // pixels, not the 1x bitmap smoothed up.
    void toolbarPicturesAreDrawnForEachScale() {
        AppUnderTest t;
        for (QAction* action : t.Frame().ToolBar()->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            // Asking for 16 by 15 at a pixel ratio of 2.0 must give 32 by 30 pixels. It is
            // compared with a fully transparent image of the same size to show that something was
            // drawn.
            const QImage picture = action->icon()
                                       .pixmap(QSize(16, 15), 2.0)
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32);
            QImage blank(picture.size(), QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            QVERIFY2(picture.size() == QSize(32, 30) && picture != blank,
                     qPrintable(action->objectName()));
            // A disabled button's picture is the style's dimmed one, at each scale.
            for (qreal scale : {1.0, 2.0}) {
                const QIcon icon = action->icon();
                const QImage normal = icon.pixmap(QSize(16, 15), scale).toImage();
                const QImage dimmed = icon.pixmap(QSize(16, 15), scale, QIcon::Disabled).toImage();
                // The disabled picture must be the same size as the normal one but differ from it,
                // at both 1x and 2x.
                QVERIFY2(dimmed.size() == normal.size() && dimmed != normal,
                         qPrintable(action->objectName()));
            }
        }
    }

    void theBarsToggleWithTheirCheckMarks() {
        AppUnderTest t;
        QAction* toolbar = t.Action(ID_VIEW_TOOLBAR);
        QVERIFY(toolbar->isChecked());
        // Each trigger hides or shows the bar and flips its check mark to match.
        toolbar->trigger();
        QVERIFY(!t.Frame().ToolBar()->isVisible());
        QVERIFY(!toolbar->isChecked());
        toolbar->trigger();
        QVERIFY(t.Frame().ToolBar()->isVisible());
        QVERIFY(toolbar->isChecked());

        QAction* status = t.Action(ID_VIEW_STATUS_BAR);
        status->trigger();
        QVERIFY(!t.Frame().statusBar()->isVisible());
        QVERIFY(!status->isChecked());
        status->trigger();
        QVERIFY(t.Frame().statusBar()->isVisible());
    }

    void theAboutBoxShowsTheVersion() {
        AppUnderTest t;
        QString caption, text;
        t.OnNextModal([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            // The text of the last non-empty label is the one kept, so the version line must be
            // the last label that has text.
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    text = label->text();
                }
            }
            // Return closes the dialog through its default button, which lets Trigger return.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        t.Trigger(ID_APP_ABOUT);
        QCOMPARE(caption, Sjis("クオレットくんメーカーのﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(text, Sjis("クオレットくんメーカー Version 1.02"));
    }

    void recentFilesKeepFourAndSurviveARestart() {
        QTemporaryDir dir;
        std::vector<std::string> paths;
        // Five copies of the sample, f1 to f5, are opened in that order.
        for (int i = 1; i <= 5; ++i) {
            paths.push_back(CopyFixture(dir, kSample, QStringLiteral("f%1.qmk").arg(i)));
        }
        FakePlatform::Settings settings;
        {
            AppUnderTest t;
            // The first recent-file placeholder is visible while the list is empty and hidden once
            // real entries exist.
            QVERIFY(t.Action(ID_FILE_MRU_FILE1)->isVisible());
            for (const auto& path : paths) {
                QVERIFY(t.app->OpenDocumentFile(path));
            }
            // A file that does not open is not added and takes nothing away.
            QVERIFY(
                !t.app->OpenDocumentFile(dir.filePath(QStringLiteral("none.qmk")).toStdString()));
            // Only four are kept, newest first, so f1 is dropped. The failed open of none.qmk
            // neither adds an entry nor pushes one out.
            QCOMPARE(t.app->RecentFiles().Entries(),
                     (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1]}));
            QVERIFY(!t.Action(ID_FILE_MRU_FILE1)->isVisible());
            // The settings are copied out before this instance is destroyed, and the restarted
            // instance reads the list from them.
            settings = t.platform.settings;
        }
        AppUnderTest restarted({}, [&](FakePlatform& p) { p.settings = settings; });
        const QStringList texts = RecentMenuTexts(restarted.Frame());
        QCOMPARE(texts.size(), 4);
        // Each entry begins with its accelerator number, so the first reads "&1 ".
        QVERIFY(texts[0].startsWith(QStringLiteral("&1 ")));
        QVERIFY(texts[0].endsWith(QStringLiteral("f5.qmk")));
        QVERIFY(texts[3].endsWith(QStringLiteral("f2.qmk")));
        // Choosing an entry opens it.
        restarted.Frame().findChild<QAction*>(QStringLiteral("actionFileMruEntry4"))->trigger();
        QCOMPARE(restarted.Caption(), Sjis("f2.qmk - クオレットくんメーカー"));
        QVERIFY(RecentMenuTexts(restarted.Frame())[0].endsWith(QStringLiteral("f2.qmk")));
    }

    void recentFileNamesAreShortened_data() {
        // The current folder is /home/user/work in every row. A path over 30 characters keeps
        // "/..." and as many trailing folders as fit: "/home/user/sites/shop/estimates/x.qmk" has
        // 37 characters and becomes "/.../shop/estimates/x.qmk" with 25. "/home/user/x.qmk" has 16
        // and stays whole. A file name too long on its own is shown alone.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        const struct {
            const char* name;
            QString path;
            QString shown;
        } rows[] = {
            {"in the current folder", QStringLiteral("/home/user/work/x.qmk"),
             QStringLiteral("x.qmk")},
            {"short elsewhere", QStringLiteral("/home/user/x.qmk"),
             QStringLiteral("/home/user/x.qmk")},
            {"long, cut in the middle", QStringLiteral("/home/user/sites/shop/estimates/x.qmk"),
             QStringLiteral("/.../shop/estimates/x.qmk")},
            {"one long folder", QStringLiteral("/home/a-folder-with-a-long-name-of-many/x.qmk"),
             QStringLiteral("/.../x.qmk")},
            {"long name", QStringLiteral("/a/") + QString(40, u'n') + QStringLiteral(".qmk"),
             QString(40, u'n') + QStringLiteral(".qmk")},
        };
        for (const auto& row : rows) {
            QTest::newRow(row.name) << row.path << row.shown;
        }
    }
    void recentFileNamesAreShortened() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        // The second argument is the current folder. Files inside it are shown by name only.
        QCOMPARE(RecentFileDisplayName(path, QStringLiteral("/home/user/work")), shown);
    }

    // The menu shows the short name, the prompt the whole path.
    void aRecentFileEntryShowsItsShortNameAndPromptsThePath() {
        QTemporaryDir dir;
        // The nested folders make the full path long enough to be shortened.
        const QString nested = dir.filePath(QStringLiteral("sites/shop/estimates"));
        QVERIFY(QDir().mkpath(nested));
        const std::string path =
            CopyFixture(dir, kSample, QStringLiteral("sites/shop/estimates/x.qmk"));
        AppUnderTest t;
        QVERIFY(t.app->OpenDocumentFile(path));
        const QString full = QFile::decodeName(QByteArray::fromStdString(path));
        QAction* entry = t.Frame().findChild<QAction*>(QStringLiteral("actionFileMruEntry1"));
        QCOMPARE(entry->text(),
                 QStringLiteral("&1 ") + RecentFileDisplayName(full, QDir::currentPath()));
        // The three characters of "&1 " plus at most 30 for the name.
        QVERIFY(entry->text().size() <= 3 + 30);
        // The status tip keeps the whole path, however the menu text is shortened.
        QCOMPARE(entry->statusTip(), full);

        const QString before = QDir::currentPath();
        // The current folder is moved into the file's own folder, so the next display name is the
        // bare file name. A new document is opened first, and then the file again, so the entry is
        // rebuilt.
        QVERIFY(QDir::setCurrent(nested));
        t.app->OnFileNew();
        QVERIFY(t.app->OpenDocumentFile(path));
        // The old current folder is restored before the comparison, so a failing check does not
        // leave it changed for later tests.
        QDir::setCurrent(before);
        QCOMPARE(RecentMenuTexts(t.Frame()).first(), QStringLiteral("&1 x.qmk"));
    }

    // The start's file is in the list and the menu at once, but reaches the settings file only
    // after the first picture (its write may wait for the disk), or as the program ends if it
    // ends before one.
    void theStartsFileIsKeptOnceTheWindowIsPaintedOrAtTheEnd() {
        QTemporaryDir dir;
        const std::string path = CopyFixture(dir, kSample, QStringLiteral("start.qmk"));
        // The list is kept when the settings hold the file under the "Recent File List" section,
        // key "File1".
        const auto kept = [&path](const FakePlatform::Settings& settings) {
            const auto entry = settings.find({"Recent File List", "File1"});
            return entry != settings.end() && entry->second == path;
        };
        {
            AppUnderTest t({path});
            QCOMPARE(t.app->RecentFiles().Entries(), std::vector<std::string>{path});
            QVERIFY(RecentMenuTexts(t.Frame())[0].endsWith(QStringLiteral("start.qmk")));
            // Right after start-up the list and the menu already hold the file, but the settings
            // do not. QTRY then allows up to 5000 ms for the write after the first picture.
            QVERIFY(!kept(t.platform.settings));
            QTRY_VERIFY_WITH_TIMEOUT(kept(t.platform.settings), 5000);
        }
        AppUnderTest ended({path});
        // Destroying the app before it ever paints must still write the entry, at the end.
        ended.app.reset();
        QVERIFY(kept(ended.platform.settings));
    }

    void aRecentFileThatNoLongerOpensLeavesTheList() {
        QTemporaryDir dir;
        const std::string kept = CopyFixture(dir, kSample, QStringLiteral("kept.qmk"));
        const std::string broken = CopyFixture(dir, kSample, QStringLiteral("broken.qmk"));
        const std::string gone = CopyFixture(dir, kSample, QStringLiteral("gone.qmk"));
        AppUnderTest t;
        for (const std::string& path : {kept, broken, gone}) {
            // After the three opens the list is gone, broken, kept, newest first.
            QVERIFY(t.app->OpenDocumentFile(path));
        }
        QVERIFY(QFile::remove(QFile::decodeName(QByteArray::fromStdString(gone))));
        // Cancelling the question to save keeps the entry.
        t.Doc().History().resetClean();
        t.platform.SetNextAnswer(Button::Cancel);
        // Cancel on that question stops the open before the file is tried, so the missing file
        // keeps its entry.
        t.app->OnFileMruFile(0);
        QCOMPARE(t.app->RecentFiles().Entries(), (std::vector<std::string>{gone, broken, kept}));
        t.platform.SetNextAnswer(Button::No);
        // Answering No goes on to the open. The missing file fails to open, is reported by name
        // and leaves the list and the menu.
        t.app->OnFileMruFile(0);
        QCOMPARE(t.platform.messages.back().text, "ファイル「" + gone + "」を開けません。");
        QCOMPARE(t.app->RecentFiles().Entries(), (std::vector<std::string>{broken, kept}));
        QCOMPARE(RecentMenuTexts(t.Frame()).size(), 2);

        QFile damaged(QFile::decodeName(QByteArray::fromStdString(broken)));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("<quoletkun maker data format v1.0>\r\nThe number of items,9\r\n");
        damaged.close();
        // Marking the document clean means no save question comes up. The damaged file is tried at
        // once.
        t.Doc().History().setClean();
        const QString caption = t.Caption();
        t.app->OnFileMruFile(0);
        QCOMPARE(t.platform.messages.back().text, std::string("ファイルが壊れています"));
        // A read failure keeps the current document, so the caption is unchanged. It also keeps
        // the entry, because the file still exists.
        QCOMPARE(t.Caption(), caption);
        QCOMPARE(t.app->RecentFiles().Entries(), (std::vector<std::string>{broken, kept}));

        // A restart from the same settings shows the shortened list, so the removal was also
        // written to the settings.
        AppUnderTest restarted({}, [&](FakePlatform& p) { p.settings = t.platform.settings; });
        QCOMPARE(restarted.app->RecentFiles().Entries(), (std::vector<std::string>{broken, kept}));
    }

    void aDroppedFileIsOpenedAfterTheQuestionToSave() {
        AppUnderTest t;
        // The document is marked as modified, and the next question is answered No, so the drop
        // leads to the save question before the open.
        t.Doc().History().resetClean();
        t.platform.SetNextAnswer(Button::No);
        QVERIFY(DropFileOn(&t.Frame(), kSample));
        // The open happens after DropFileOn returns, so the caption is polled.
        QTRY_COMPARE(t.Caption(), Sjis("sample.qmk - クオレットくんメーカー"));
        QCOMPARE(t.Messages(), std::vector<std::string>{"無題 への変更を保存しますか?"});
        // The question offers Yes, No and Cancel, all three at once.
        QVERIFY(t.platform.messages[0].buttons == (Button::Yes | Button::No | Button::Cancel));
    }

    // Anything may be dropped: the message says which file did not read, and the sheet stays.
    void aDroppedFileThatIsNoSheetIsNamed() {
        QTemporaryDir dir;
        QFile picture(dir.filePath(QStringLiteral("picture.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("\x89PNG\r\n");
        picture.close();
        const std::string png = QFile::encodeName(picture.fileName()).toStdString();
        const std::string broken = WriteBrokenFile(dir);
        const std::string missing =
            QFile::encodeName(dir.filePath(QStringLiteral("gone.qmk"))).toStdString();
        AppUnderTest t({QFile::encodeName(kSample).toStdString()});
        // One case each: a file that is not a sheet, a broken sheet and a missing file. Each
        // message names the file.
        const std::pair<std::string, std::string> cases[] = {
            {png, "ファイル「" + png + "」はクオレットくんメーカーのファイルではありません"},
            {broken, "ファイル「" + broken + "」が壊れています"},
            {missing, "ファイル「" + missing + "」を開けません。"},
        };
        for (const auto& [file, message] : cases) {
            QVERIFY(DropFileOn(&t.Frame(), QFile::decodeName(QByteArray::fromStdString(file))));
            QTRY_VERIFY(!t.platform.messages.empty());
            QCOMPARE(t.Messages(), std::vector<std::string>{message});
            // After each failed drop the sample stays open, unchanged.
            QCOMPARE(t.Caption(), Sjis("sample.qmk - クオレットくんメーカー"));
            t.platform.messages.clear();
        }
        // The page of this sheet is proposed under its name.
        t.Trigger(ID_FILE_HTML);
        // The HTML export proposes the sheet's own base name with .html as the file name.
        QCOMPARE(t.platform.fileDialogs.back().initialName, std::string("sample.html"));
    }

    // A file dropped on the address field opens like one dropped anywhere else on the window;
    // it does not become the address.
    void aFileDroppedOnTheAddressFieldIsOpened() {
        AppUnderTest t;
        auto* address = t.View().Controls().Get<QLineEdit>(IDC_MAILADDR);
        // The field itself may take drops. Either way the drop must open the file and leave the
        // address text unchanged.
        QVERIFY(DropFileOn(address, kSample));
        QTRY_COMPARE(t.Caption(), Sjis("sample.qmk - クオレットくんメーカー"));
        QCOMPARE(address->text(), QStringLiteral("estimate@example.com"));
        // Opening the dropped file replaces the document, and the result is not marked as
        // modified.
        QVERIFY(!t.Doc().IsModified());
    }

    void desktopFilesAreWrittenOnlyWhenTheyDiffer() {
        QTemporaryDir dir;
        // The first call writes the files and returns true. The second finds identical content and
        // returns false.
        QVERIFY(WriteDesktopFiles(dir.path(), "/opt/my qmaker/qmaker", nullptr));
        QVERIFY(!WriteDesktopFiles(dir.path(), "/opt/my qmaker/qmaker", nullptr));
        QFile mime(dir.filePath(QStringLiteral("mime/packages/qmaker.xml")));
        QVERIFY(mime.open(QIODevice::ReadOnly));
        const QByteArray xml = mime.readAll();
        QVERIFY(xml.contains("type=\"application/x-quolet.kun\""));
        QVERIFY(xml.contains("<comment>q_maker Document</comment>"));
        QVERIFY(xml.contains("<glob pattern=\"*.qmk\"/>"));
        QFile entry(dir.filePath(QStringLiteral("applications/qmaker.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray desktop = entry.readAll();
        // An executable path that contains a space is quoted on the Exec line.
        QVERIFY(desktop.contains("Exec=\"/opt/my qmaker/qmaker\" %f\n"));
        QVERIFY(desktop.contains("MimeType=application/x-quolet.kun;\n"));
        // Each size in kIconSizes gets two PNGs, one for the application and one for the document
        // type, both exactly size by size pixels.
        for (int size : kIconSizes) {
            for (const QString& icon : {QStringLiteral("icons/hicolor/%1x%1/apps/qmaker.png"),
                                        QStringLiteral("icons/hicolor/%1x%1/mimetypes/"
                                                       "application-x-quolet.kun.png")}) {
                const QString path = dir.filePath(icon.arg(size));
                QCOMPARE(QImage(path).size(), QSize(size, size));
            }
        }
        for (const char* icon : {"icons/hicolor/scalable/apps/qmaker.svg",
                                 "icons/hicolor/scalable/mimetypes/application-x-quolet.kun.svg"}) {
            QFile svg(dir.filePath(QString::fromLatin1(icon)));
            QVERIFY2(svg.open(QIODevice::ReadOnly), icon);
            QXmlStreamReader xml(&svg);
            QVERIFY(xml.readNextStartElement());
            QCOMPARE(xml.name(), QStringLiteral("svg"));
            // The whole file is read, so that a syntax error anywhere, not only in the root
            // element, is reported.
            while (!xml.atEnd()) {
                xml.readNext();
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        }
        // A changed executable rewrites the entry.
        QVERIFY(WriteDesktopFiles(dir.path(), "/usr/bin/qmaker", nullptr));
    }

    // Each size is rendered from the SVG: the outline where the picture starts, straight down
    // from its top middle, is solid black, not the grey of a picture scaled down.
    void iconsHaveSharpOutlinesAtEverySize() {
        for (int size : kIconSizes) {
            for (const QImage& icon :
                 {QImage(ApplicationIconFile(size)), QImage(DocumentIconFile(size))}) {
                QCOMPARE(icon.size(), QSize(size, size));
                // Scanning down the middle column from the top, the first pixel that is not fully
                // transparent must be opaque black.
                int y = 0;
                while (y < size && qAlpha(icon.pixel(size / 2, y)) == 0) {
                    ++y;
                }
                QVERIFY2(y < size, qPrintable(QString::number(size)));
                QCOMPARE(icon.pixel(size / 2, y), qRgba(0, 0, 0, 255));
            }
        }
    }

    // An installed copy leaves the desktop to the system's entry; any other copy, such as one in
    // a build tree, writes the user's own so that .qmk files open in it.
    void perUserDesktopFilesOnlyWhenTheSystemsDoNotServe() {
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        // make creates an empty file at the path under root, making its folders as needed.
        const auto make = [&](const QString& path) {
            QDir().mkpath(QFileInfo(root + path).absolutePath());
            QFile file(root + path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        make(QStringLiteral("system/applications/qmaker.desktop"));
        make(QStringLiteral("system/mime/packages/qmaker.xml"));
        make(QStringLiteral("entryOnly/applications/qmaker.desktop"));
        make(QStringLiteral("libexec/qmaker"));
        make(QStringLiteral("build/qmaker"));
        QDir().mkpath(root + QStringLiteral("bin"));
        // bin/qmaker is a relative symlink to libexec/qmaker, so the command found on PATH
        // resolves to the installed executable.
        QVERIFY(
            QFile::link(QStringLiteral("../libexec/qmaker"), root + QStringLiteral("bin/qmaker")));

        const QString installed = root + QStringLiteral("libexec/qmaker");
        const QString onPath = root + QStringLiteral("bin/qmaker");
        // The "empty" folder is never created, so the system's files are found in the second
        // folder.
        const QStringList system = {root + QStringLiteral("empty"),
                                    root + QStringLiteral("system")};
        const struct {
            const char* name;
            QStringList dirs;
            QString command;
            QString executable;
            bool serve;
        } cases[] = {
            {"installed copy", system, onPath, installed, true},
            {"build tree", system, onPath, root + QStringLiteral("build/qmaker"), false},
            {"nothing on PATH", system, QString(), installed, false},
            {"file type missing", {root + QStringLiteral("entryOnly")}, onPath, installed, false},
            {"nothing installed", {}, onPath, installed, false},
        };
        for (const auto& c : cases) {
            // On failure, the case name is printed.
            QVERIFY2(SystemDesktopFilesServe(c.dirs, c.command, c.executable) == c.serve, c.name);
        }
    }
};

int RunShellTests(int argc, char* argv[]) {
    ShellTest test;
    // qExec returns 0 only when every slot passes.
    return QTest::qExec(&test, argc, argv);
}

#include "ShellTest.moc"
