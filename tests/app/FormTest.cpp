// The estimate form: what it shows, how its controls change the document, help and printing.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include "AppFixture.h"
#include "AppTests.h"
#include "app/Resources.h"
#include "page/Page.h"
#include "ui/FormTemplates.h"
#include "ui/LineDialogTemplate.h"

namespace {

const QString kSample = QStringLiteral(QMAKER_EXAMPLES "/sample.qmk");
const char kApology[] =
    "申し訳ありません。プリント機能は次のバージョンアップ時に取り入れる予定です。";

template <typename T>
T* Control(QWidget* parent, int id) {
    return parent->findChild<T*>(QStringLiteral("ctl%1").arg(id));
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

// What a screen reader finds under a window: each object (by window and object name, its class
// where it has none) with its role, its name and the names of the labels that label it (on
// Linux a drop-down's name is its value, and readers take its label from this relation).
struct Spoken {
    QAccessible::Role role;
    QString name;
    QString labels;
};
void ReadAccessibleTree(QAccessibleInterface* node, const QString& window,
                        QMap<QString, Spoken>& found) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || child->object() == nullptr) {
            continue;
        }
        QString key = child->object()->objectName();
        if (key.isEmpty()) {
            key = QString::fromLatin1(child->object()->metaObject()->className());
        }
        QStringList labels;
        for (const auto& [label, relation] : child->relations(QAccessible::Label)) {
            labels << label->text(QAccessible::Name);
        }
        found.insert(window + u'/' + key,
                     {child->role(), child->text(QAccessible::Name), labels.join(u',')});
        ReadAccessibleTree(child, window, found);
    }
}

QString NameShown(const AppUnderTest& t, int line) {
    return Control<QLabel>(&t.View(), kItemNameIds[line])->text();
}

}  // namespace

class FormTest : public QObject {
    Q_OBJECT
  private slots:
    void showsEveryNamedLineAndUnregisteredForEmptyNames() {
        AppUnderTest t;
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lines[0].name = "コース";
            sheet.lines[1].choiceCount = 2;  // sub items but no name
            sheet.lines[6].name = "予備";    // beyond the count
            sheet.mailAddress = "shop@example.jp";
            sheet.withTax = true;
        });
        t.View().RefreshControls();
        QCOMPARE(NameShown(t, 0), Sjis("コース"));
        QCOMPARE(NameShown(t, 1), Sjis("未登録"));
        QCOMPARE(NameShown(t, 6), Sjis("予備"));
        QVERIFY(Control<QCheckBox>(&t.View(), IDC_TAX_CHECK)->isChecked());
        QCOMPARE(Control<QLineEdit>(&t.View(), IDC_MAILADDR)->text(),
                 QStringLiteral("shop@example.jp"));
        // A long address shows from its start.
        QCOMPARE(Control<QLineEdit>(&t.View(), IDC_MAILADDR)->cursorPosition(), 0);
        // Showing the document never changes it.
        QVERIFY(!t.Doc().IsModified());
    }

    void theTaxBoxWritesThroughAndMarksModified() {
        AppUnderTest t;
        auto* tax = Control<QCheckBox>(&t.View(), IDC_TAX_CHECK);
        tax->click();
        QVERIFY(t.Data().withTax);
        QVERIFY(t.Doc().IsModified());
        tax->click();
        QVERIFY(!t.Data().withTax);
        QVERIFY(t.Doc().IsModified());
    }

    // The drop-down offers today's rates; a rate read from a file that is none of them is shown
    // and kept. The user's choice is stored whether tax is on or not.
    void theTaxRateIsChosenFromTodaysRatesAndAnOddOneIsKept() {
        AppUnderTest t;
        auto* rate = Control<QComboBox>(&t.View(), IDC_TAX_RATE);
        QVERIFY(rate->isEnabled());
        QCOMPARE(Items(rate), AsciiList({"10%", "8%", "5%"}));
        QCOMPARE(rate->currentText(), u"10%");  // a new sheet

        // Chosen by keyboard, as a user without a mouse would: the box is not ticked.
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        rate->setFocus();
        QTest::keyClick(rate, Qt::Key_Down);
        QCOMPARE(t.Data().taxRate, 8);
        QVERIFY(t.Doc().IsModified());
        QVERIFY(!t.Data().withTax);

        // Picking the rate already shown changes nothing.
        t.Doc().History().setClean();
        rate->activated(rate->currentIndex());
        QVERIFY(!t.Doc().IsModified());

        t.ShowSheet([&](Sheet& sheet) { sheet.taxRate = 7; });
        t.View().RefreshControls();
        QCOMPARE(Items(rate), AsciiList({"10%", "8%", "5%", "7%"}));
        QCOMPARE(rate->currentText(), u"7%");
        QCOMPARE(t.Data().taxRate, 7);
        QVERIFY(!t.Doc().IsModified());
        rate->setCurrentIndex(2);
        rate->activated(2);
        QCOMPARE(t.Data().taxRate, 5);
        QVERIFY(t.Doc().IsModified());

        // A sheet from before the rate was a setting shows 5%, unmodified.
        t.platform.SetNextAnswer(Button::No);
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        QCOMPARE(rate->currentText(), u"5%");
        QCOMPARE(Items(rate), AsciiList({"10%", "8%", "5%"}));
        QVERIFY(!t.Doc().IsModified());
        t.Trigger(ID_FILE_NEW);
        QCOMPARE(rate->currentText(), u"10%");
    }

    void thePageStyleBoxWritesThroughAndMarksModified() {
        AppUnderTest t;
        auto* modern = Control<QCheckBox>(&t.View(), IDC_MODERN_PAGE_CHECK);
        QCOMPARE(modern->text(), Sjis("スマートフォン対応ページにする"));
        QVERIFY(!modern->isChecked());
        modern->click();
        QCOMPARE(t.Data().pageStyle, PageStyle::modern);
        QVERIFY(t.Doc().IsModified());
        modern->click();
        QCOMPARE(t.Data().pageStyle, PageStyle::classic);

        t.ShowSheet([&](Sheet& sheet) { sheet.pageStyle = PageStyle::modern; });
        t.Doc().History().setClean();
        t.View().RefreshControls();
        QVERIFY(modern->isChecked());
        QVERIFY(!t.Doc().IsModified());
    }

    // Rules need the modern page: the box says so and cannot be unchecked, but the owner's own
    // choice stays in the sheet and is back when the rules go, also when the change comes from
    // elsewhere than the form (a plain change of the document) or from undo.
    void aSheetWithRulesHasTheModernPageAndTheBoxSaysWhy() {
        AppUnderTest t;
        auto* modern = Control<QCheckBox>(&t.View(), IDC_MODERN_PAGE_CHECK);
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lineCount = 1;
            sheet.lines[0].name = "A";
            sheet.lines[0].quantityLink = 0;
            sheet.lines[0].unit = "枚";
        });
        QVERIFY(modern->isChecked());
        QVERIFY(!modern->isEnabled());
        QCOMPARE(modern->toolTip(),
                 Sjis("料金ルールのあるシートは、スマートフォン対応ページになります"));
        QCOMPARE(t.Data().pageStyle, PageStyle::classic);
        QVERIFY(!t.Doc().IsModified());

        Sheet plain = t.Data();
        plain.lines[0].unit.clear();
        t.Doc().Change(plain, "rules gone");
        QVERIFY(!modern->isChecked());
        QVERIFY(modern->isEnabled());
        QVERIFY(modern->toolTip().isEmpty());
        QCOMPARE(t.Data().pageStyle, PageStyle::classic);

        plain.pageStyle = PageStyle::modern;
        plain.minimumCharge = 3000;
        t.Doc().Change(plain, "modern and a minimum");
        QVERIFY(modern->isChecked() && !modern->isEnabled());
        t.Trigger(ID_EDIT_UNDO);
        QVERIFY(!modern->isChecked() && modern->isEnabled());
    }

    // Beside its 編集 button a line shows whether it has a condition, rules of its quantity
    // field, or both; the button says the same to a screen reader.
    void aLineWithAConditionOrRulesIsMarkedAndSpoken() {
        AppUnderTest t;
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lineCount = 4;
            sheet.lines[0].choiceCount = 2;
            sheet.lines[1].showIfLine = 0;
            sheet.lines[1].showIfChoices = {1};
            sheet.lines[2].quantityLink = 2;
            sheet.lines[2].quantityDiscounts = {{10, 5}};
            sheet.lines[3].quantityLink = 3;
            sheet.lines[3].highestQuantity = 50;
            sheet.lines[3].showIfLine = 0;
            sheet.lines[3].showIfChoices = {0};
        });
        const struct {
            const char* mark;
            const char* spoken;
        } cases[] = {{"", "項目1を編集"},
                     {"条件", "項目2を編集（表示条件あり）"},
                     {"ルール", "項目3を編集（料金ルールあり）"},
                     {"条件他", "項目4を編集（表示条件・料金ルールあり）"},
                     {"", "項目5を編集"}};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(Control<QLabel>(&t.View(), kLineRuleMarkIds[i])->text(), Sjis(cases[i].mark));
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(
                Control<QPushButton>(&t.View(), kLineDialogIds[i]));
            QCOMPARE(spoken->text(QAccessible::Name), Sjis(cases[i].spoken));
        }
        // The mark fits its place: nothing cut off.
        for (int i = 0; i < 4; ++i) {
            auto* mark = Control<QLabel>(&t.View(), kLineRuleMarkIds[i]);
            QVERIFY2(
                mark->fontMetrics().horizontalAdvance(mark->text()) <= mark->contentsRect().width(),
                qPrintable(mark->text()));
        }
    }

    // Controls added to the form must not cover others, nor reach past its edges, nor reuse an
    // ID (which would make one of two controls unreachable).
    void everyControlHasItsOwnPlaceAndId() {
        const DialogTemplate& form = FormTemplate();
        QSet<int> ids;
        for (std::size_t i = 0; i < form.controls.size(); ++i) {
            const ControlTemplate& a = form.controls[i];
            const QRect ra(a.x, a.y, a.cx, a.cy);
            QVERIFY2(QRect(0, 0, form.cx, form.cy).contains(ra), a.text);
            if (a.id >= 0) {
                QVERIFY2(!ids.contains(a.id), qPrintable(QString::number(a.id)));
                ids.insert(a.id);
            }
            for (std::size_t j = i + 1; j < form.controls.size(); ++j) {
                const ControlTemplate& b = form.controls[j];
                if (a.kind != ControlKind::GroupBox && b.kind != ControlKind::GroupBox) {
                    QVERIFY2(!ra.intersects(QRect(b.x, b.y, b.cx, b.cy)),
                             qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
                }
            }
        }
    }

    void copyingTheEmbedCodeFillsTheClipboardAndSaysSo() {
        AppUnderTest t;
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lineCount = 1;
            sheet.lines[0].name = "コース";
        });
        const QAction* copy = t.Action(ID_EDIT_COPY_EMBED);
        QVERIFY(copy && copy->isEnabled());
        QCOMPARE(copy->text(), Sjis("埋め込み用コードをコピー(&M)"));
        QStringList menus;
        for (QObject* owner : copy->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(owner)) {
                menus << menu->title();
            }
        }
        QCOMPARE(menus, QStringList{Sjis("編集(&E)")});

        t.Trigger(ID_EDIT_COPY_EMBED);
        QVERIFY(t.platform.clipboard.has_value());
        QCOMPARE(*t.platform.clipboard, PageBytes(t.Data(), PageKind::embed));
        // Where the block goes, and what a site with a strict policy must allow.
        const QString said = t.Frame().statusBar()->currentMessage();
        QVERIFY(said.startsWith(Sjis("埋め込み用ｺｰﾄﾞをｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰしました。")));
        QVERIFY(said.contains(QLatin1String("qmaker --csp")));
        QVERIFY(t.platform.messages.empty());
        QVERIFY(!t.Doc().IsModified());
    }

    void switchingMailOnShowsTheCautionEveryTime() {
        AppUnderTest t;
        auto* mail = Control<QCheckBox>(&t.View(), IDC_SENDMAIL_CHECK);
        int cautions = 0;
        QString caption;
        for (int round = 0; round < 2; ++round) {
            t.OnNextModal([&](QDialog* dialog) {
                ++cautions;
                caption = dialog->windowTitle();
                QVERIFY(!t.Doc().IsModified() || round > 0);  // marked after the dialog
                Control<QPushButton>(dialog, IDC_OK)->click();
            });
            mail->click();
            QVERIFY(t.Data().sendMail);
            mail->click();  // off: nothing shown
            QVERIFY(!t.Data().sendMail);
        }
        QCOMPARE(cautions, 2);
        QCOMPARE(caption, Sjis("メール送信機能を使うときの注意"));
        QVERIFY(t.Doc().IsModified());
        QVERIFY(Control<QLineEdit>(&t.View(), IDC_MAILADDR)->isEnabled());
    }

    // A name wider than its one-line box shows its first line from the left, unwrapped and cut
    // at the frame; the tip gives the whole name. A short name needs no tip.
    void aLongNameShowsOneLineAndTipsTheWholeName() {
        AppUnderTest t;
        const std::string longName = "撮影プラン（平日・休日・祝日・夜間・早朝）特別料金表";
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lines[0].name = longName;
            sheet.lines[1].name = "コース";
        });
        t.View().RefreshControls();
        auto* label = Control<QLabel>(&t.View(), kItemNameIds[0]);
        QCOMPARE(label->text(), Sjis(longName.c_str()));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) > label->width());
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(label->fontMetrics().height() <= label->contentsRect().height());
        QCOMPARE(label->toolTip(), Sjis(longName.c_str()));
        QCOMPARE(Control<QLabel>(&t.View(), kItemNameIds[1])->toolTip(), QString());
    }

    void everyAddressChangeIsStoredAtOnce() {
        AppUnderTest t;
        auto* address = Control<QLineEdit>(&t.View(), IDC_MAILADDR);
        QTest::keyClicks(address, QStringLiteral("ab"));
        QCOMPARE(t.Data().mailAddress, std::string("ab"));
        QVERIFY(t.Doc().IsModified());
        QTest::keyClick(address, Qt::Key_Backspace);
        QTest::keyClick(address, Qt::Key_Backspace);
        QCOMPARE(t.Data().mailAddress, std::string());
        QVERIFY(t.Doc().IsModified());
    }

    // The file keeps the address as one word of code page 932 text: blanks and characters
    // outside it would be lost or garbled on the next open, so the field refuses them.
    void theAddressTakesNoBlanksAndOnlyCodePage932() {
        AppUnderTest t;
        auto* address = Control<QLineEdit>(&t.View(), IDC_MAILADDR);
        QTest::keyClicks(address, QStringLiteral("a b\tc"));
        QCOMPARE(address->text(), QStringLiteral("abc"));
        address->insert(QString::fromUtf8("\xed\x95\x9c"));  // a Hangul syllable
        address->insert(QString::fromUtf8("\xe3\x80\x80"));  // an ideographic space
        QCOMPARE(address->text(), QStringLiteral("abc"));
        address->insert(Sjis("見積"));
        QCOMPARE(t.Data().mailAddress, std::string("abc見積"));
    }

    // A paste or an input method's commit keeps what the address can hold and beeps for the rest.
    void theAddressTakesWhatFitsOfAPasteOrCommit() {
        AppUnderTest t;
        auto* address = Control<QLineEdit>(&t.View(), IDC_MAILADDR);
        address->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral(" shop@example.jp\n"));
        QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(address->text(), QStringLiteral("shop@example.jp"));
        QCOMPARE(t.platform.beeps, 1);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("a b"));
        QApplication::sendEvent(address, &commit);
        QCOMPARE(t.Data().mailAddress, std::string("shop@example.jpab"));
        QCOMPARE(t.platform.beeps, 2);
    }

    void openingAnotherFileShowsItsAddressUnmodified() {
        AppUnderTest t;
        QTest::keyClicks(Control<QLineEdit>(&t.View(), IDC_MAILADDR), QStringLiteral("x@y.jp"));
        t.platform.SetNextAnswer(Button::No);
        QVERIFY(t.app->OpenDocumentFile(QFile::encodeName(kSample).toStdString()));
        QCOMPARE(Control<QLineEdit>(&t.View(), IDC_MAILADDR)->text(),
                 QStringLiteral("estimate@example.com"));
        QVERIFY(!t.Doc().IsModified());
    }

    void editingALineBeyondTheCountRaisesIt() {
        AppUnderTest t;
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lineCount = 2;
            sheet.lines[5].name = "オプション";
            sheet.lines[5].choiceCount = 1;
            sheet.lines[5].choices[0].name = "A";
        });
        t.OnNextModal([](QDialog* editor) { Control<QPushButton>(editor, IDC_OK)->click(); });
        Control<QPushButton>(&t.View(), kLineDialogIds[5])->click();
        QCOMPARE(t.Data().lineCount, 6);
        QVERIFY(t.Doc().IsModified());
        QCOMPARE(NameShown(t, 5), Sjis("オプション"));
    }

    void cancellingTheEditorKeepsLineAndCountButTheRepairedLinks() {
        AppUnderTest t;
        t.ShowSheet([&](Sheet& sheet) {
            sheet.lineCount = 3;
            sheet.lines[0].quantityLink = 0;
            sheet.lines[2].quantityLink = 7;
            sheet.lines[1].name = "B";
        });
        const Line line = t.Data().lines[1];
        t.OnNextModal([](QDialog* editor) {
            Control<QLineEdit>(editor, IDC_ITEM_NAME)->setText(QStringLiteral("changed"));
            editor->reject();
        });
        Control<QPushButton>(&t.View(), kLineDialogIds[1])->click();
        QVERIFY(t.Data().lines[1] == line);
        QCOMPARE(t.Data().lineCount, 3);
        QCOMPARE(t.Data().lines[2].quantityLink, -1);
        QVERIFY(!t.Doc().IsModified());
    }

    void tabVisitsTheControlsInTemplateOrder() {
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        const int order[] = {kLineDialogIds[0],     kLineDialogIds[1], kLineDialogIds[2],
                             kLineDialogIds[3],     IDC_TAX_CHECK,     IDC_TAX_RATE,
                             IDC_MODERN_PAGE_CHECK, kLineDialogIds[4], kLineDialogIds[5],
                             kLineDialogIds[6],     kLineDialogIds[7], IDC_SENDMAIL_CHECK,
                             IDC_MAILADDR,          kLineDialogIds[0]};
        Control<QPushButton>(&t.View(), order[0])->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        QStringList expected{QStringLiteral("ctl%1").arg(order[0])};
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
            expected << QStringLiteral("ctl%1").arg(order[i]);
        }
        QCOMPARE(visited, expected);
    }

    void enterPressesTheFocusedButtonOnlyAndNothingElse() {
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        auto* address = Control<QLineEdit>(&t.View(), IDC_MAILADDR);
        address->setFocus();
        QTest::keyClick(address, Qt::Key_Return);
        auto* tax = Control<QCheckBox>(&t.View(), IDC_TAX_CHECK);
        tax->setFocus();
        QTest::keyClick(tax, Qt::Key_Return);
        QVERIFY(!tax->isChecked());
        QVERIFY(!t.Doc().IsModified());

        bool opened = false;
        t.OnNextModal([&](QDialog* editor) {
            opened = true;
            editor->reject();
        });
        auto* edit3 = Control<QPushButton>(&t.View(), kLineDialogIds[2]);
        edit3->setFocus();
        QTest::keyClick(edit3, Qt::Key_Return);
        QVERIFY(opened);
    }

    void helpOpensTheManualBesideTheProgram() {
        AppUnderTest t;
        t.Trigger(ID_HELP_MANUAL);
        QCOMPARE(t.platform.opened, std::vector<std::string>{"/opt/qmaker/man.html"});
        QVERIFY(t.platform.messages.empty());

        // Without a browser the user learns where the manual is.
        t.platform.openFails = true;
        t.Trigger(ID_HELP_MANUAL);
        QCOMPARE(t.platform.messages,
                 (std::vector<FakePlatform::Message>{
                     {"ブラウザーを開けませんでした。ページは次の場所にあります：\n"
                      "/opt/qmaker/man.html",
                      Button::Ok}}));
    }

    // The page is not implemented: printing apologises and sends nothing, so a PDF printer
    // leaves no file behind.
    void printingAsksForThePrinterAndApologisesWithoutPrinting() {
        AppUnderTest t;
        const QString pdf = t.printer.outputFileName();
        QPrinter* asked = nullptr;
        t.OnNextModal([&](QDialog* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            QVERIFY(print != nullptr);
            asked = print->printer();
            print->accept();
        });
        t.Trigger(ID_FILE_PRINT);
        QCOMPARE(asked, &t.printer);
        QCOMPARE(t.Messages(), std::vector<std::string>{kApology});
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!t.View().OnFilePrint(false));
        QCOMPARE(t.platform.messages.size(), 2u);
        QVERIFY(!QFile::exists(pdf));
        // Cancelled: nothing printed, nothing said.
        t.OnNextModal([](QDialog* dialog) { dialog->reject(); });
        t.Trigger(ID_FILE_PRINT);
        QCOMPARE(t.platform.messages.size(), 2u);
        QVERIFY(QDir(t.folder.path()).isEmpty());
    }

    // A printer that is not there changes nothing: the apology, and no warning of Qt's. Where
    // the system has no printer, Qt's printer is PDF output to no file.
    void withoutAPrinterPrintingApologisesAlike() {
        AppUnderTest t;
        QPrinter missing;
        missing.setOutputFormat(QPrinter::PdfFormat);
        missing.setOutputFileName(QString());
        t.platform.printer = &missing;
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(!t.View().OnFilePrint(false));
        QCOMPARE(t.Messages(), std::vector<std::string>{kApology});
    }

    // The preview window comes first; the apology shows over its empty page, once however often
    // the page is drawn.
    void printPreviewShowsItsWindowThenApologisesOnce() {
        AppUnderTest t;
        t.OnNextModal([&](QDialog* preview) {
            QTRY_COMPARE(t.platform.messages.size(), 1u);
            auto* page = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(page != nullptr);
            QCOMPARE(page->pageCount(), 1);  // empty
            QVERIFY(preview->height() >= t.Frame().height());
            page->updatePreview();
            QApplication::processEvents();
            preview->reject();
        });
        t.Trigger(ID_FILE_PRINT_PREVIEW);
        QCOMPARE(t.platform.messages, (std::vector<FakePlatform::Message>{
                                          {kApology, Button::Ok, Icon::None, "printPreview"}}));
    }

    // The printer setup chooses the printer (here the file it prints to); the print dialog then
    // starts from that choice.
    void printerSetupChoosesThePrinterForTheRun() {
        AppUnderTest t;
        const QString chosen = t.folder.filePath(QStringLiteral("chosen.pdf"));
        t.OnNextModal([&](QDialog* dialog) {
            QVERIFY(qobject_cast<QPrintDialog*>(dialog) != nullptr);
            QCOMPARE(dialog->windowTitle(), Sjis("ﾌﾟﾘﾝﾀの設定"));
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers != nullptr && printers->isVisible());
            // It prints nothing, so its button does not say it would.
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(chosen);
            dialog->accept();
        });
        t.Trigger(ID_FILE_PRINT_SETUP);
        QCOMPARE(t.printer.outputFileName(), chosen);
        QVERIFY(t.platform.messages.empty());  // nothing printed
        QString offered;
        t.OnNextModal([&](QDialog* dialog) {
            offered = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
            dialog->reject();
        });
        t.Trigger(ID_FILE_PRINT);
        QCOMPARE(offered, chosen);
    }

    void newShrinksAnEnlargedFrameToTheForm() {
        AppUnderTest t;
        const QSize fit = t.View().FrameSizeToFit();
        t.Frame().resize(fit + QSize(200, 150));
        t.Trigger(ID_FILE_NEW);
        QCOMPARE(t.Frame().size(), fit);
        // A smaller frame keeps its size and the form scrolls.
        const QSize small = fit - QSize(40, 120);
        t.Frame().resize(small);
        t.Trigger(ID_FILE_NEW);
        QCOMPARE(t.Frame().size(), small);
        QTRY_VERIFY(t.View().verticalScrollBar()->maximum() > 0);
        // A frame too low for the form but wide enough keeps the room of the vertical scroll
        // bar, so the form does not scroll sideways as well.
        t.Frame().resize(fit.width() + 200, fit.height() - 120);
        t.Trigger(ID_FILE_NEW);
        const int bar = t.View().style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QCOMPARE(t.Frame().size(), QSize(fit.width() + bar, fit.height() - 120));
        QTRY_VERIFY(t.View().verticalScrollBar()->isVisible());
        QVERIFY(!t.View().horizontalScrollBar()->isVisible());
    }

    // However a box changes (a click, the keyboard, a screen reader's toggle, which is a plain
    // change of its state) the sheet, the caption's mark and the saved file follow; switching
    // mail on shows the caution each time.
    void theBoxesFollowEveryWayOfChanging_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("means");
        for (int id : {IDC_TAX_CHECK, IDC_MODERN_PAGE_CHECK, IDC_SENDMAIL_CHECK}) {
            for (const char* means : {"toggle", "setChecked", "space", "click"}) {
                QTest::addRow("%d %s", id, means) << id << QString::fromLatin1(means);
            }
        }
    }
    void theBoxesFollowEveryWayOfChanging() {
        QFETCH(int, id);
        QFETCH(QString, means);
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowActive(&t.Frame()));
        const auto inSheet = [&t, id](const Sheet& sheet) {
            return id == IDC_TAX_CHECK           ? sheet.withTax
                   : id == IDC_MODERN_PAGE_CHECK ? sheet.pageStyle == PageStyle::modern
                                                 : sheet.sendMail;
        };
        auto* box = Control<QCheckBox>(&t.View(), id);
        const auto change = [&](bool on) {
            if (means == u"toggle") {
                box->toggle();
            } else if (means == u"setChecked") {
                box->setChecked(on);
            } else if (means == u"space") {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            } else {
                QTest::mouseClick(box, Qt::LeftButton);
            }
        };
        int cautions = 0;
        if (id == IDC_SENDMAIL_CHECK) {
            t.OnNextModal([&](QDialog* caution) {
                ++cautions;
                Control<QPushButton>(caution, IDC_OK)->click();
            });
        }
        change(true);
        QVERIFY(box->isChecked());
        QVERIFY(inSheet(t.Data()));
        QVERIFY(t.Caption().startsWith(Sjis("無題*")));
        QCOMPARE(cautions, id == IDC_SENDMAIL_CHECK ? 1 : 0);

        const std::string path = t.folder.filePath(u"boxes.qmk"_qs).toStdString();
        t.platform.SetNextFileName(path);
        t.Trigger(ID_FILE_SAVE);
        change(false);
        QVERIFY(!inSheet(t.Data()));
        QVERIFY(t.Caption().contains(u'*'));
        t.platform.SetNextAnswer(Button::No);
        t.Trigger(ID_FILE_NEW);
        QVERIFY(t.app->OpenDocumentFile(path));
        QVERIFY(inSheet(t.Data()));
        QVERIFY(box->isChecked());
        QVERIFY(!t.Doc().IsModified());
        QCOMPARE(cautions, id == IDC_SENDMAIL_CHECK ? 1 : 0);  // showing the sheet asks nothing
    }

    // Every control says what it is and, on the form, which line it belongs to, as a screen
    // reader reads the accessibility tree.
    void everyControlHasASpokenName() {
        AppUnderTest t;
        QVERIFY(QTest::qWaitForWindowExposed(&t.Frame()));
        QMap<QString, Spoken> found;
        ReadAccessibleTree(QAccessible::queryAccessibleInterface(&t.Frame()), u"form"_qs, found);
        t.OnNextModal([&](QDialog* editor) {
            ReadAccessibleTree(QAccessible::queryAccessibleInterface(editor), u"dialog"_qs, found);
            editor->reject();
        });
        Control<QPushButton>(&t.View(), kLineDialogIds[2])->click();

        struct Row {
            const char* window;
            int id;
            QAccessible::Role role;
            QString name;
            QString labels;
        };
        std::vector<Row> expected;
        for (int i = 0; i < kMaxLines; ++i) {
            const QString line = Sjis("項目") + QString::number(i + 1);
            expected.push_back(
                {"form", kLineDialogIds[i], QAccessible::Button, line + Sjis("を編集"), {}});
            expected.push_back(
                {"form", kItemNameIds[i], QAccessible::StaticText, Sjis("未登録"), {}});
        }
        const auto row = [&](const char* window, int id, QAccessible::Role role, const char* name,
                             const char* labels = "") {
            expected.push_back({window, id, role, Sjis(name), Sjis(labels)});
        };
        row("form", IDC_TAX_CHECK, QAccessible::CheckBox, "消費税計算をする");
        // A drop-down's name on Linux is its value; its label comes by relation.
        row("form", IDC_TAX_RATE, QAccessible::ComboBox, "10%", "税率");
        row("form", IDC_MODERN_PAGE_CHECK, QAccessible::CheckBox, "スマートフォン対応ページにする");
        row("form", IDC_SENDMAIL_CHECK, QAccessible::CheckBox, "見積り内容をメールで送信する");
        row("form", IDC_MAILADDR, QAccessible::EditableText, "送信先アドレス", "送信先アドレス");
        row("dialog", IDC_OK, QAccessible::Button, "OK");
        row("dialog", IDC_CANCEL, QAccessible::Button, "ｷｬﾝｾﾙ");
        row("dialog", IDC_ITEM_NAME, QAccessible::EditableText, "項目名", "項目名");
        row("dialog", IDC_SUB_LIST, QAccessible::Tree, "品名と価格の一覧");
        row("dialog", IDC_SUB_UP, QAccessible::Button, "上へ移動");
        row("dialog", IDC_SUB_DOWN, QAccessible::Button, "下へ移動");
        row("dialog", IDC_SUB_NAME, QAccessible::EditableText, "品名", "品名");
        row("dialog", IDC_SUB_PRICE, QAccessible::EditableText, "価格", "価格");
        row("dialog", IDC_ADD_SUB, QAccessible::Button, "追加");
        row("dialog", IDC_DELETE_SUB, QAccessible::Button, "削除");
        row("dialog", IDC_QUANTITY_OWN, QAccessible::RadioButton, "有り", "数量入力");
        row("dialog", IDC_QUANTITY_NONE, QAccessible::RadioButton, "無し", "数量入力");
        row("dialog", IDC_QUANTITY_SAME, QAccessible::RadioButton, "前の項目と同数", "数量入力");

        // The toolbar's buttons say their commands, as the menu says them without mnemonic and
        // keys.
        const std::pair<int, const char*> buttons[] = {{ID_FILE_NEW, "新規作成"},
                                                       {ID_FILE_OPEN, "開く"},
                                                       {ID_FILE_SAVE, "上書き保存"},
                                                       {ID_FILE_HTML, "HTMLファイルの作成"},
                                                       {ID_VIEW_PREVIEW, "ブラウザでプレビュー"}};
        for (const auto& [command, name] : buttons) {
            QWidget* button = t.Frame().ToolBar()->widgetForAction(t.Action(command));
            QVERIFY(button != nullptr);
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(spoken->text(QAccessible::Name), Sjis(name));
            QCOMPARE(spoken->role(), QAccessible::Button);
        }

        // Menu entries say their command; the keys are the entry's shortcut text.
        const std::pair<const char*, const char*> entries[] = {
            {"actionFileNew", "新規作成"},
            {"actionFileSave", "上書き保存"},
            {"actionFileSaveAs", "名前を付けて保存"},
            {"actionEditCopy", "ｺﾋﾟｰ"},
            {"actionAppAbout", "ﾊﾞｰｼﾞｮﾝ情報"}};
        for (const auto& [object, name] : entries) {
            const QString key = QStringLiteral("form/") + QLatin1String(object);
            QVERIFY2(found.contains(key), object);
            QCOMPARE(found[key].name, Sjis(name));
            QCOMPARE(found[key].role, QAccessible::MenuItem);
        }
        QAccessibleInterface* save = QAccessible::queryAccessibleInterface(t.Action(ID_FILE_SAVE));
        QCOMPARE(save->text(QAccessible::Accelerator), u"Ctrl+S"_qs);
        QCOMPARE(save->parent()->object()->objectName(), u"menuFile"_qs);

        QStringList table;
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            table << QStringLiteral("%1 | 0x%2 | %3 | %4")
                         .arg(it.key())
                         .arg(int(it->role), 0, 16)
                         .arg(it->name, it->labels);
        }
        qInfo().noquote() << table.join(u'\n');
        for (const Row& want : expected) {
            const QString key =
                QStringLiteral("%1/ctl%2").arg(QLatin1String(want.window)).arg(want.id);
            QVERIFY2(found.contains(key), qPrintable(key));
            QCOMPARE(found[key].name, want.name);
            QCOMPARE(found[key].role, want.role);
            QCOMPARE(found[key].labels, want.labels);
        }
    }
};

int RunFormTests(int argc, char* argv[]) {
    FormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FormTest.moc"
