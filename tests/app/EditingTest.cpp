// Undo and redo of the sheet, and whole lines moved, cleared, copied and pasted on the form.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <initializer_list>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Resources.h"
#include "page/Page.h"
#include "ui/FormTemplates.h"
#include "ui/LineDialogTemplate.h"

namespace {

const QString kSample = QStringLiteral(QMAKER_EXAMPLES "/sample.qmk");

// Looks up a control by its object name, "ctl" followed by the numeric id, anywhere under parent.
// Qt's findChild gives nullptr when no child has that name or it is not a T, and the callers here
// dereference the result directly.
template <typename T>
T* Control(QWidget* parent, int id) {
    return parent->findChild<T*>(QStringLiteral("ctl%1").arg(id));
}

// The line index counts from 0 and picks that line's edit button from kLineDialogIds. Index 2 is
// the third line on the form, which the undo text names 項目3.
QPushButton* EditButton(const AppUnderTest& t, int line) {
    return Control<QPushButton>(&t.View(), kLineDialogIds[line]);
}

QString NameShown(const AppUnderTest& t, int line) {
    return Control<QLabel>(&t.View(), kItemNameIds[line])->text();
}

// QVERIFY in a void helper only returns from the helper when it fails. The calling test records
// the failure and keeps running.
void OpenSample(AppUnderTest& t) {
    QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
}

// The frame gets the keyboard back after a modal window or a menu, so its shortcuts work.
void Activate(AppUnderTest& t) {
    // After a modal editor or a menu closes, keyboard focus may stay elsewhere. Without this, the
    // Ctrl shortcuts sent to the frame next would reach no action.
    t.Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
}

// Opens the next context menu and triggers its entry with this text (Shift_JIS).
// Answers the next pop-up menu with its entry of that text; shown gets the entries it had.
void ChooseFromNextMenu(AppUnderTest& t, const char* entry, QStringList* shown = nullptr) {
    // The callback runs when the application pops up its next menu and returns the action to
    // trigger. It walks every entry, so shown lists them all, skipping separators and marking
    // disabled ones " (off)". If two entries share the text, the last one wins. With no match it
    // records a failure and returns nullptr.
    t.OnNextMenu([entry, shown](QMenu& menu) -> QAction* {
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            if (shown != nullptr && !action->isSeparator()) {
                *shown << action->text() + (action->isEnabled() ? QString() : u" (off)"_qs);
            }
            if (action->text() == Sjis(entry)) {
                chosen = action;
            }
        }
        if (chosen == nullptr) {
            QTest::qFail("the menu has no such entry", __FILE__, __LINE__);
        }
        return chosen;
    });
}

}  // namespace

// QTest::qExec runs each private slot below as one test, in declaration order. Every slot builds
// its own AppUnderTest, so no sheet, history or clipboard carries over from one test to the next.
class EditingTest : public QObject {
    Q_OBJECT
  private slots:
    void undoAfterAnEditorOkRestoresTheSheetAndTheCaption() {
        AppUnderTest t;
        OpenSample(t);
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        // The sheet as loaded, kept for the undo check. Sheet is compared with ==, so every field
        // must return, not just the visible name.
        const Sheet opened = t.Data();
        QVERIFY(!t.Action(ID_EDIT_UNDO)->isEnabled());
        QVERIFY(!t.Action(ID_EDIT_REDO)->isEnabled());

        // The modal handler is set before the click. The editor's dialog loop would otherwise hold
        // the click until someone closed it by hand.
        t.OnNextModal([](QDialog* editor) {
            Control<QLineEdit>(editor, IDC_ITEM_NAME)->setText(Sjis("新しい名前"));
            Control<QPushButton>(editor, IDC_OK)->click();
        });
        EditButton(t, 2)->click();
        Activate(t);
        QCOMPARE(NameShown(t, 2), Sjis("新しい名前"));
        QCOMPARE(t.Caption(), Sjis("sample.qmk* - クオレットくんメーカー"));
        QVERIFY(t.Action(ID_EDIT_UNDO)->isEnabled());
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(), Sjis("元に戻す: 項目3の編集(&U)\tCtrl+Z"));

        // Ctrl+Z goes to the frame, not the form control, so this exercises the frame's shortcut.
        // Undoing the only step brings back the saved state, so the modified flag and the asterisk
        // in the caption both clear.
        QTest::keyClick(&t.Frame(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(t.Data() == opened);
        QCOMPARE(NameShown(t, 2), Sjis("追加ページの写真撮影"));
        QVERIFY(!t.Doc().IsModified());
        QCOMPARE(t.Caption(), Sjis("sample.qmk - クオレットくんメーカー"));
        QVERIFY(!t.Action(ID_EDIT_UNDO)->isEnabled());
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(), Sjis("元に戻す(&U)\tCtrl+Z"));
        QCOMPARE(t.Action(ID_EDIT_REDO)->text(), Sjis("やり直し: 項目3の編集(&R)\tCtrl+Y"));

        // Ctrl+Shift+Z is the second redo shortcut, as the shortcut list checked below confirms.
        // Redo makes the sheet modified again and leaves nothing more to redo.
        QTest::keyClick(&t.Frame(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(NameShown(t, 2), Sjis("新しい名前"));
        QVERIFY(t.Doc().IsModified());
        QVERIFY(!t.Action(ID_EDIT_REDO)->isEnabled());
        QCOMPARE(t.Action(ID_EDIT_REDO)->statusTip(), Sjis("直前に元に戻した動作をやり直す"));
        QCOMPARE(t.Action(ID_EDIT_REDO)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

        // New starts with no history.
        t.platform.SetNextAnswer(Button::No);
        // New asks whether to keep the modified sheet, and the fake platform answers No. The
        // history must then be empty in both directions.
        t.Trigger(ID_FILE_NEW);
        QVERIFY(!t.Action(ID_EDIT_UNDO)->isEnabled());
        QVERIFY(!t.Action(ID_EDIT_REDO)->isEnabled());
    }

    void undoingBackToTheSavedSheetClearsTheModifiedFlag() {
        AppUnderTest t;
        // The default sheet is changed first, so the save that follows puts a saved point in the
        // middle of the history.
        Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->click();
        t.platform.SetNextFileName(t.folder.filePath(u"saved.qmk"_qs).toStdString());
        t.Trigger(ID_FILE_SAVE);
        QCOMPARE(t.Caption(), Sjis("saved.qmk - クオレットくんメーカー"));
        Control<QCheckBox>(&t.View(), IDC_SENDMAIL_CHECK)->setChecked(false);
        // setChecked above changes a box without a user click. The undo text checked next names
        // the tax setting, which was clicked last.
        QTest::mouseClick(Control<QCheckBox>(&t.View(), IDC_TAX_CHECK), Qt::LeftButton);
        QCOMPARE(t.Caption(), Sjis("saved.qmk* - クオレットくんメーカー"));
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(), Sjis("元に戻す: 消費税計算の設定(&U)\tCtrl+Z"));

        // The tax box was checked at save time. Undoing its second click therefore lands exactly
        // on the saved sheet, and only then does the modified flag clear.
        t.Trigger(ID_EDIT_UNDO);  // back to the saved sheet
        QVERIFY(t.Data().withTax);
        QVERIFY(!t.Doc().IsModified());
        QCOMPARE(t.Caption(), Sjis("saved.qmk - クオレットくんメーカー"));
        t.Trigger(ID_EDIT_UNDO);  // before the save
        QVERIFY(!t.Data().withTax);
        QVERIFY(!Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->isChecked());
        QVERIFY(t.Doc().IsModified());
        t.Trigger(ID_EDIT_REDO);
        QVERIFY(!t.Doc().IsModified());
    }

    void theAddressIsOneStepPerVisit() {
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        auto* address = Control<QLineEdit>(&t.View(), IDC_MAILADDR);
        address->setFocus();
        // Typing marks the document modified at once, but the whole address becomes one undo step,
        // not one step per key.
        QTest::keyClicks(address, u"shop@example.jp"_qs);
        QVERIFY(t.Doc().IsModified());
        EditButton(t, 0)->setFocus();  // leaving the field makes the step
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(),
                 Sjis("元に戻す: 送信先アドレスの編集(&U)\tCtrl+Z"));
        t.Trigger(ID_EDIT_UNDO);
        // A single undo removes every character typed during that visit to the field.
        QCOMPARE(t.Data().mailAddress, std::string());
        QCOMPARE(address->text(), QString());
        QVERIFY(!t.Action(ID_EDIT_UNDO)->isEnabled());

        // Undo from the menu while still in the field takes back what was typed there.
        address->setFocus();
        QTest::keyClicks(address, u"a@b.jp"_qs);
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(),
                 Sjis("元に戻す: 送信先アドレスの編集(&U)\tCtrl+Z"));
        QVERIFY(!t.Action(ID_EDIT_REDO)->isEnabled());  // typing drops what could be redone
        t.Trigger(ID_EDIT_UNDO);
        QCOMPARE(t.Data().mailAddress, std::string());
        QCOMPARE(t.Action(ID_EDIT_REDO)->text(),
                 Sjis("やり直し: 送信先アドレスの編集(&R)\tCtrl+Y"));
    }

    void aLineMovedWithAltUpWritesThePageInTheNewOrder() {
        AppUnderTest t;
        OpenSample(t);
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        const Sheet opened = t.Data();
        // 保守(月額) has its own quantity field; サーバー・ドメイン has none.
        Sheet expected = opened;
        // Moving line index 4 up swaps it with index 3. The moved line had its own quantity field,
        // so its link follows it to its new index, 3. The other line has no field and keeps its
        // link unchanged.
        expected.lines[3] = opened.lines[4];
        expected.lines[3].quantityLink = 3;
        expected.lines[4] = opened.lines[3];

        EditButton(t, 4)->setFocus();
        // Alt+Up on the fifth line's button moves that line up one place. Focus follows it to
        // index 3, so repeated Alt+Up keeps moving the same line.
        QTest::keyClick(EditButton(t, 4), Qt::Key_Up, Qt::AltModifier);
        QVERIFY(t.Data() == expected);
        QCOMPARE(NameShown(t, 3), Sjis("保守(月額)"));
        QCOMPARE(QApplication::focusWidget(), EditButton(t, 3));
        // The written page must match one built directly from the expected order. This shows the
        // move reached the sheet that the page is generated from, not only the form.
        QCOMPARE(PageBytes(t.Data()), PageBytes(expected));
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(), Sjis("元に戻す: 項目5の移動(&U)\tCtrl+Z"));

        // The context menu from the keyboard moves it back.
        QStringList entries;
        // Shift+F10 opens the context menu from the keyboard, and the entries it held are
        // recorded. Paste is off because nothing has been copied yet in this test.
        ChooseFromNextMenu(t, "下へ移動(&D)\tAlt+↓", &entries);
        QTest::keyClick(EditButton(t, 3), Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(t.Data() == opened);
        // The menu's entries and their order are part of what this test checks.
        QCOMPARE(entries,
                 (QStringList{Sjis("上へ移動(&U)\tAlt+↑"), Sjis("下へ移動(&D)\tAlt+↓"),
                              Sjis("切り取り(&T)\tCtrl+X"), Sjis("ｺﾋﾟｰ(&C)\tCtrl+C"),
                              Sjis("貼り付け(&P)\tCtrl+V (off)"), Sjis("この項目を空にする(&E)")}));
        // The last line in use cannot move down past the empty lines.
        QVERIFY(!t.View().MoveLine(4, 1));
    }

    void linesAreCopiedPastedAndClearedWithTheirCount() {
        AppUnderTest t;
        OpenSample(t);
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        EditButton(t, 1)->setFocus();
        QTest::keyClick(EditButton(t, 1), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(t.platform.clipboard.has_value());
        // The clipboard holds plain text: the line's name on its own row, then each choice with
        // its price after a tab.
        QVERIFY(t.platform.clipboard->starts_with("追加ページ\nテキスト中心\t5000\n"));

        // In another line's editor the copied line brings its choices, not its name.
        t.OnNextModal([&t](QDialog* editor) {
            auto* list = Control<QTreeWidget>(editor, IDC_SUB_LIST);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
            // The editor opened here is for the first line, which already has three choices.
            // Pasting appends the copied line's three choices after them, at rows 3 to 5.
            QCOMPARE(list->topLevelItemCount(), 3 + 3);
            QCOMPARE(list->topLevelItem(3)->text(0), Sjis("テキスト中心"));
            // The editor shows prices with two decimals, so a stored 5000 appears as 5000.00.
            QCOMPARE(list->topLevelItem(3)->text(1), u"5000.00"_qs);
            editor->reject();
        });
        EditButton(t, 0)->click();
        Activate(t);

        EditButton(t, 6)->setFocus();
        // Pasting onto index 6, past the last line in use, extends the sheet. The line count
        // becomes 7, one more than the highest index used.
        QTest::keyClick(EditButton(t, 6), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t.Data().lineCount, 7);
        QCOMPARE(t.Data().lines[6].name, t.Data().lines[1].name);
        QCOMPARE(t.Data().lines[6].quantityLink, 6);  // its own field, as it had
        QCOMPARE(NameShown(t, 6), Sjis("追加ページ"));

        // Clearing asks first; No keeps the line.
        t.platform.SetNextAnswer(Button::No);
        ChooseFromNextMenu(t, "この項目を空にする(&E)");
        QLabel* name7 = Control<QLabel>(&t.View(), kItemNameIds[6]);
        // The right-click lands 2 pixels inside the seventh line's name label. It is sent twice,
        // once for the No answer and once for the answer that clears the line.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2),
                                     name7->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(name7, &rightClick);
        QCOMPARE(t.Data().lineCount, 7);
        ChooseFromNextMenu(t, "この項目を空にする(&E)");
        QApplication::sendEvent(name7, &rightClick);
        // Clearing the last line in use lowers the count to one past the highest line still
        // holding something. Index 5 was already empty, so the count drops from 7 to 5.
        QCOMPARE(t.Data().lineCount, 5);  // lines 6 and 7 hold nothing now
        QCOMPARE(NameShown(t, 6), Sjis("未登録"));
        QCOMPARE(t.platform.messages.back().text,
                 std::string("項目7を空にしますか？\n品名と価格はすべて消えます。"));

        // Cut takes the line off and asks nothing; undo brings it back.
        const Sheet beforeCut = t.Data();
        Activate(t);  // the menu had the keyboard
        EditButton(t, 0)->setFocus();
        const std::size_t asked = t.platform.messages.size();
        // Cut on the first line empties it in place, without shifting the lines below. That is why
        // the count stays at 5, and it asks no question.
        QTest::keyClick(EditButton(t, 0), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(t.platform.messages.size(), asked);
        QVERIFY(t.Data().lines[0].name.empty());
        QCOMPARE(t.Data().lineCount, 5);
        t.Trigger(ID_EDIT_UNDO);
        QVERIFY(t.Data() == beforeCut);
    }

    // A condition follows the choices it names; when the editor deletes all of them, or a move
    // puts the line above the line it names, the condition goes and the form says which line
    // lost it, once. Undo brings the condition back.
    void aConditionWhoseChoicesGoIsRemovedAndSaid() {
        AppUnderTest t;
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lineCount = 3;
            sheet.lines[0].name = "デザイン";
            sheet.lines[0].choiceCount = 2;
            sheet.lines[0].choices[0].name = "テンプレート";
            sheet.lines[0].choices[1].name = "オリジナル";
            for (int g : {1, 2}) {
                sheet.lines[g].name = g == 1 ? "ロゴ" : "写真";
                sheet.lines[g].choiceCount = 1;
                sheet.lines[g].choices[0].name = "あり";
                sheet.lines[g].showIfLine = 0;
            }
            sheet.lines[1].showIfChoices = {1};
            sheet.lines[2].showIfChoices = {0, 1};
        });
        const Sheet before = t.Data();
        // In the first line's editor this deletes choice index 1, so exactly one choice remains.
        t.OnNextModal([](QDialog* editor) {
            auto* list = Control<QTreeWidget>(editor, IDC_SUB_LIST);
            list->setCurrentItem(list->topLevelItem(1));
            Control<QPushButton>(editor, IDC_DELETE_SUB)->click();
            QCOMPARE(list->topLevelItemCount(), 1);
            Control<QPushButton>(editor, IDC_OK)->click();
        });
        EditButton(t, 0)->click();
        // The second line named only the deleted choice, so its condition goes entirely. The third
        // keeps its surviving choice 0. Only the second line is named in the message.
        QCOMPARE(t.Data().lines[1].showIfLine, -1);
        QVERIFY(t.Data().lines[1].showIfChoices.empty());
        QCOMPARE(t.Data().lines[2].showIfChoices, std::vector<int>{0});  // one choice left
        QCOMPARE(t.Messages(),
                 std::vector<std::string>{
                     "項目2の表示条件は、選んでいた品名がなくなったため削除しました"});
        QCOMPARE(Control<QLabel>(&t.View(), kLineRuleMarkIds[1])->text(), QString());
        QCOMPARE(Control<QLabel>(&t.View(), kLineRuleMarkIds[2])->text(), Sjis("条件"));
        t.Trigger(ID_EDIT_UNDO);
        QVERIFY(t.Data() == before);

        // Line 3 moved above the line it names: its condition cannot stand.
        t.platform.messages.clear();
        // The first move leaves 写真 at index 1, still below the line it names, so nothing is said.
        // The second move puts it at index 0, above that line, and only then is its condition
        // dropped.
        QVERIFY(t.View().MoveLine(2, -1));
        QVERIFY(t.View().MoveLine(1, -1));
        QCOMPARE(t.Data().lines[0].name, std::string("写真"));
        QCOMPARE(t.Data().lines[0].showIfLine, -1);
        QCOMPARE(t.Messages(),
                 std::vector<std::string>{"項目1の表示条件は、成り立たなくなったため削除しました"});

        // Clearing the named line takes the conditions on it; asked first, then told.
        t.Trigger(ID_EDIT_UNDO);
        // One undo per move, so two undos return to the starting sheet.
        t.Trigger(ID_EDIT_UNDO);
        QVERIFY(t.Data() == before);
        // ClearLine first asks for confirmation, which is the first message. The second message
        // names both dependent lines in one notice.
        t.platform.messages.clear();
        t.View().ClearLine(0);
        QCOMPARE(t.Messages().size(), 2u);
        QCOMPARE(t.Messages()[1],
                 std::string(
                     "項目2・項目3の表示条件は、条件にしていた項目が空になったため削除しました"));
    }

    // 品目編集 edits the line's unit, range, quantity discounts and 表示条件 by keyboard, each
    // control named for a screen reader, and OK makes them one step.
    void theLineRulesAreEditedInTheItemEditorAsOneStep() {
        // The second line has its own quantity field, because quantityLink equals its own index.
        // This turns on the unit, range and discount controls for the Tab walk.
        AppUnderTest t;
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lineCount = 2;
            sheet.lines[0].name = "デザイン";
            sheet.lines[0].choiceCount = 3;
            sheet.lines[0].choices[0].name = "テンプレート";
            sheet.lines[0].choices[1].name = "オリジナル";
            sheet.lines[0].choices[2].name = "フルオーダー";
            sheet.lines[1].name = "ページ数";
            sheet.lines[1].choiceCount = 1;
            sheet.lines[1].choices[0] = {"1ページ", 5000};
            sheet.lines[1].quantityLink = 1;
        });
        const Sheet before = t.Data();
        t.OnNextModal([](QDialog* editor) {
            const auto focused = [] { return QApplication::focusWidget(); };
            // Starting from the quantity toggle, each of the 11 Tab presses records the focused
            // control's name. Each one must also give a screen reader a non-empty name.
            Control<QWidget>(editor, IDC_QUANTITY_OWN)->setFocus();
            QStringList order;
            for (int i = 0; i < 11; ++i) {
                QTest::keyClick(focused(), Qt::Key_Tab);
                order << focused()->objectName();
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focused());
                QVERIFY2(spoken != nullptr && !spoken->text(QAccessible::Name).isEmpty(),
                         qPrintable(focused()->objectName()));
            }
            QStringList expected;
            // The choices of the condition wait for its line; 常に表示 has none.
            for (int id : std::initializer_list<int>{
                     IDC_UNIT, IDC_LOWEST_QUANTITY, IDC_HIGHEST_QUANTITY, IDC_QUANTITY_TIERS,
                     IDC_QUANTITY_TIER_FROM, IDC_QUANTITY_TIER_PERCENT, IDC_ADD_QUANTITY_TIER,
                     IDC_DELETE_QUANTITY_TIER, IDC_CONDITION_LINE, IDC_OK, IDC_CANCEL}) {
                expected << QStringLiteral("ctl%1").arg(id);
            }
            QCOMPARE(order, expected);
            // These are the range fields' values before any edit.
            QCOMPARE(Control<QLineEdit>(editor, IDC_LOWEST_QUANTITY)->text(), u"0"_qs);
            QCOMPARE(Control<QLineEdit>(editor, IDC_HIGHEST_QUANTITY)->text(), u"99999"_qs);

            const auto type = [editor](int id, const char* text) {
                auto* field = Control<QLineEdit>(editor, id);
                field->setFocus();
                field->selectAll();
                // As an input method commits the text; keyClicks knows only ASCII keys.
                field->insert(Sjis(text));
            };
            type(IDC_UNIT, "ページ");
            type(IDC_LOWEST_QUANTITY, "1");
            type(IDC_HIGHEST_QUANTITY, "50");
            // The tiers are added as 20 then 10. The list shows them sorted by starting quantity,
            // 10 first, and the sheet stores them in that same order.
            for (const auto& [from, percent] : {std::pair{"20", "15"}, std::pair{"10", "10"}}) {
                type(IDC_QUANTITY_TIER_FROM, from);
                type(IDC_QUANTITY_TIER_PERCENT, percent);
                QTest::keyClick(Control<QPushButton>(editor, IDC_ADD_QUANTITY_TIER), Qt::Key_Space);
            }
            QCOMPARE(Control<QTreeWidget>(editor, IDC_QUANTITY_TIERS)->topLevelItem(0)->text(1),
                     u"10%"_qs);

            auto* line = Control<QComboBox>(editor, IDC_CONDITION_LINE);
            line->setFocus();
            // Down moves the condition's line away from the first entry to 項目1. That enables its
            // choice list, which comes next in tab order.
            QTest::keyClick(line, Qt::Key_Down);
            QCOMPARE(line->currentText(), Sjis("項目1 デザイン"));
            auto* choices = Control<QTreeWidget>(editor, IDC_CONDITION_CHOICES);
            QVERIFY(choices->isEnabled());
            QCOMPARE(choices->topLevelItemCount(), 3);
            QTest::keyClick(line, Qt::Key_Tab);
            QCOMPARE(focused(), choices);
            // No choice checked is no condition: said, and the dialog stays.
            QTest::keyClick(Control<QPushButton>(editor, IDC_OK), Qt::Key_Space);
            // Pressing OK with no choice checked keeps the editor open. It produces the one
            // message checked after the dialog closes.
            QVERIFY(editor->isVisible());
            for (int row : {1, 2}) {
                choices->setCurrentItem(choices->topLevelItem(row));
                QTest::keyClick(choices, Qt::Key_Space);
            }
            QCOMPARE(choices->topLevelItem(2)->checkState(0), Qt::Checked);
            QTest::keyClick(Control<QPushButton>(editor, IDC_OK), Qt::Key_Space);
        });
        EditButton(t, 1)->click();
        QCOMPARE(t.Messages(), std::vector<std::string>{"表示条件の品名を1つ以上選んでください。"});
        const Line& edited = t.Data().lines[1];
        QCOMPARE(edited.unit, std::string("ページ"));
        QCOMPARE(edited.lowestQuantity, 1);
        QCOMPARE(edited.highestQuantity, 50);
        QVERIFY((edited.quantityDiscounts == std::vector<QuantityDiscount>{{10, 10}, {20, 15}}));
        QCOMPARE(edited.showIfLine, 0);
        QCOMPARE(edited.showIfChoices, (std::vector<int>{1, 2}));
        // The mark reads 条件他, which differs from the plain 条件 shown for a line whose only rule is
        // a condition.
        QCOMPARE(Control<QLabel>(&t.View(), kLineRuleMarkIds[1])->text(), Sjis("条件他"));
        QCOMPARE(t.Action(ID_EDIT_UNDO)->text(), Sjis("元に戻す: 項目2の編集(&U)\tCtrl+Z"));
        t.Trigger(ID_EDIT_UNDO);
        QVERIFY(t.Data() == before);
    }

    // Where a rule cannot apply its controls are off and say why, on screen and to a screen
    // reader; choosing 有り turns the quantity field's rules on.
    void rulesThatCannotApplyAreOffWithTheirReason() {
        // A single line with no quantity field of its own. Its unit stays off, and its condition
        // is off too because it is the first line.
        AppUnderTest t;
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lineCount = 1;
            sheet.lines[0].name = "コース";
            sheet.lines[0].choiceCount = 1;
            sheet.lines[0].choices[0].name = "松";
        });
        t.OnNextModal([](QDialog* editor) {
            auto* unit = Control<QLineEdit>(editor, IDC_UNIT);
            QVERIFY(!unit->isEnabled());
            const QString noField = Sjis("数量入力を「有り」にすると設定できます。");
            QCOMPARE(Control<QLabel>(editor, IDC_QUANTITY_NOTE)->text(), noField);
            QCOMPARE(unit->accessibleDescription(), noField);
            QVERIFY(!Control<QWidget>(editor, IDC_CONDITION_LINE)->isEnabled());
            QCOMPARE(Control<QLabel>(editor, IDC_CONDITION_NOTE)->text(),
                     Sjis("最初の項目には付けられません。"));
            // The quantity toggle enables the unit field and clears its accessible description.
            // The line's quantityLink becomes its own index, 0.
            Control<QAbstractButton>(editor, IDC_QUANTITY_OWN)->click();
            QVERIFY(unit->isEnabled());
            QVERIFY(unit->accessibleDescription().isEmpty());
            unit->insert(Sjis("枚"));
            Control<QPushButton>(editor, IDC_OK)->click();
        });
        EditButton(t, 0)->click();
        QCOMPARE(t.Data().lines[0].unit, std::string("枚"));
        QCOMPARE(t.Data().lines[0].quantityLink, 0);
    }
};

// qExec returns nonzero when any slot fails. RunAppTests adds this result into the total it
// returns.
int RunEditingTests(int argc, char* argv[]) {
    EditingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditingTest.moc"
