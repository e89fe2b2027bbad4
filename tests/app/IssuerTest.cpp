// The 見積書の設定 dialog: the issuer settings of the printed quote edited as one step.
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Resources.h"
#include "document/QmkWriter.h"
#include "ui/FormTemplates.h"
#include "ui/IssuerDialogTemplate.h"

namespace {

// The sample sheet each test opens first; the first test also compares its final WriteQmk output
// with this file's bytes, so the file must stay a sheet with no issuer settings.
const QString kSample = QStringLiteral(QMAKER_EXAMPLES "/sample.qmk");

// Controls are looked up by object name "ctl" plus the control id, for example id 1001 gives
// "ctl1001". Callers use the pointer without a check, so the control must exist.
QLineEdit* Field(QWidget* dialog, int id) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(id));
}

// Sets the text directly with setText, so no key events or input method take part; the literal
// goes through Sjis first.
void Type(QDialog* dialog, int id, const char* text) {
    Field(dialog, id)->setText(Sjis(text));
}

// The click runs synchronously, so inside an OnNextModal handler the dialog's own OK or Cancel
// handling finishes before the next line of the handler.
void Click(QDialog* dialog, int id) {
    dialog->findChild<QPushButton*>(QStringLiteral("ctl%1").arg(id))->click();
}

// The six edit fields in the order the tab walk must visit them; the focus walk below is these six
// plus OK and Cancel, which is why it takes eight steps.
constexpr int kFieldIds[] = {IDC_ISSUER_NAME,         IDC_ISSUER_ADDRESS, IDC_ISSUER_PHONE,
                             IDC_REGISTRATION_NUMBER, IDC_VALID_DAYS,     IDC_ISSUER_NOTE};

}  // namespace

class IssuerTest : public QObject {
    Q_OBJECT
  private slots:
    // One round trip: edit in the dialog as a single undo step, undo and redo, Cancel keeping
    // everything, save as v1.1, then empty every field back to the opened sheet.
    void settingsAreSetAsOneStepSavedAsTheNewFormatAndShownAgain() {
        AppUnderTest t;
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        const Sheet opened = t.Data();

        t.OnNextModal([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), Sjis("見積書の設定"));
            const QString where =
                dialog->findChild<QLabel*>(QStringLiteral("ctl%1").arg(IDC_ISSUER_WHERE))->text();
            QVERIFY(where.contains(Sjis("スマートフォン対応ページ")));
            QVERIFY(where.contains(Sjis("従来のページには表示されません")));
            QCOMPARE(dialog->accessibleDescription(), where);
            // Every field has its label for the keyboard and a name for a screen reader.
            const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
            for (const int id : kFieldIds) {
                QLineEdit* field = Field(dialog, id);
                QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
                QVERIFY2(std::ranges::any_of(
                             labels, [&](QLabel* label) { return label->buddy() == field; }),
                         qPrintable(field->objectName()));
            }
            // Keyboard only: the fields top to bottom from the first one on, then OK and
            // ｷｬﾝｾﾙ.
            QStringList order;
            // The name is recorded before each Tab, so the list starts at the initially focused
            // widget, and whatever the eighth Tab reaches is never read.
            for (int i = 0; i < 8; ++i) {
                QWidget* focused = dialog->focusWidget();
                order << focused->objectName();
                QTest::keyClick(focused, Qt::Key_Tab);
            }
            QStringList expected;
            for (const int id : kFieldIds) {
                expected << QStringLiteral("ctl%1").arg(id);
            }
            expected << QStringLiteral("ctl%1").arg(IDC_OK)
                     << QStringLiteral("ctl%1").arg(IDC_CANCEL);
            QCOMPARE(order, expected);
            // The number fields take no composition; the texts do. (What an input method asks
            // before it composes.)
            for (const int id : kFieldIds) {
                // Qt::ImEnabled is the query an input method sends before composing. The two
                // number fields must answer false and the text fields true, hence the != against
                // numbers.
                QInputMethodQueryEvent query(Qt::ImEnabled);
                QCoreApplication::sendEvent(Field(dialog, id), &query);
                const bool numbers = id == IDC_REGISTRATION_NUMBER || id == IDC_VALID_DAYS;
                QVERIFY2(query.value(Qt::ImEnabled).toBool() != numbers,
                         qPrintable(QString::number(id)));
            }

            // The address is not typed, so it keeps the opened sheet's value, which the second
            // dialog shows as empty.
            Type(dialog, IDC_ISSUER_NAME, "サンプル商店, 制作部");
            Type(dialog, IDC_ISSUER_PHONE, "03-1234-5678");
            Type(dialog, IDC_REGISTRATION_NUMBER, "T0123456789012");
            Type(dialog, IDC_VALID_DAYS, "30");
            Type(dialog, IDC_ISSUER_NOTE, "振込手数料はご負担ください");
            Click(dialog, IDC_OK);
        });
        t.Trigger(ID_FILE_ISSUER);
        // An empty message list means all five values passed the dialog's checks on OK.
        QVERIFY(t.Messages().empty());

        // Only the typed fields differ from the opened sheet; validDays is compared as the number
        // 30, not as text.
        Sheet expected = opened;
        expected.issuer.name = "サンプル商店, 制作部";
        expected.issuer.phone = "03-1234-5678";
        expected.issuer.registrationNumber = "T0123456789012";
        expected.issuer.validDays = 30;
        expected.issuer.note = "振込手数料はご負担ください";
        QVERIFY(t.Data() == expected);
        // A single undo entry named after the dialog shows that the five edits were applied as one
        // step.
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(), Sjis("元に戻す: 見積書の設定の変更(&U)\tCtrl+Z"));
        // The settings are for the modern page's print only: the owner still picks the page.
        QVERIFY(t.View()
                    .findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(IDC_MODERN_PAGE_CHECK))
                    ->isEnabled());

        t.Trigger(ID_EDIT_UNDO);
        QVERIFY(t.Data() == opened);
        // Undoing back to the opened data also clears the modified flag.
        QVERIFY(!t.Doc().IsModified());
        t.Trigger(ID_EDIT_REDO);
        QVERIFY(t.Data() == expected);

        // The dialog shows the settings it holds; Cancel leaves them and the history alone.
        t.OnNextModal([](QDialog* dialog) {
            QCOMPARE(Field(dialog, IDC_ISSUER_NAME)->text(), Sjis("サンプル商店, 制作部"));
            QCOMPARE(Field(dialog, IDC_ISSUER_ADDRESS)->text(), QString());
            QCOMPARE(Field(dialog, IDC_REGISTRATION_NUMBER)->text(), u"T0123456789012"_qs);
            QCOMPARE(Field(dialog, IDC_VALID_DAYS)->text(), u"30"_qs);
            Type(dialog, IDC_ISSUER_NAME, "別の名前");
            Click(dialog, IDC_CANCEL);
        });
        t.Trigger(ID_FILE_ISSUER);
        QVERIFY(t.Data() == expected);
        QVERIFY(!t.Action(ID_EDIT_REDO)->isEnabled());

        // Saved with them, the sheet is a v1.1 file that opens the same.
        QVERIFY(t.SaveAndReopen(QStringLiteral("issuer.qmk"))
                    .starts_with("<quoletkun maker data format v1.1>\r\n"));
        // Reopening the v1.1 file gives back the same sheet, so every issuer field survives the
        // save.
        QVERIFY(t.Data() == expected);

        // Every field emptied: no settings, and the file is the v1.0 one it was.
        t.OnNextModal([](QDialog* dialog) {
            // Clearing all six fields, valid days included, counts as having no settings, so the
            // data returns exactly to the opened sheet.
            for (const int id : kFieldIds) {
                Field(dialog, id)->clear();
            }
            Click(dialog, IDC_OK);
        });
        t.Trigger(ID_FILE_ISSUER);
        QVERIFY(t.Data() == opened);
        // Byte equality with the sample shows the writer falls back to the older format once no
        // issuer settings remain.
        QCOMPARE(WriteQmk(t.Data()), ReadBytes(kSample));
    }

    // Each case first fills a valid name and 30 days, then overwrites one field with a bad value,
    // so the single message seen comes from that field alone.
    void badValuesAreRefusedAndKeepTheDialogOpen() {
        struct Case {
            int field;
            const char* text;
            const char* message;
        };
        const char kNumber[] =
            "登録番号は、Tに続けて13桁の半角数字で入力してください(なければ空欄)。";
        const char kDays[] = "有効期限は0から365までの日数で入力してください(0か空欄で表示なし)。";
        // Refused examples: 12 digits after T, a lowercase t, no T at all; 366, above 0..365; a
        // non-digit; a negative number; and a tab in the name and in the note.
        const std::vector<Case> cases = {
            {IDC_REGISTRATION_NUMBER, "T012345678901", kNumber},
            {IDC_REGISTRATION_NUMBER, "t0123456789012", kNumber},
            {IDC_REGISTRATION_NUMBER, "01234567890123", kNumber},
            {IDC_VALID_DAYS, "366", kDays},
            {IDC_VALID_DAYS, "3a", kDays},
            {IDC_VALID_DAYS, "-1", kDays},
            {IDC_ISSUER_NAME, "サンプル\t商店",
             "発行者名は128バイト(全角64文字)までで、改行やタブなどの制御文字は使えません。"},
            {IDC_ISSUER_NOTE, "備考\tです",
             "備考は256バイト(全角128文字)までの1行で、改行やタブなどの制御文字は使えません。"},
        };
        AppUnderTest t;
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        const Sheet opened = t.Data();
        for (const Case& c : cases) {
            // Messages are cleared on each pass so the comparison sees only this case's message.
            t.platform.messages.clear();
            t.OnNextModal([&c](QDialog* dialog) {
                Type(dialog, IDC_ISSUER_NAME, "サンプル商店");
                Type(dialog, IDC_VALID_DAYS, "30");
                Type(dialog, c.field, c.text);
                Click(dialog, IDC_OK);
                // OK with a bad value must leave the dialog open. Cancel then closes it, so
                // nothing reaches the sheet and the document stays unmodified.
                QVERIFY2(dialog->isVisible(), c.text);
                // The field at fault takes the focus, to be put right.
                QCOMPARE(dialog->focusWidget(), Field(dialog, c.field));
                Click(dialog, IDC_CANCEL);
            });
            t.Trigger(ID_FILE_ISSUER);
            QCOMPARE(t.Messages(), std::vector<std::string>{c.message});
            QVERIFY(t.Data() == opened);
            QVERIFY(!t.Doc().IsModified());
        }
    }
};

// Runs every private slot of IssuerTest with Qt Test and returns qExec's result: zero when all
// pass, otherwise the number of failures.
int RunIssuerTests(int argc, char* argv[]) {
    IssuerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "IssuerTest.moc"
