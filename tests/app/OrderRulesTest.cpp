// The 料金ルール dialog: the order's 基本料金, 最低料金 and まとめ割引 edited as one step.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <initializer_list>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Resources.h"
#include "document/SheetFile.h"
#include "ui/OrderRulesDialogTemplate.h"

namespace {

// QMAKER_EXAMPLES must expand to a string literal, because it is joined to the file name by
// literal concatenation inside QStringLiteral.
const QString kSample = QStringLiteral(QMAKER_EXAMPLES "/sample.qmk");

template <typename T>
T* Control(QWidget* parent, int id) {
    // Controls are found by object name, "ctl" followed by the numeric id, so id 1001 would be
    // looked up as "ctl1001". findChild returns null when no child of type T has that name, and
    // every caller dereferences the result at once.
    return parent->findChild<T*>(QStringLiteral("ctl%1").arg(id));
}

void Type(QDialog* dialog, int id, const char* text) {
    // The field's whole text is replaced in one call rather than typed key by key. A bad value
    // therefore reaches the dialog only when OK or the add button is pressed.
    Control<QLineEdit>(dialog, id)->setText(Sjis(text));
}

void Click(QDialog* dialog, int id) {
    Control<QPushButton>(dialog, id)->click();
}

// AddTier follows the same steps a user takes. Both tier fields must hold their values before the
// add button is clicked, since the click takes whatever the fields show at that moment.
void AddTier(QDialog* dialog, const char* from, const char* percent) {
    Type(dialog, IDC_TIER_FROM, from);
    Type(dialog, IDC_TIER_PERCENT, percent);
    Click(dialog, IDC_ADD_TIER);
}

}  // namespace

// QTest::qExec runs each private slot as one test case. RunOrderRulesTests at the end is how these
// cases are started.
class OrderRulesTest : public QObject {
    Q_OBJECT
  private slots:
    // One round trip: edit through the dialog, check the document, undo and redo, reopen the
    // dialog to see the stored values, cancel, then save and reopen the file.
    void rulesAreSetAsOneStepSavedAsTheNewFormatAndShownAgain() {
        AppUnderTest t;
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        // The data as opened is the baseline. Undo must restore exactly this, and the expected
        // result differs from it only in the four rule fields.
        const Sheet opened = t.Data();
        // The command must be on the toolbar as well, not only reachable through the menu.
        QVERIFY(t.Frame().ToolBar()->actions().contains(t.Action(ID_EDIT_ORDER_RULES)));

        // The handler is registered before the Trigger below, because the dialog is only shown,
        // and closed again, while Trigger runs.
        t.OnNextModal([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), Sjis("料金ルール"));
            // Keyboard only: the fields in a sensible Tab order, from the first one on, and
            // each named for a screen reader.
            QStringList order;
            // Ten Tab presses, one for each expected control. Each focused control is recorded
            // before its press, so the first entry also checks where focus starts when the dialog
            // opens.
            for (int i = 0; i < 10; ++i) {
                QWidget* focused = dialog->focusWidget();
                order << focused->objectName();
                // Every field needs an accessible name; buttons are exempt. When the check fails,
                // the failing control's object name is printed.
                QVERIFY2(!focused->accessibleName().isEmpty() ||
                             qobject_cast<QAbstractButton*>(focused) != nullptr,
                         qPrintable(focused->objectName()));
                QTest::keyClick(focused, Qt::Key_Tab);
            }
            QStringList expected;
            for (int id : std::initializer_list<int>{
                     IDC_FEE_NAME, IDC_FEE_AMOUNT, IDC_MINIMUM_CHARGE, IDC_TIER_LIST, IDC_TIER_FROM,
                     IDC_TIER_PERCENT, IDC_ADD_TIER, IDC_DELETE_TIER, IDC_OK, IDC_CANCEL}) {
                expected << QStringLiteral("ctl%1").arg(id);
            }
            QCOMPARE(order, expected);

            Type(dialog, IDC_FEE_NAME, "出張費");
            Type(dialog, IDC_FEE_AMOUNT, "3000");
            // Two decimals is the most a price may carry, as the other test's 1000.005 case shows,
            // so 20000.50 is accepted.
            Type(dialog, IDC_MINIMUM_CHARGE, "20000.50");
            // Tiers keep ascending whatever the order they are added in; a third one added and
            // deleted again leaves no trace.
            AddTier(dialog, "50000", "10");
            // 30000 is added after 50000 but must still come first. 90000 then becomes the third
            // row, at index 2.
            AddTier(dialog, "30000", "5");
            AddTier(dialog, "90000", "20");
            auto* list = Control<QTreeWidget>(dialog, IDC_TIER_LIST);
            // Selecting a row copies its values into the entry fields, formatted with two
            // decimals, so 90000 reads back as "90000.00".
            list->setCurrentItem(list->topLevelItem(2));
            QCOMPARE(Control<QLineEdit>(dialog, IDC_TIER_FROM)->text(), u"90000.00"_qs);
            // Deleting removes only the selected row, leaving 30000 and 50000. Column 0 of a row
            // shows the lower bound and column 1 the percentage with a % sign.
            Click(dialog, IDC_DELETE_TIER);
            QCOMPARE(list->topLevelItemCount(), 2);
            QCOMPARE(list->topLevelItem(0)->text(0), u"30000.00"_qs);
            QCOMPARE(list->topLevelItem(0)->text(1), u"5%"_qs);
            Click(dialog, IDC_OK);
        });
        t.Trigger(ID_EDIT_ORDER_RULES);
        // No message box came up, so every value entered was accepted.
        QVERIFY(t.Messages().empty());

        // Only the rule fields may change. The rest of the opened sheet must carry over unchanged,
        // because Sheet's == compares the whole sheet.
        Sheet expected = opened;
        expected.baseFeeName = "出張費";
        expected.baseFee = 3000;
        expected.minimumCharge = 20000.50;
        // Tiers are stored as {from, percent} pairs sorted by from. The deleted 90000 tier is
        // absent.
        expected.orderDiscounts = {{30000, 5}, {50000, 10}};
        QVERIFY(t.Data() == expected);
        // The asterisk in the caption marks the document as modified. The undo text names a single
        // edit for the rules, so OK recorded the four fields as one history step.
        QCOMPARE(t.Caption(), Sjis("sample.qmk* - クオレットくんメーカー"));
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(), Sjis("元に戻す: 料金ルールの編集(&U)\tCtrl+Z"));

        // One undo puts all four fields back at once. It also clears the modified state, because
        // the document was unmodified when it was opened.
        t.Trigger(ID_EDIT_UNDO);
        QVERIFY(t.Data() == opened);
        QVERIFY(!t.Doc().IsModified());
        t.Trigger(ID_EDIT_REDO);
        // Redo reapplies the same single step, bringing back every rule.
        QVERIFY(t.Data() == expected);

        // The dialog shows the rules it holds; Cancel leaves them and the history alone.
        t.OnNextModal([](QDialog* dialog) {
            QCOMPARE(Control<QLineEdit>(dialog, IDC_FEE_NAME)->text(), Sjis("出張費"));
            // Stored amounts are shown with two decimals, so the fee of 3000 reads "3000.00".
            QCOMPARE(Control<QLineEdit>(dialog, IDC_FEE_AMOUNT)->text(), u"3000.00"_qs);
            QCOMPARE(Control<QLineEdit>(dialog, IDC_MINIMUM_CHARGE)->text(), u"20000.50"_qs);
            auto* tiers = Control<QTreeWidget>(dialog, IDC_TIER_LIST);
            QCOMPARE(tiers->topLevelItemCount(), 2);
            // Tab into the list picks no tier; the arrow keys do, and fill the fields.
            auto* from = Control<QLineEdit>(dialog, IDC_TIER_FROM);
            Control<QLineEdit>(dialog, IDC_MINIMUM_CHARGE)->setFocus();
            // Tab from the minimum charge field must land on the tier list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), tiers);
            // Entering the list by keyboard must not select a row, so the tier fields stay empty.
            QVERIFY(from->text().isEmpty());
            // Pressing Down selects exactly one row, and that row's lower bound fills the from
            // field.
            QTest::keyClick(tiers, Qt::Key_Down);
            QCOMPARE(tiers->selectedItems().size(), 1);
            QCOMPARE(from->text(), tiers->selectedItems().front()->text(0));
            // The name is changed and then Cancel is pressed, so any effect on the document would
            // come from Cancel.
            Type(dialog, IDC_FEE_NAME, "別の名前");
            Click(dialog, IDC_CANCEL);
        });
        t.Trigger(ID_EDIT_ORDER_RULES);
        // The data is unchanged after Cancel, and no redo step is available, just as after the
        // earlier redo.
        QVERIFY(t.Data() == expected);
        QVERIFY(!t.Action(ID_EDIT_REDO)->isEnabled());

        // Saved with its rules, the sheet is a v1.1 file that opens the same.
        QVERIFY(t.SaveAndReopen(QStringLiteral("rules.qmk"))
                    .starts_with("<quoletkun maker data format v1.1>\r\n"));
        // After the reopen, every rule reads back equal to what was saved.
        QVERIFY(t.Data() == expected);
    }

    // Each case first fills every field with a valid value and then overwrites one field with a
    // bad one. The message that follows can then come only from that field.
    void badValuesAreRefusedAndKeepTheDialogOpen() {
        struct Case {
            int field;
            const char* text;
            const char* message;
        };
        // The percentage must be a whole number from 1 to 99, so 0, 100 and 5.5 all fail. The tier
        // start allows at most two decimals, so 1000.005 fails. A thousands comma is refused as a
        // non-digit, and 100000000 is outside the price range.
        const std::vector<Case> cases = {
            {IDC_TIER_PERCENT, "0", "割引率は1から99までの整数で入力してください。"},
            {IDC_TIER_PERCENT, "100", "割引率は1から99までの整数で入力してください。"},
            {IDC_TIER_PERCENT, "5.5", "割引率は1から99までの整数で入力してください。"},
            {IDC_TIER_FROM, "1000.005", "小数点以下は２位までです。"},
            {IDC_FEE_AMOUNT, "3,000", "価格に半角数字以外の文字は入力できません。"},
            {IDC_MINIMUM_CHARGE, "100000000", "価格の範囲オーバー"},
            // A fee needs its name.
            {IDC_FEE_NAME, "", "基本料金の名前を入力してください。"},
        };
        AppUnderTest t;
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        const Sheet opened = t.Data();
        for (const Case& c : cases) {
            // Messages are cleared for each case, so the comparison sees only the messages this
            // case produced.
            t.platform.messages.clear();
            t.OnNextModal([&c](QDialog* dialog) {
                Type(dialog, IDC_FEE_NAME, "出張費");
                Type(dialog, IDC_FEE_AMOUNT, "3000");
                Type(dialog, IDC_TIER_FROM, "10000");
                Type(dialog, IDC_TIER_PERCENT, "5");
                // The bad value is written last and replaces the valid value of the same field.
                // For example, "" replaces the fee name "出張費".
                Type(dialog, c.field, c.text);
                Click(dialog, IDC_OK);
                // A refused OK must leave the dialog open; the bad text is printed if it closed.
                // Cancel then closes the dialog so that Trigger can return.
                QVERIFY2(dialog->isVisible(), c.text);
                Click(dialog, IDC_CANCEL);
            });
            t.Trigger(ID_EDIT_ORDER_RULES);
            // Each bad value produces exactly one message, with the expected text.
            QCOMPARE(t.Messages(), std::vector<std::string>{c.message});
            // The refused edit changed nothing in the document and did not mark it as modified.
            QVERIFY(t.Data() == opened);
            QVERIFY(!t.Doc().IsModified());
        }

        // A ninth tier has no room.
        t.ShowSheet([](Sheet& sheet) {
            // The sheet is filled up to the limit: 1000 at 1%, 2000 at 2% and so on, one tier per
            // step up to kMaxDiscountTiers. The dialog therefore opens already full.
            for (int i = 1; i <= kMaxDiscountTiers; ++i) {
                sheet.orderDiscounts.push_back({i * 1000.0, i});
            }
        });
        const Sheet full = t.Data();
        t.platform.messages.clear();
        t.OnNextModal([](QDialog* dialog) {
            // An add past the limit is refused, so the row count stays at kMaxDiscountTiers. The
            // limit's message is checked after Trigger returns.
            AddTier(dialog, "99000", "50");
            QCOMPARE(Control<QTreeWidget>(dialog, IDC_TIER_LIST)->topLevelItemCount(),
                     kMaxDiscountTiers);
            Click(dialog, IDC_CANCEL);
        });
        t.Trigger(ID_EDIT_ORDER_RULES);
        QCOMPARE(t.Messages(), std::vector<std::string>{"まとめ割引は8段までです。"});
        // Cancel leaves the full sheet exactly as it was shown.
        QVERIFY(t.Data() == full);
    }
};

int RunOrderRulesTests(int argc, char* argv[]) {
    OrderRulesTest test;
    // qExec runs every private slot with the given command line. It returns 0 only when all of
    // them pass.
    return QTest::qExec(&test, argc, argv);
}

#include "OrderRulesTest.moc"
