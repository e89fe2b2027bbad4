// New, Open, Save, Save As, exit and the question before a modified document is discarded,
// through the real main window.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Resources.h"
#include "ui/FormTemplates.h"
#include "ui/LineDialogTemplate.h"

namespace {

// Path to the example sheet, built by pasting the QMAKER_EXAMPLES directory onto the file name at
// compile time; tests that save work on a copy made by CopyFixture in the fixture's folder.
const QString kSample = QStringLiteral(QMAKER_EXAMPLES "/sample.qmk");

// Paths travel as std::string in local 8-bit encoding, so they are decoded before QFile sees them;
// an unopenable file yields an empty array, which makes later contains checks fail instead of
// aborting the test.
QByteArray ReadAll(const std::string& path) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a header, an item count of 2 and a tax line but no item lines; the test below expects
// opening this file to be reported as broken, and the path is returned in the same local 8-bit
// encoding the app takes.
std::string WriteBroken(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("broken.qmk"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(
        "<quoletkun maker data format v1.0>\r\nThe number of items,2\r\ntax calculation,7\r\n");
    return QFile::encodeName(path).toStdString();
}

// Form and dialog controls are named "ctl" plus their template ID, so a control is found by ID;
// findChild gives null when no child has that name and type.
template <typename T>
T* Control(QWidget* parent, int id) {
    return parent->findChild<T*>(QStringLiteral("ctl%1").arg(id));
}

}  // namespace

// Each slot builds its own AppUnderTest, so no document, dialog record or answer carries over from
// one test to the next.
class FileCommandTest : public QObject {
    Q_OBJECT
  private slots:
    // Open a file, add a sub item to line 3, preview, save, exit.
    void theRoadOfOneTypicalUse() {
        AppUnderTest t;
        const std::string path = CopyFixture(t.folder, kSample, QStringLiteral("road.qmk"));
        t.platform.SetNextFileName(path);
        t.Trigger(ID_FILE_OPEN);
        // The fake platform records every file dialog request instead of showing one, so its size
        // counts the dialogs asked for.
        QCOMPARE(t.platform.fileDialogs.size(), 1u);
        const FileDialogRequest& open = t.platform.fileDialogs[0];
        QVERIFY(!open.save);
        QCOMPARE(open.defaultExtension, std::string("qmk"));
        QCOMPARE(open.filters.at(0).label, std::string("quolet-kunﾌｧｲﾙ (*.qmk)"));
        QCOMPARE(open.filters.at(0).pattern, std::string("*.qmk"));
        QCOMPARE(t.Caption(), Sjis("road.qmk - クオレットくんメーカー"));
        // Taken before the edit, so the new sub item is expected at index subCount.
        const int subCount = t.Data().lines[2].choiceCount;

        // Must be queued before the click below, because the click opens the editor modally and
        // only returns once this callback has closed it.
        t.OnNextModal([](QDialog* editor) {
            Control<QLineEdit>(editor, IDC_SUB_NAME)->setText(Sjis("夜間撮影"));
            Control<QLineEdit>(editor, IDC_SUB_PRICE)->setText(QStringLiteral("15000"));
            Control<QPushButton>(editor, IDC_ADD_SUB)->click();
            Control<QPushButton>(editor, IDC_OK)->click();
        });
        // Index 2 is the edit button of the third line, which is lines[2] in the sheet.
        Control<QPushButton>(&t.View(), kLineDialogIds[2])->click();
        QCOMPARE(t.Data().lines[2].choiceCount, subCount + 1);
        QCOMPARE(t.Data().lines[2].choices[subCount].name, std::string("夜間撮影"));
        QCOMPARE(t.Data().lines[2].choices[subCount].price, 15000.0);
        QVERIFY(t.Doc().IsModified());

        t.Trigger(ID_VIEW_PREVIEW);
        // Preview writes the page to a file and hands its path to the platform to open, so the
        // test can read what the browser would show.
        QCOMPARE(t.platform.opened.size(), 1u);
        const std::string preview = t.platform.opened[0];
        QVERIFY(ReadAll(preview).contains(QByteArray("夜間撮影")));
        QVERIFY(t.platform.messages.empty());

        t.Trigger(ID_FILE_SAVE);
        // Still one dialog: a document that already has a path is saved without asking for a name.
        QCOMPARE(t.platform.fileDialogs.size(), 1u);  // saved under its own name
        QVERIFY(!t.Doc().IsModified());
        // Prices are written with six decimals and each record ends in CRLF.
        QVERIFY(ReadAll(path).contains(QByteArray("夜間撮影,15000.000000\r\n")));

        t.Trigger(ID_APP_EXIT);
        QVERIFY(!t.Frame().isVisible());
        QVERIFY(t.platform.messages.empty());
        // Destroying the application must remove the preview file it wrote.
        t.app.reset();
        QVERIFY(!QFile::exists(QString::fromStdString(preview)));
    }

    void exitWithUnsavedChangesAsksAndSaves() {
        AppUnderTest t;
        const std::string path = CopyFixture(t.folder, kSample, QStringLiteral("exit.qmk"));
        QVERIFY(t.app->OpenDocumentFile(path));
        Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->click();
        const bool tax = t.Data().withTax;

        // Cancel must keep the window open and the changes unsaved.
        t.platform.SetNextAnswer(Button::Cancel);
        t.Trigger(ID_APP_EXIT);
        QVERIFY(t.Frame().isVisible());
        QVERIFY(t.Doc().IsModified());

        t.platform.SetNextAnswer(Button::Yes);
        t.Trigger(ID_APP_EXIT);
        QVERIFY(!t.Frame().isVisible());
        // The question is asked once per exit attempt, so the cancelled and the accepted attempt
        // give two identical messages.
        QCOMPARE(t.Messages(), (std::vector<std::string>{"exit.qmk への変更を保存しますか?",
                                                         "exit.qmk への変更を保存しますか?"}));
        // Read after the click, so the expected line follows whatever state the click left,
        // whichever way the sample starts.
        QVERIFY(ReadAll(path).contains(tax ? "tax calculation,1\r\n" : "tax calculation,0\r\n"));
    }

    void exitAnsweringNoKeepsTheFile() {
        AppUnderTest t;
        const std::string path = CopyFixture(t.folder, kSample, QStringLiteral("keep.qmk"));
        const QByteArray before = ReadAll(path);
        QVERIFY(t.app->OpenDocumentFile(path));
        Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->click();
        t.platform.SetNextAnswer(Button::No);
        // close returns true only when the close was accepted; answering No must leave the file
        // byte for byte as it was.
        QVERIFY(t.Frame().close());
        QCOMPARE(ReadAll(path), before);
    }

    void aFailedSaveKeepsTheProgramRunning() {
        AppUnderTest t;
        Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->click();
        t.platform.SetNextAnswer(Button::Yes);
        // An untitled document asks for a name; this one points into a folder that does not exist,
        // so the save fails.
        t.platform.SetNextFileName(std::string("/nonexistent/folder/x.qmk"));
        QVERIFY(!t.Frame().close());
        QVERIFY(t.Frame().isVisible());
        QVERIFY(t.Doc().IsModified());
        // The save question and the report of the failed save.
        QCOMPARE(t.platform.messages.size(), 2u);
    }

    void newAfterChanges() {
        AppUnderTest t;
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        // Only the address edit is needed to mark the document modified; unticking mail shows no
        // caution.
        Control<QCheckBox>(&t.View(), IDC_SENDMAIL_CHECK)->setChecked(false);
        Control<QLineEdit>(&t.View(), IDC_MAILADDR)->setText(QStringLiteral("a@b.jp"));
        QVERIFY(t.Doc().IsModified());

        // Cancel keeps everything.
        t.platform.SetNextAnswer(Button::Cancel);
        t.Trigger(ID_FILE_NEW);
        QCOMPARE(t.Data().mailAddress, std::string("a@b.jp"));
        QCOMPARE(t.Caption(), Sjis("sample.qmk* - クオレットくんメーカー"));

        t.platform.SetNextAnswer(Button::No);
        t.Trigger(ID_FILE_NEW);
        // The question names the sheet; after No the document is replaced by an empty, unmodified
        // untitled sheet.
        QCOMPARE(t.Messages().back(), std::string("sample.qmk への変更を保存しますか?"));
        QCOMPARE(t.Caption(), Sjis("無題 - クオレットくんメーカー"));
        QVERIFY(!t.Doc().IsModified());
        QCOMPARE(t.Data().lineCount, 0);
        QCOMPARE(Control<QLineEdit>(&t.View(), IDC_MAILADDR)->text(), QString());
        QCOMPARE(Control<QLabel>(&t.View(), kItemNameIds[0])->text(), Sjis("未登録"));
    }

    void newAfterChangesSavesAnUntitledDocumentUnderAChosenName() {
        AppUnderTest t;
        Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->click();
        const std::string path = t.folder.filePath(QStringLiteral("chosen.qmk")).toStdString();
        t.platform.SetNextAnswer(Button::Yes);
        t.platform.SetNextFileName(path);
        t.Trigger(ID_FILE_NEW);
        // An untitled sheet is named 無題 in the question.
        QCOMPARE(t.Messages(), std::vector<std::string>{"無題 への変更を保存しますか?"});
        QCOMPARE(t.platform.fileDialogs.size(), 1u);
        QVERIFY(t.platform.fileDialogs[0].save);
        QVERIFY(t.platform.fileDialogs[0].overwritePrompt);
        QCOMPARE(t.platform.fileDialogs[0].defaultExtension, std::string("qmk"));
        QVERIFY(ReadAll(path).contains("tax calculation,1\r\n"));
        // The file got the ticked tax box, while the new sheet that follows starts unticked.
        QVERIFY(!t.Data().withTax);
        // The chosen path heads the recent files list.
        QCOMPARE(t.app->RecentFiles().Entries().at(0), path);
    }

    void saveAsTakesTheNewName() {
        AppUnderTest t;
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        const std::string path = t.folder.filePath(QStringLiteral("copy.qmk")).toStdString();
        t.platform.SetNextFileName(path);
        t.Trigger(ID_FILE_SAVE_AS);
        QCOMPARE(t.Caption(), Sjis("copy.qmk - クオレットくんメーカー"));
        QCOMPARE(ReadAll(path), ReadAll(QFile::encodeName(kSample).toStdString()));
        // Cancelling the dialog saves nothing.
        t.Trigger(ID_FILE_SAVE_AS);
        QCOMPARE(t.Caption(), Sjis("copy.qmk - クオレットくんメーカー"));
    }

    // Save As proposes the sheet's own folder and name, and a new sheet 無題.qmk where the last
    // sheet was kept (at first the home folder), never the folder the program started in.
    void saveAsProposesTheSheetsFolderAndName() {
        AppUnderTest t;
        // File dialog requests record folders and names as local 8-bit bytes, so expected values
        // are converted alike.
        const auto bytes = [](const QString& text) {
            return QFile::encodeName(text).toStdString();
        };
        const std::string untitled = bytes(Sjis("無題.qmk"));
        t.Trigger(ID_FILE_SAVE_AS);
        QCOMPARE(t.platform.fileDialogs.back().folder, bytes(QDir::homePath()));
        QCOMPARE(t.platform.fileDialogs.back().initialName, untitled);

        // A subfolder distinct from the fixture folder shows the proposal follows the sheet, not
        // the folder it was first copied into.
        QVERIFY(QDir(t.folder.path()).mkpath(QStringLiteral("other")));
        const std::string path = CopyFixture(t.folder, kSample, QStringLiteral("other/x.qmk"));
        QVERIFY(t.app->OpenDocumentFile(path));
        t.Trigger(ID_FILE_SAVE_AS);
        QCOMPARE(t.platform.fileDialogs.back().folder,
                 bytes(t.folder.filePath(QStringLiteral("other"))));
        QCOMPARE(t.platform.fileDialogs.back().initialName, std::string("x.qmk"));

        t.Trigger(ID_FILE_NEW);
        // Save on the new untitled sheet opens the same dialog as Save As, proposing the folder of
        // the sheet last open.
        t.Trigger(ID_FILE_SAVE);
        QCOMPARE(t.platform.fileDialogs.back().folder,
                 bytes(t.folder.filePath(QStringLiteral("other"))));
        QCOMPARE(t.platform.fileDialogs.back().initialName, untitled);
        QVERIFY(t.platform.fileDialogs.back().recallKey.empty());
    }

    void aBrokenFileOpenedOverAModifiedDocumentLeavesItAsItWas() {
        AppUnderTest t;
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->click();
        // A full copy of the sheet, compared with operator== after the failed open.
        const Sheet before = t.Data();
        const std::string pathBefore = t.Doc().Path();
        const auto recentBefore = t.app->RecentFiles().Entries();

        // No discards the changes, but the open then fails, so the modified sheet must survive
        // untouched.
        t.platform.SetNextAnswer(Button::No);
        t.platform.SetNextFileName(WriteBroken(t.folder));
        t.Trigger(ID_FILE_OPEN);
        QCOMPARE(t.Messages(), (std::vector<std::string>{"sample.qmk への変更を保存しますか?",
                                                         "ファイルが壊れています"}));
        QVERIFY(t.Data() == before);
        QVERIFY(t.Doc().IsModified());
        QCOMPARE(t.Doc().Path(), pathBefore);
        QCOMPARE(t.Caption(), Sjis("sample.qmk* - クオレットくんメーカー"));
        QCOMPARE(t.app->RecentFiles().Entries(), recentBefore);
        // The form must still show the old sheet, not a half-read one.
        QCOMPARE(Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->isChecked(), before.withTax);
    }
};

// Runs every slot of the class and returns nonzero when any test fails.
int RunFileCommandTests(int argc, char* argv[]) {
    FileCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileCommandsTest.moc"
