/*
 * Tests the Qt code that turns a dialog template into widgets: DialogUnits maps template units to
 * pixels, DialogFont picks an installed Japanese face for the template's font, and
 * UseFormFaceWithoutDesktopFont sets the application font. BuildDialog creates every control of
 * kTemplate under a parent widget and returns a BuiltDialog holding them in template order, by id
 * and in radio groups, and SizeDialog titles and sizes the window. Each test builds from the same
 * kTemplate, so its control list decides the expected counts, groups and tab order.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <array>

#include "platform/qt/DialogBuilder.h"
#include "platform/qt/QtText.h"

namespace {

// Order matters here: the edit 1020 between the radio pairs splits them into two groups, the group
// box with id -1 is left out of the id map, and the trailing 1020 on the 1025 label names its
// buddy.
constexpr std::array<ControlTemplate, 11> kControls{{
    {ControlKind::DefPushButton, 1, "OK", 10, 100, 50, 14},
    {ControlKind::Static, 1025, "項目１", 7, 25, 20, 12, CS_NOWRAP, 1020},
    {ControlKind::Static, 1036, "未登録", 31, 25, 83, 10, CS_SUNKEN},
    {ControlKind::RadioButton, 1032, "有り", 20, 60, 28, 10},
    {ControlKind::RadioButton, 1033, "無し", 53, 60, 28, 10},
    {ControlKind::Edit, 1020, "", 12, 40, 50, 16},
    {ControlKind::RadioButton, 1040, "A", 20, 80, 28, 10, CS_TABSTOP},
    {ControlKind::RadioButton, 1041, "B", 53, 80, 28, 10, CS_DISABLED},
    {ControlKind::GroupBox, -1, "数量入力", 7, 50, 155, 45},
    {ControlKind::PushButton, 2, "ｷｬﾝｾﾙ", 90, 100, 50, 14},
    {ControlKind::ComboBox, 1050, "", 100, 60, 40, 15},
}};

// Size 170 by 120 in template units, with the named face at 9 points.
constexpr DialogTemplate kTemplate{900, "品目編集", 170, 120, "ＭＳ Ｐゴシック", 9, kControls};

}  // namespace

class DialogBuilderTest : public QObject {
    Q_OBJECT

  private slots:
    void unitsRoundEachEdgeLikeWindows_data() {
        QTest::addColumn<int>("baseX");
        QTest::addColumn<int>("baseY");
        QTest::addColumn<QRect>("dlu");
        QTest::addColumn<QRect>("pixels");
        // Each edge is scaled apart, x by baseX / 4 and y by baseY / 8: left 28 * 6 / 4 = 42, top
        // 251 * 12 / 8 = 376.5 rounds to 377, bottom 265 * 12 / 8 = 397.5 rounds to 398, so the
        // height is 21.
        QTest::newRow("6x12") << 6 << 12 << QRect(28, 251, 50, 14) << QRect(42, 377, 75, 21);
        // Edges at 1.75 and 3.5 round to 2 and 4 across, 1.625 and 6.5 to 2 and 7 down.
        QTest::newRow("7x13") << 7 << 13 << QRect(1, 1, 1, 3) << QRect(2, 2, 2, 5);
        // Zero stays zero, with no rounding offset.
        QTest::newRow("origin") << 6 << 12 << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0);
    }
    void unitsRoundEachEdgeLikeWindows() {
        QFETCH(int, baseX);
        QFETCH(int, baseY);
        QFETCH(QRect, dlu);
        QFETCH(QRect, pixels);
        const DialogUnits units{baseX, baseY};
        QCOMPARE(units.ToPixels(dlu.x(), dlu.y(), dlu.width(), dlu.height()), pixels);
    }

    void fontFallsBackToAnInstalledJapaneseFont() {
        const QFont font = DialogFont(kTemplate);
        const QString family = QFontInfo(font).family();
        // The face must be one of the Japanese fonts installed where the tests run.
        QVERIFY2(family == u"IPAPGothic" || family.startsWith(u"Noto Sans CJK"),
                 qPrintable(family));
        // The font asks for that face itself: a missing family costs a fallback search per script.
        QCOMPARE(font.family(), family);
        const DialogUnits units = DialogUnits::ForFont(font);
        // Loose bounds, since the exact averages depend on which face was found.
        QVERIFY(units.baseX >= 5 && units.baseX <= 8);
        QVERIFY(units.baseY >= 11 && units.baseY <= 16);
    }

    void windowTakesTheFormFaceOnlyWhereTheDesktopNamesNoFont_data() {
        QTest::addColumn<QString>("desktopFamily");
        QTest::addColumn<bool>("replaced");
        // The generic "Sans Serif" counts as no desktop font and is replaced; a named face is
        // kept.
        QTest::newRow("Qt's default") << QStringLiteral("Sans Serif") << true;
        QTest::newRow("desktop's font") << QStringLiteral("DejaVu Sans") << false;
    }
    void windowTakesTheFormFaceOnlyWhereTheDesktopNamesNoFont() {
        QFETCH(QString, desktopFamily);
        QFETCH(bool, replaced);
        // The old font is put back before any comparison, so a failing row does not leave its font
        // to later tests.
        const QFont before = QApplication::font();
        QApplication::setFont(QFont(desktopFamily, 9));
        UseFormFaceWithoutDesktopFont();
        const QFont window = QApplication::font();
        const QFont form = DialogFont(kTemplate);
        QApplication::setFont(before);

        QCOMPARE(window.family(), replaced ? form.family() : desktopFamily);
        // The point size stays 9 whether or not the family is replaced.
        QCOMPARE(window.pointSize(), 9);
        QCOMPARE(window.hintingPreference(),
                 replaced ? QFont::PreferNoHinting : QFont::PreferDefaultHinting);
        // The form draws as the window does, so that the two share their glyphs.
        QCOMPARE(form.hintingPreference(), window.hintingPreference());
    }

    void buildsEveryControlWithNameTextAndPlace() {
        QWidget dialog;
        const BuiltDialog built = BuildDialog(kTemplate, &dialog);
        // All 11 controls are in the ordered list, but the group box with id -1 has no entry by
        // id, giving 10.
        QCOMPARE(built.inOrder.size(), kControls.size());
        QCOMPARE(built.byId.size(), kControls.size() - 1);

        auto* ok = built.Get<QPushButton>(1);
        QVERIFY(ok && ok->isDefault());
        // Object names are "ctl" followed by the control id.
        QCOMPARE(ok->objectName(), u"ctl1");
        QCOMPARE(ok->geometry(), built.units.ToPixels(10, 100, 50, 14));
        QCOMPARE(built.Get<QPushButton>(2)->text(), FromSjis("ｷｬﾝｾﾙ"));

        auto* caption = built.Get<QLabel>(1025);
        QCOMPARE(caption->text(), FromSjis("項目１"));
        QVERIFY(!caption->wordWrap());
        QCOMPARE(caption->frameShadow(), QFrame::Plain);
        QCOMPARE(built.Get<QLabel>(1036)->frameShadow(), QFrame::Sunken);
        QVERIFY(built.Get<QLineEdit>(1020));
        auto* combo = built.Get<QComboBox>(1050);
        QVERIFY(combo && !combo->isEditable());
        QCOMPARE(combo->geometry(), built.units.ToPixels(100, 60, 40, 15));

        // A control without an id is found by "row" and its index in kControls: the group box is
        // entry 8.
        auto* box = dialog.findChild<QGroupBox*>(u"row8"_qs);
        QVERIFY(box);
        QCOMPARE(box->title(), FromSjis("数量入力"));
        // Child index 0 puts the box at the bottom of the stacking order.
        QCOMPARE(dialog.children().indexOf(box), 0);  // lowest, beneath the other controls
        // A titled box holds the radio buttons within its frame, in their template places, and
        // so takes their clicks; other controls stay beside it.
        auto* radio = built.Get<QRadioButton>(1041);
        // The radio button is moved into the box, yet its place in dialog coordinates is still its
        // template rectangle.
        QCOMPARE(radio->parentWidget(), box);
        QCOMPARE(QRect(radio->mapTo(&dialog, QPoint(0, 0)), radio->size()),
                 built.units.ToPixels(53, 80, 28, 10));
        QVERIFY(!box->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(combo->parentWidget(), &dialog);
        // A label names its buddy.
        QCOMPARE(caption->buddy(), built.Control(1020));
    }

    void consecutiveRadioButtonsFormOneExclusiveGroup() {
        QWidget dialog;
        const BuiltDialog built = BuildDialog(kTemplate, &dialog);
        // Two groups: 1032 with 1033, and 1040 with 1041, split by the edit between them.
        QCOMPARE(built.radioGroups.size(), std::size_t{2});
        QButtonGroup* quantity = built.RadioGroupOf(1032);
        QCOMPARE(built.RadioGroupOf(1033), quantity);
        QVERIFY(built.RadioGroupOf(1040) != quantity);
        // Each button's id within its group is its control id.
        QCOMPARE(quantity->id(built.Get<QRadioButton>(1033)), 1033);

        dialog.show();
        // Clicking 1033 after 1032 must uncheck 1032, which shows the group is exclusive.
        QTest::mouseClick(built.Get<QRadioButton>(1032), Qt::LeftButton);
        QTest::mouseClick(built.Get<QRadioButton>(1033), Qt::LeftButton);
        QVERIFY(!built.Get<QRadioButton>(1032)->isChecked());
        QVERIFY(built.Get<QRadioButton>(1033)->isChecked());
        QVERIFY(!built.Get<QRadioButton>(1041)->isEnabled());
    }

    void tabOrderFollowsTheTemplateAndSkipsPlainRadioButtons() {
        QWidget dialog;
        const BuiltDialog built = BuildDialog(kTemplate, &dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Labels, the group box, 1032 and 1033 without a tab stop, and the disabled 1041 are
        // skipped; 1040 is reached because of its CS_TABSTOP flag.
        QWidget* expected[] = {built.Control(1), built.Control(1020), built.Control(1040),
                               built.Control(2), built.Control(1050)};
        for (QWidget* control : expected) {
            QVERIFY(control != nullptr);
        }
        expected[0]->setFocus();
        for (QWidget* next : std::span(expected).subspan(1)) {
            // Each Tab goes to whatever has focus now, so a wrong step shows up at the first
            // control reached out of order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void sizesTheWindowFromTheTemplate() {
        QWidget dialog;
        SizeDialog(kTemplate, &dialog);
        QCOMPARE(dialog.windowTitle(), FromSjis("品目編集"));
        // The window size is the template's 170 by 120, mapped with the units of the template's
        // own font.
        QCOMPARE(dialog.size(), DialogUnits::ForFont(DialogFont(kTemplate)).ToPixels(170, 120));
    }
};

QTEST_MAIN(DialogBuilderTest)
#include "DialogBuilderTest.moc"
