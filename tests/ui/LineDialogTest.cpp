/*
 * Drives LineDialog through real Qt input under QTest: mouse clicks, key events, input method
 * events and context menus. A FakePlatform records or scripts every message box, beep, clipboard
 * write and list menu. The Editor helper sets the dialog's m_group, m_lineIndex and
 * m_previousQuantityLink before opening it, and finds each control by the object name "ctl" plus
 * its id. The slots cover what opening shows; adding, replacing, deleting, sorting and moving
 * choices; the quantity radio group; the 48-byte and code page 932 limits on typed, committed and
 * pasted text; OK and Cancel; clipboard paste and copy; and a screenshot of a full list.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtText.h"
#include "ui/LineDialog.h"
#include "ui/LineDialogTemplate.h"

namespace {

// Builds a Line from a name, (name, price) pairs and a quantityLink, with choiceCount set to the
// number of pairs; subs must have no more entries than choices has slots.
Line Group(const std::string& name, std::vector<std::pair<std::string, double>> subs,
           int link = -1) {
    Line group;
    group.name = name;
    group.quantityLink = link;
    group.choiceCount = static_cast<int>(subs.size());
    for (std::size_t i = 0; i < subs.size(); ++i) {
        group.choices[i].name = subs[i].first;
        group.choices[i].price = subs[i].second;
    }
    return group;
}

// The dialog as the user sees it, found by its controls' names.
struct Editor {
    // platform is declared before dlg, so it is built before the dialog that takes it and
    // destroyed after it.
    FakePlatform platform;
    LineDialog dlg{platform};

    // These are set before Open so the dialog shows them. From the test rows, index is the line's
    // position and prevLink the previous line's quantityLink, and the two decide which quantity
    // button starts checked.
    Editor(const Line& group, int index = 1, int prevLink = -1) {
        dlg.m_group = group;
        dlg.m_lineIndex = index;
        dlg.m_previousQuantityLink = prevLink;
    }
    // A failed QVERIFY here returns only from Open; the calling slot carries on.
    void Open() {
        dlg.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    }
    template <typename T>
    T* Find(int id) {
        return dlg.findChild<T*>(QStringLiteral("ctl%1").arg(id));
    }
    QTreeWidget* List() { return Find<QTreeWidget>(IDC_SUB_LIST); }
    QLineEdit* SubName() { return Find<QLineEdit>(IDC_SUB_NAME); }
    QLineEdit* SubPrice() { return Find<QLineEdit>(IDC_SUB_PRICE); }
    QLineEdit* ItemName() { return Find<QLineEdit>(IDC_ITEM_NAME); }
    void Click(int id) { QTest::mouseClick(Find<QAbstractButton>(id), Qt::LeftButton); }
    // The click goes to the centre of the row's rectangle in the viewport, so the dialog's own
    // handling of a user's click runs, not a direct selection call.
    void ClickRow(int row) {
        QTreeWidget* list = List();
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The point is the middle of the section in header viewport coordinates;
    // sectionViewportPosition already takes any horizontal scroll into account.
    void ClickHeader(int column) {
        QHeaderView* header = List()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Types each character as a key with that text, as a keyboard or input method delivers it.
    void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the BMP is two UTF-16 units; both go in one event so it stays
            // whole. For U+1F600, n is 2, and i += 1 plus the loop's ++i skips the pair.
            const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text.mid(i, n), {});
            i += n - 1;
        }
    }
    // selectAll makes the typed text replace whatever each field held.
    void Add(const QString& name, const QString& price) {
        SubName()->selectAll();
        Type(SubName(), name);
        SubPrice()->selectAll();
        Type(SubPrice(), price);
        Click(IDC_ADD_SUB);
    }
    // The list's shown text in one column, top row first.
    QStringList Rows(int column) {
        QStringList texts;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            texts << List()->topLevelItem(i)->text(column);
        }
        return texts;
    }
    std::vector<FakePlatform::Message> Messages() { return platform.messages; }
};

// Expected widget texts come through FromSjis from the same byte literals that go into the Line,
// so both sides use one conversion.
QString S(const char* sjis) {
    return FromSjis(sjis);
}

}  // namespace

// QTest runs the private slots in turn; each _data slot supplies the rows for the slot of the same
// name, which reads them with QFETCH.
class LineDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void openingShowsTheLine_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("prevLink");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("checked");  // 0: none
        QTest::newRow("line 0 own") << 0 << -1 << 0 << int{IDC_QUANTITY_OWN};
        QTest::newRow("line 0 none") << 0 << -1 << -1 << int{IDC_QUANTITY_NONE};
        QTest::newRow("line 2 shares") << 2 << 1 << 1 << int{IDC_QUANTITY_SAME};
        QTest::newRow("line 2 own") << 2 << 1 << 2 << int{IDC_QUANTITY_OWN};
        QTest::newRow("line 4 other") << 4 << 2 << 1 << 0;
    }
    void openingShowsTheLine() {
        QFETCH(int, index);
        QFETCH(int, prevLink);
        QFETCH(int, link);
        QFETCH(int, checked);
        Editor e(Group("コース", {{"松", 1500}, {"竹", 980.5}}, link), index, prevLink);
        e.Open();

        QCOMPARE(e.dlg.windowTitle(), S("品目編集"));
        QCOMPARE(e.ItemName()->text(), S("コース"));
        QCOMPARE(e.ItemName()->cursorPosition(), 0);  // a long name shows from its start
        QCOMPARE(e.Find<QRadioButton>(IDC_QUANTITY_SAME)->isEnabled(), index != 0);
        for (int id : {IDC_QUANTITY_OWN, IDC_QUANTITY_NONE, IDC_QUANTITY_SAME}) {
            QCOMPARE(e.Find<QRadioButton>(id)->isChecked(), id == checked);
        }
        // Opening with no button checked must not rewrite the line's quantityLink.
        QCOMPARE(e.dlg.m_group.quantityLink, link);
        QCOMPARE(e.Rows(0), (QStringList{S("松"), S("竹")}));
        QCOMPARE(e.Rows(1), (QStringList{u"1500.00"_qs, u"980.50"_qs}));
        QCOMPARE(e.List()->headerItem()->text(0), S("品名"));
        QCOMPARE(e.List()->headerItem()->text(1), S("価格"));
        // The columns split the viewport 6 to 4 by integer division: a 300-pixel client gives 180
        // and 120.
        const int client = e.List()->viewport()->width();
        QCOMPARE(e.List()->columnWidth(0), client * 6 / 10);
        QCOMPARE(e.List()->columnWidth(1), client * 4 / 10);
        QVERIFY(e.SubName()->text().isEmpty() && e.SubPrice()->text().isEmpty());
        QCOMPARE(e.dlg.SelectionMark(), -1);
        QCOMPARE(QApplication::focusWidget(), e.Find<QWidget>(1));
    }

    void addPickReplaceAndDecline() {
        Editor e(Group("コース", {{"松", 1500}, {"竹", 980}}));
        e.Open();
        // A new name is appended at the end, and the fields are cleared for the next entry.
        e.Add(S("梅"), u"500"_qs);
        QCOMPARE(e.Rows(0), (QStringList{S("松"), S("竹"), S("梅")}));
        QCOMPARE(e.Rows(1).last(), u"500.00"_qs);
        QVERIFY(e.SubName()->text().isEmpty() && e.SubPrice()->text().isEmpty());

        // Picking a row loads its name and price with the cursors at the start. A new price under
        // the picked row's name replaces that row in place with no question.
        e.ClickRow(1);
        QCOMPARE(e.SubName()->text(), S("竹"));
        QCOMPARE(e.SubPrice()->text(), u"980.00"_qs);
        QCOMPARE(e.SubName()->cursorPosition(), 0);
        QCOMPARE(e.SubPrice()->cursorPosition(), 0);
        e.SubPrice()->selectAll();
        e.Type(e.SubPrice(), u"1200"_qs);
        e.Click(IDC_ADD_SUB);
        QVERIFY(e.Messages().empty());
        QCOMPARE(e.Rows(1), (QStringList{u"1500.00"_qs, u"1200.00"_qs, u"500.00"_qs}));
        QVERIFY(e.SubName()->text().isEmpty());

        // 松 is typed fresh, not picked, so the overwrite question comes. No keeps the fields and
        // the old price so the user can change them.
        e.platform.SetNextAnswer(Button::No);
        e.Add(S("松"), u"1"_qs);
        QCOMPARE(e.Messages(),
                 (std::vector<FakePlatform::Message>{
                     {"同じ品名があります。\n上書きしますか？", Button::Yes | Button::No}}));
        QCOMPARE(e.SubName()->text(), S("松"));
        QCOMPARE(e.SubPrice()->text(), u"1"_qs);
        QCOMPARE(e.Rows(1).first(), u"1500.00"_qs);

        // The unscripted answer is Yes, so 松 takes 1.00 in place and the count stays at 3.
        e.Click(IDC_ADD_SUB);  // asked again; unscripted, the fake answers Yes
        QCOMPARE(e.Rows(1).first(), u"1.00"_qs);
        QCOMPARE(e.dlg.m_group.choiceCount, 3);
    }

    void refusedAddLeavesFieldsAndListAlone() {
        Editor e(Group("コース", {{"松", 1500}}));
        e.Open();
        // 1.234 has three decimals and is refused with a warning. Fields and list stay untouched
        // so the user can correct the price.
        e.Add(S("竹"), u"1.234"_qs);
        QCOMPARE(e.Messages(), (std::vector<FakePlatform::Message>{
                                   {"小数点以下は２位までです。", Button::Ok, Icon::Warning}}));
        QCOMPARE(e.SubName()->text(), S("竹"));
        QCOMPARE(e.SubPrice()->text(), u"1.234"_qs);
        QCOMPARE(e.List()->topLevelItemCount(), 1);
    }

    void deleteTakesTheSelectedRowElseTheLast() {
        Editor e(Group("コース", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
        e.Open();
        e.ClickRow(1);
        QCOMPARE(e.dlg.SelectionMark(), 1);
        // A click beside the rows leaves the mark on the row the user selected, and picks it.
        e.SubName()->clear();
        // The point lies below the four rows, in empty viewport space.
        QTest::mouseClick(e.List()->viewport(), Qt::LeftButton, {},
                          QPoint(5, e.List()->viewport()->height() - 3));
        QCOMPARE(e.dlg.SelectionMark(), 1);
        QCOMPARE(e.SubName()->text(), u"b"_qs);
        // With a mark, delete removes that row and clears the fields and the mark. After that,
        // each press removes the last row: d, then c, then a.
        e.Click(IDC_DELETE_SUB);
        QCOMPARE(e.Rows(0), (QStringList{u"a"_qs, u"c"_qs, u"d"_qs}));
        QVERIFY(e.SubName()->text().isEmpty());
        QCOMPARE(e.dlg.SelectionMark(), -1);
        e.Click(IDC_DELETE_SUB);
        QCOMPARE(e.Rows(0), (QStringList{u"a"_qs, u"c"_qs}));
        e.Click(IDC_DELETE_SUB);
        e.Click(IDC_DELETE_SUB);
        QVERIFY(e.Messages().empty());
        // The list is empty now, so this fifth delete gets the warning instead.
        e.Click(IDC_DELETE_SUB);
        QCOMPARE(
            e.Messages(),
            (std::vector<FakePlatform::Message>{{"削除できません", Button::Ok, Icon::Warning}}));
    }

    void headerClicksSortAndAddStillAppends() {
        Editor e(Group("コース", {{"b", 300}, {"a", 1000}, {"c", 20}}));
        e.Open();
        e.ClickRow(0);
        // The first click on a column sorts it descending and drops the selection. A second click
        // on the same column reverses it, and a first click on 品名 gives c, b, a.
        e.ClickHeader(1);
        QCOMPARE(e.Rows(1), (QStringList{u"1000.00"_qs, u"300.00"_qs, u"20.00"_qs}));
        QCOMPARE(e.dlg.m_selected, -1);
        e.ClickHeader(1);
        QCOMPARE(e.Rows(1), (QStringList{u"20.00"_qs, u"300.00"_qs, u"1000.00"_qs}));
        e.ClickHeader(0);
        QCOMPARE(e.Rows(0), (QStringList{u"c"_qs, u"b"_qs, u"a"_qs}));
        // Add appends after the sorted rows, and m_group follows the shown order, so d lands at
        // index 3.
        e.Add(u"d"_qs, u"5"_qs);
        QCOMPARE(e.Rows(0), (QStringList{u"c"_qs, u"b"_qs, u"a"_qs, u"d"_qs}));
        QCOMPARE(e.dlg.m_group.choices[3].name, "d");
    }

    void enterDoesNothing() {
        Editor e(Group("コース", {{"a", 1}}));
        e.Open();
        e.Type(e.SubName(), u"x"_qs);
        e.Type(e.SubPrice(), u"5"_qs);
        // Neither Return nor Enter, in a field or on the dialog, adds a row, accepts or closes
        // anything.
        QTest::keyClick(e.SubPrice(), Qt::Key_Return);
        QTest::keyClick(e.SubPrice(), Qt::Key_Enter);
        QTest::keyClick(e.ItemName(), Qt::Key_Return);
        QTest::keyClick(&e.dlg, Qt::Key_Enter);
        QVERIFY(e.dlg.isVisible());
        QCOMPARE(e.List()->topLevelItemCount(), 1);
        QCOMPARE(e.SubPrice()->text(), u"5"_qs);
        QVERIFY(e.Messages().empty());
    }

    // 数量入力 is one tab stop between 項目名 and the quantity field's rules (OK, when they do not
    // apply): its checked button, or the first enabled one when none is; the arrow keys move
    // within it and choose. Its box holds the buttons, so a screen reader says the box's title
    // with them.
    void quantityGroupIsOneTabStop_data() {
        // stop is the button Tab should reach from 項目名, and next is the control after it. The unit
        // field is in the tab order only when own is checked, otherwise OK follows. In the
        // none-checked row, own is the first enabled button.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("prevLink");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("next");
        QTest::newRow("own") << 2 << 2 << 1 << int{IDC_QUANTITY_OWN} << int{IDC_UNIT};
        QTest::newRow("none") << 2 << -1 << 1 << int{IDC_QUANTITY_NONE} << int{IDC_OK};
        QTest::newRow("same") << 2 << 1 << 1 << int{IDC_QUANTITY_SAME} << int{IDC_OK};
        QTest::newRow("none checked") << 4 << 1 << 2 << int{IDC_QUANTITY_OWN} << int{IDC_OK};
    }
    void quantityGroupIsOneTabStop() {
        QFETCH(int, index);
        QFETCH(int, link);
        QFETCH(int, prevLink);
        QFETCH(int, stop);
        QFETCH(int, next);
        Editor e(Group("コース", {{"a", 1}}, link), index, prevLink);
        e.Open();
        // Presses Tab, or Shift+Tab, on whatever holds focus and returns the widget that holds
        // focus after it.
        const auto tab = [](Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            return QApplication::focusWidget();
        };
        e.ItemName()->setFocus();
        QCOMPARE(tab(Qt::NoModifier), e.Find<QWidget>(stop));
        QCOMPARE(tab(Qt::NoModifier), e.Find<QWidget>(next));
        QCOMPARE(tab(Qt::ShiftModifier), e.Find<QWidget>(stop));
        QCOMPARE(tab(Qt::ShiftModifier), e.ItemName());

        // The arrows choose, and the chosen button is the group's stop from then on.
        e.Click(IDC_QUANTITY_NONE);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), e.Find<QWidget>(IDC_QUANTITY_SAME));
        QVERIFY(e.Find<QRadioButton>(IDC_QUANTITY_SAME)->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), e.Find<QWidget>(IDC_QUANTITY_OWN));
        QVERIFY(e.Find<QRadioButton>(IDC_QUANTITY_OWN)->isChecked());
        QCOMPARE(tab(Qt::NoModifier), e.Find<QWidget>(IDC_UNIT));
        QCOMPARE(tab(Qt::ShiftModifier), e.Find<QWidget>(IDC_QUANTITY_OWN));
        QTest::keyClick(e.Find<QWidget>(IDC_OK), Qt::Key_Space);
        QCOMPARE(e.dlg.result(), int{QDialog::Accepted});
        QCOMPARE(e.dlg.m_group.quantityLink, index);

        // The three buttons share the titled group box as parent, which gives them one group
        // title.
        auto* box = qobject_cast<QGroupBox*>(e.Find<QWidget>(IDC_QUANTITY_OWN)->parentWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->title(), S("数量入力"));
        for (int id : {IDC_QUANTITY_NONE, IDC_QUANTITY_SAME}) {
            QCOMPARE(e.Find<QWidget>(id)->parentWidget(), box);
        }
    }

    // A row picked by keyboard fills 品名 and 価格 as a click does; Return presses the focused
    // push button, as Space does, and does nothing in a field.
    void theKeyboardPicksRowsAndPressesButtons() {
        Editor e(Group("コース", {{"松", 1500}, {"竹", 980.5}, {"梅", 500}}));
        e.Open();
        e.List()->setFocus();
        // Arrow keys, End and Space on the list fill the fields just as a click does, and move the
        // selection mark.
        QTest::keyClick(e.List(), Qt::Key_Down);
        QCOMPARE(e.SubName()->text(), S("竹"));
        QTest::keyClick(e.List(), Qt::Key_Up);
        QCOMPARE(e.SubName()->text(), S("松"));
        QCOMPARE(e.SubPrice()->text(), u"1500.00"_qs);
        QTest::keyClick(e.List(), Qt::Key_End);
        QCOMPARE(e.SubName()->text(), S("梅"));
        QCOMPARE(e.dlg.SelectionMark(), 2);
        e.SubName()->clear();
        QTest::keyClick(e.List(), Qt::Key_Space);
        QCOMPARE(e.SubName()->text(), S("梅"));

        // A new price for 梅, without the mouse.
        e.SubPrice()->selectAll();
        e.Type(e.SubPrice(), u"650"_qs);
        // Return in the price field adds nothing: the third price is still 500.00.
        QTest::keyClick(e.SubPrice(), Qt::Key_Return);
        QCOMPARE(e.Rows(1), (QStringList{u"1500.00"_qs, u"980.50"_qs, u"500.00"_qs}));
        auto* add = e.Find<QPushButton>(IDC_ADD_SUB);
        add->setFocus();
        e.platform.SetNextAnswer(Button::Yes);  // 同じ品名があります。上書きしますか？
        // Return on the focused Add button presses it, so 梅 takes 650 in place while the dialog
        // stays open.
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(e.Rows(1), (QStringList{u"1500.00"_qs, u"980.50"_qs, u"650.00"_qs}));
        QVERIFY(e.dlg.isVisible());

        e.Find<QWidget>(IDC_OK)->setFocus();
        // Return on the focused OK accepts and closes, and m_group keeps the new price.
        QTest::keyClick(e.Find<QWidget>(IDC_OK), Qt::Key_Return);
        QVERIFY(!e.dlg.isVisible());
        QCOMPARE(e.dlg.result(), int{QDialog::Accepted});
        QCOMPARE(e.dlg.m_group.choices[2].price, 650.0);
    }

    // Price and address are never Japanese: no input method composes in them.
    void thePriceTakesNoComposition() {
        Editor e(Group("コース", {}));
        QLineEdit* price = e.SubPrice();
        QVERIFY(!price->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(price->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
        // What an input method asks before it composes.
        const auto takesComposition = [](QLineEdit* field) {
            // Sends the query an input method sends before it composes: ImEnabled false on 価格,
            // true on both name fields.
            QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
            QCoreApplication::sendEvent(field, &query);
            return query.value(Qt::ImEnabled).toBool();
        };
        QVERIFY(!takesComposition(price));
        QVERIFY(takesComposition(e.SubName()));
        QVERIFY(takesComposition(e.ItemName()));
    }

    // The largest price shows whole in 価格; 品名 gives the room, and 価格's label stays on it.
    void thePriceFieldHoldsTheLargestPrice() {
        // 99999999.99 is the price here, 11 characters shown with two decimals.
        Editor e(Group("コース", {{"松", 99999999.99}}));
        e.Open();
        e.ClickRow(0);
        QLineEdit* price = e.SubPrice();
        QCOMPARE(price->text(), u"99999999.99"_qs);
        QCOMPARE(price->cursorPosition(), 0);
        // At the field's inner right edge the cursor would stand after the last digit.
        const QPoint right(price->contentsRect().right() - 2, price->height() / 2);
        // With the cursor at 0, the position at the inner right edge being the end of the text
        // means all 11 characters are visible at once.
        QCOMPARE(price->cursorPositionAt(right), price->text().size());
        QVERIFY(e.SubName()->geometry().right() < price->geometry().left());
        QVERIFY(price->geometry().right() < e.Find<QWidget>(IDC_ADD_SUB)->geometry().left());
        QLabel* label = nullptr;
        // The 価格 label is found as the QLabel whose buddy is the price field.
        for (QLabel* each : e.dlg.findChildren<QLabel*>()) {
            if (each->buddy() == price) {
                label = each;
            }
        }
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), S("価格"));
        QCOMPARE(label->x(), price->x());
    }

    // A name cut with … in its column gets the whole name as its tip, after a move too.
    void aCutChoiceNameTipsTheWholeName() {
        const std::string longName = "撮影プラン平日休日祝日夜間早朝料金";
        Editor e(Group("コース", {{longName, 1500}, {"竹", 980.5}}));
        e.Open();
        QTreeWidget* list = e.List();
        // The long name must be wider than column 0 for the tip to be due; 竹 fits, so it gets
        // none.
        QVERIFY(list->fontMetrics().horizontalAdvance(S(longName.c_str())) >
                list->header()->sectionSize(0));
        QCOMPARE(list->topLevelItem(0)->toolTip(0), S(longName.c_str()));
        QCOMPARE(list->topLevelItem(1)->toolTip(0), QString());
        e.ClickRow(0);
        // Alt+Down moves the long row to row 1, and its tooltip goes with it while row 0 loses its
        // own.
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(list->topLevelItem(0)->toolTip(0), QString());
        QCOMPARE(list->topLevelItem(1)->toolTip(0), S(longName.c_str()));
    }

    void fieldsTakeOnlyWhatCodePage932Holds() {
        Editor e(Group("コース", {}));
        e.Open();
        // 25 あ are typed; the 25th would need bytes 49 and 50, so it is dropped, and so is a later
        // x at 48 bytes. All 24 characters, 48 bytes, reach m_group.
        e.Type(e.SubName(), S("あいうえおかきくけこさしすせそたちつてとなにぬねの"));  // 25
        QCOMPARE(e.SubName()->text(), S("あいうえおかきくけこさしすせそたちつてとなにぬね"));
        e.Type(e.SubName(), u"x"_qs);
        QCOMPARE(e.SubName()->text().size(), 24);
        e.Click(IDC_ADD_SUB);
        QCOMPARE(e.Rows(0).first().size(), 24);  // all 48 bytes shown
        QCOMPARE(e.dlg.m_group.choices[0].name.size(), 48u);

        // The euro sign is not in code page 932 and is dropped while x is kept; in the price field
        // the µ is dropped and 12 is kept.
        e.Type(e.SubName(), u"\u20ACx"_qs);  // no euro sign in code page 932
        QCOMPARE(e.SubName()->text(), u"x"_qs);
        e.Type(e.SubPrice(), u"1\u00B52"_qs);
        QCOMPARE(e.SubPrice()->text(), u"12"_qs);
        e.ItemName()->end(false);
        // The emoji is dropped and ! is kept; m_group.name follows the field as the user types.
        e.Type(e.ItemName(), u"\U0001F600!"_qs);
        QCOMPARE(e.ItemName()->text(), S("コース!"));
        QCOMPARE(e.dlg.m_group.name, std::string("コース!"));
    }

    // An input method's commit and a paste go in as typed keys would: the whole characters that
    // fit, the rest dropped with a beep.
    void commitsAndPastesGoInAsFarAsTheyFit_data() {
        // field is the control id passed to Find, labelled by each row's name. full46 is 23 あ, 46
        // bytes, so one more あ fits (48), い is dropped with one beep, and a paste of xyz keeps
        // only xy. A euro sign or a line break is dropped with a beep too.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        const QString full46(23, u'\u3042');  // 23 times あ: 46 bytes
        QTest::newRow("name: commit beyond 48 bytes")
            << 1020 << full46 << false << u"\u3042\u3044"_qs << full46 + u'\u3042' << 1;
        QTest::newRow("name: commit that fits")
            << 1020 << u"a"_qs << false << u"\u3042\u3044"_qs << u"a\u3042\u3044"_qs << 0;
        QTest::newRow("name: paste beyond 48 bytes")
            << 1020 << full46 << true << u"xyz"_qs << full46 + u"xy"_qs << 1;
        QTest::newRow("item name: commit with a euro sign")
            << 1024 << u"a"_qs << false << u"b\u20ACc"_qs << u"abc"_qs << 1;
        QTest::newRow("item name: paste with a line break")
            << 1024 << u"a"_qs << true << u"b\nc"_qs << u"abc"_qs << 1;
    }
    void commitsAndPastesGoInAsFarAsTheyFit() {
        QFETCH(int, field);
        QFETCH(QString, before);
        QFETCH(bool, paste);
        QFETCH(QString, given);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        Editor e(Group("", {}));
        e.Open();
        auto* edit = e.Find<QLineEdit>(field);
        edit->clear();
        e.Type(edit, before);
        QCOMPARE(edit->text(), before);
        // The paste runs twice, by Ctrl+V and by the field's own menu, and each run beeps, so the
        // expected count doubles.
        if (paste) {
            QGuiApplication::clipboard()->setText(given);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit->text(), after);
            // The same through the field's own menu.
            edit->setText(before);
            // The field's standard menu is opened by a context menu event, read from
            // activePopupWidget, and its Paste entry found by the translated text before the tab
            // that holds the shortcut.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                        edit->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(edit, &menuEvent);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
            for (QAction* action : menu->actions()) {
                if (action->text().section(u'\t', 0, 0) == pasteText) {
                    action->trigger();
                }
            }
            menu->close();
            beeps *= 2;
        } else {
            // As an input method does, the text first arrives as preedit in one event, then the
            // commit string comes in a second event with no preedit.
            QInputMethodEvent composing(given, {});
            QApplication::sendEvent(edit, &composing);
            QInputMethodEvent commit;
            commit.setCommitString(given);
            QApplication::sendEvent(edit, &commit);
        }
        QCOMPARE(edit->text(), after);
        QCOMPARE(e.platform.beeps, beeps);
    }

    // A file may hold longer sub item names than the field takes: picked, such a name can still
    // be shortened, though not lengthened.
    void overlongPickedNameCanOnlyShrink() {
        // 60 single-byte characters exceed 48 bytes, yet the picked name shows whole: typing x is
        // refused, but Backspace shortens it to 59.
        Editor e(Group("コース", {{std::string(60, 'n'), 1}}));
        e.Open();
        e.ClickRow(0);
        QCOMPARE(e.SubName()->text().size(), 60);
        e.Type(e.SubName(), u"x"_qs);
        QCOMPARE(e.SubName()->text().size(), 60);
        QTest::keyClick(e.SubName(), Qt::Key_End);
        QTest::keyClick(e.SubName(), Qt::Key_Backspace);
        QCOMPARE(e.SubName()->text().size(), 59);
    }

    void okRefusedUntilNameAndSubItemThenAccepted() {
        Editor e(Group("", {}), 2, 1);
        e.Open();
        // OK is refused, each time with a warning, until the item has a name and at least one
        // choice.
        e.Click(IDC_OK);
        QVERIFY(e.dlg.isVisible());
        e.Type(e.ItemName(), S("オプション"));
        e.Click(IDC_OK);
        QVERIFY(e.dlg.isVisible());
        e.Add(S("送料"), u"800"_qs);
        // Same sets the link to the previous line's 1; own then sets it to this line's index, 2.
        e.Click(IDC_QUANTITY_SAME);
        QCOMPARE(e.dlg.m_group.quantityLink, 1);
        e.Click(IDC_QUANTITY_OWN);
        e.Click(IDC_OK);
        QVERIFY(!e.dlg.isVisible());
        QCOMPARE(e.dlg.result(), int{QDialog::Accepted});
        QCOMPARE(e.Messages(), (std::vector<FakePlatform::Message>{
                                   {"項目名を入力してください。", Button::Ok, Icon::Warning},
                                   {"品名と価格を登録してください。", Button::Ok, Icon::Warning}}));
        QCOMPARE(e.dlg.m_group, Group("オプション", {{"送料", 800}}, 2));
    }

    void okAtOnceKeepsTheLine() {
        const Line line = Group("コース", {{"松", 1500}}, 3);
        // exec blocks, so the zero-delay timer runs the click from inside the dialog's own event
        // loop.
        Editor e(line, 3, 3);  // link matches both 有り and the previous line: 有り wins
        QTimer::singleShot(0, &e.dlg, [&] { e.Click(IDC_OK); });
        QCOMPARE(e.dlg.exec(), int{QDialog::Accepted});
        QCOMPARE(e.dlg.m_group, line);
    }

    void cancelEscapeAndCloseBoxReturnCancel_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelEscapeAndCloseBoxReturnCancel() {
        QFETCH(int, how);
        Editor e(Group("コース", {{"a", 1}, {"b", 2}}));
        // Add, sort and delete happen inside exec before the cancel. All three ways out must still
        // return Rejected.
        QTimer::singleShot(0, &e.dlg, [&] {
            e.Add(u"c"_qs, u"3"_qs);
            e.ClickHeader(1);
            e.Click(IDC_DELETE_SUB);
            if (how == 0) {
                e.Click(IDC_CANCEL);
            } else if (how == 1) {
                QTest::keyClick(e.SubPrice(), Qt::Key_Escape);
            } else {
                e.dlg.close();
            }
        });
        QCOMPARE(e.dlg.exec(), int{QDialog::Rejected});
    }

    // A name whose bytes do not survive decoding and encoding (an undecodable byte, and a
    // character with two codes) goes back unchanged when the user leaves it alone.
    void namesThatCannotBeShownExactlyKeepTheirBytes() {
        const std::string name =
            "A\xEE\xEF"
            "B\x85\x40";
        const std::string sub = "x\xEE\xEF";
        // Both strings must fail RoundTrips, so the test shows the shown text is not what is
        // stored.
        QVERIFY(!textcodec::RoundTrips(name) && !textcodec::RoundTrips(sub));
        Editor e(Group(name, {{sub, 1}, {"y", 2}}));
        e.Open();
        QCOMPARE(e.dlg.m_group.name, name);

        // Re-adding the picked row with price 7 replaces it with no question, though its name
        // cannot be shown exactly, and its bytes stay as they were.
        e.ClickRow(0);
        e.SubPrice()->selectAll();
        e.Type(e.SubPrice(), u"7"_qs);
        e.Click(IDC_ADD_SUB);
        QVERIFY(e.Messages().empty());  // the same sub item, replaced without a question
        QCOMPARE(e.dlg.m_group.choiceCount, 2);
        QCOMPARE(e.dlg.m_group.choices[0].price, 7.0);

        // Each edit changes only the bytes of the characters it touches: appending C, deleting the
        // first character and inserting Z all leave the other stored bytes as they were.
        e.ItemName()->end(false);
        e.Type(e.ItemName(), u"C"_qs);
        QCOMPARE(e.dlg.m_group.name, name + "C");
        e.ItemName()->home(false);
        QTest::keyClick(e.ItemName(), Qt::Key_Delete);
        QCOMPARE(e.dlg.m_group.name, name.substr(1) + "C");
        e.ItemName()->setCursorPosition(2);
        e.Type(e.ItemName(), u"Z"_qs);
        const std::string edited =
            "\xEE\xEF"
            "BZ\x85\x40"
            "C";
        QCOMPARE(e.dlg.m_group.name, edited);

        e.Click(IDC_OK);
        QCOMPARE(e.dlg.result(), int{QDialog::Accepted});
        QCOMPARE(e.dlg.m_group.name, edited);
        QCOMPARE(e.dlg.m_group.choices[0].name, sub);
    }

    void pastingSixtyRowsStopsAtFortyEightWithOneMessage() {
        Editor e(Group("コース", {{"松", 1500}, {"竹", 980}}));
        e.Open();
        std::string rows;
        // Two choices exist, so 46 rows fit under kMaxChoices (48): row46 with 4600.00 is last,
        // and one warning sums up the other 14.
        for (int i = 1; i <= 60; ++i) {
            rows += "row" + std::to_string(i) + "\t" + std::to_string(i * 100) + "\r\n";
        }
        e.platform.pastedText = rows;
        e.List()->setFocus();
        QTest::keyClick(e.List(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.List()->topLevelItemCount(), kMaxChoices);
        QCOMPARE(e.Rows(0).last(), u"row46"_qs);
        QCOMPARE(e.Rows(1).last(), u"4600.00"_qs);
        QCOMPARE(e.Messages().size(), 1u);
        QVERIFY(e.Messages()[0].buttons == Button::Ok && e.Messages()[0].icon == Icon::Warning);
        QVERIFY(
            e.Messages()[0].text.starts_with("46行を追加しました。\n14行は貼り付けられませんでした"
                                             "。\n47行目「row47」: 品名は48個までです。"));
    }

    void theListMenuPastesAndACancelledQuestionChangesNothing() {
        Editor e(Group("コース", {{"松", 1500}, {"竹", 980}}));
        e.Open();
        e.platform.pastedText = textcodec::ToUtf8("梅\t500\n松\t2000\n");
        e.platform.SetNextAnswer(Button::Cancel);
        // The menu goes through the platform, which answers with the entry of that text.
        QStringList entries;
        // runMenu records every entry, marking disabled ones " (off)", then triggers the named
        // entry, as a user's click would, unless it is missing or off. Emitting
        // customContextMenuRequested opens the list menu through the platform.
        auto choose = [&](const char* entry) {
            entries.clear();
            e.platform.runMenu = [&entries, entry](QMenu& menu) -> QAction* {
                QAction* chosen = nullptr;
                for (QAction* action : menu.actions()) {
                    entries << action->text() + (action->isEnabled() ? u""_qs : u" (off)"_qs);
                    if (action->text() == S(entry)) {
                        chosen = action;
                    }
                }
                // A user cannot choose a disabled entry.
                if (chosen == nullptr || !chosen->isEnabled()) {
                    return nullptr;
                }
                chosen->trigger();
                return chosen;
            };
            emit e.List()->customContextMenuRequested(QPoint(5, 5));
        };
        choose("貼り付け(&P)\tCtrl+V");
        QCOMPARE(entries,
                 (QStringList{S("貼り付け(&P)\tCtrl+V"), S("ｺﾋﾟｰ(&C)\tCtrl+C"), u""_qs,
                              S("上へ移動(&U)\tAlt+↑ (off)"), S("下へ移動(&D)\tAlt+↓ (off)")}));
        // Cancel to the question leaves both rows as they were. With no row picked, both move
        // entries are off.
        QCOMPARE(e.Rows(0), (QStringList{S("松"), S("竹")}));
        QCOMPARE(e.Messages().size(), 1u);  // the question only
        QVERIFY(e.Messages()[0].buttons == (Button::Yes | Button::No | Button::Cancel));
        QCOMPARE(e.dlg.m_group.choiceCount, 2);

        // With a row picked it moves down, and no further than the last row.
        e.ClickRow(0);
        // Down moves the picked row and the selection mark with it; on the last row the down entry
        // is off and nothing moves.
        choose("下へ移動(&D)\tAlt+↓");
        QCOMPARE(e.Rows(0), (QStringList{S("竹"), S("松")}));
        QCOMPARE(e.dlg.SelectionMark(), 1);
        QCOMPARE(entries.last(), S("下へ移動(&D)\tAlt+↓"));
        choose("上へ移動(&U)\tAlt+↑");
        QCOMPARE(e.Rows(0), (QStringList{S("松"), S("竹")}));
        e.ClickRow(1);
        choose("下へ移動(&D)\tAlt+↓");
        QCOMPARE(entries.last(), S("下へ移動(&D)\tAlt+↓ (off)"));
        QCOMPARE(e.Rows(0), (QStringList{S("松"), S("竹")}));
    }

    void rowsMoveWithTheirSelectionAndCopyAsSpreadsheetText() {
        Editor e(Group("コース", {{"松", 1500}, {"竹", 980.5}, {"梅", 500}}));
        e.Open();
        e.ClickRow(0);
        // Alt+Down and the down button move the picked row one place; on the last row the button
        // leaves it where it is.
        QTest::keyClick(e.List(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(e.Rows(0), (QStringList{S("竹"), S("松"), S("梅")}));
        QCOMPARE(e.dlg.SelectionMark(), 1);
        e.Click(IDC_SUB_DOWN);
        QCOMPARE(e.Rows(0), (QStringList{S("竹"), S("梅"), S("松")}));
        QCOMPARE(e.Rows(1), (QStringList{u"980.50"_qs, u"500.00"_qs, u"1500.00"_qs}));
        QCOMPARE(e.dlg.SelectionMark(), 2);
        e.Click(IDC_SUB_DOWN);  // already last
        QCOMPARE(e.dlg.SelectionMark(), 2);
        e.Click(IDC_SUB_UP);
        QCOMPARE(e.Rows(0), (QStringList{S("竹"), S("松"), S("梅")}));

        e.List()->setFocus();
        // Ctrl+C copies the selected row, or every row once none is selected. 980.5 copies as
        // 980.50, and whole prices copy with no decimals.
        QTest::keyClick(e.List(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(e.platform.clipboard, std::optional<std::string>("松\t1500\n"));
        e.List()->clearSelection();
        QTest::keyClick(e.List(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(e.platform.clipboard,
                 std::optional<std::string>("竹\t980.50\n松\t1500\n梅\t500\n"));
    }

    void theOrderButtonsSitBesideTheListInTabOrder() {
        Editor e(Group("コース", {{"松", 1500}}));
        e.Open();
        auto* up = e.Find<QPushButton>(IDC_SUB_UP);
        auto* down = e.Find<QPushButton>(IDC_SUB_DOWN);
        // The up and down buttons sit right of the list, down below up, and come between the list
        // and 品名 in tab order.
        QVERIFY(up->geometry().left() > e.List()->geometry().right());
        QVERIFY(down->geometry().top() > up->geometry().bottom());
        QCOMPARE(up->text(), S("▲"));
        e.List()->setFocus();
        QTest::keyClick(e.List(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), up);
        QTest::keyClick(up, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), down);
        QTest::keyClick(down, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), e.SubName());
    }

    void screenshotWithAFullList() {
        Line group = Group("コース料理", {}, 1);
        const char* names[] = {"松コース", "竹コース", "梅コース", "お子様ランチ", "ﾄﾞﾘﾝｸ"};
        // Fills all kMaxChoices slots, cycling five names with a number. Prices are 500 × (i mod
        // 7) + 80.5 × i: for i = 3, 1500 + 241.5 = 1741.5.
        for (int i = 0; i < kMaxChoices; ++i) {
            group.choices[i].name = std::string(names[i % 5]) + std::to_string(i + 1);
            group.choices[i].price = 500.0 * (i % 7) + 80.5 * i;
        }
        group.choiceCount = kMaxChoices;
        Editor e(group, 1, 0);
        e.Open();
        e.ClickRow(2);
        // The picture is written as a PNG into QMAKER_SCREENSHOT_DIR, which the build defines; the
        // test fails if the save fails.
        const QString path = QStringLiteral(QMAKER_SCREENSHOT_DIR "/item-editor.png");
        QVERIFY(e.dlg.grab().save(path));
        QCOMPARE(e.List()->topLevelItemCount(), kMaxChoices);
    }
};

// QTEST_MAIN supplies main with an application object for the widgets; the moc include gives this
// .cpp-defined Q_OBJECT class its meta-object code.
QTEST_MAIN(LineDialogTest)
#include "LineDialogTest.moc"
