#include "ui/SheetForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <array>
#include <string>
#include <utility>

#include "document/LineEdits.h"
#include "document/PriceRules.h"
#include "document/QuantityLinks.h"
#include "page/HtmlCommands.h"
#include "platform/Platform.h"
#include "platform/qt/DialogCodes.h"
#include "platform/qt/QtText.h"
#include "ui/ContextMenu.h"
#include "ui/Document.h"
#include "ui/FormTemplates.h"
#include "ui/IssuerDialog.h"
#include "ui/LineDialog.h"
#include "ui/MailAddressValidator.h"
#include "ui/MailCautionDialog.h"
#include "ui/OrderRulesDialog.h"

SheetForm::SheetForm(Document& document, Platform& platform, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_platform(platform), m_form(new QWidget) {
    setObjectName(QStringLiteral("quoletView"));
    m_form->setObjectName(QStringLiteral("form"));
    m_controls = BuildDialog(FormTemplate(), m_form);
    m_form->setFixedSize(FormSize());
    setWidget(m_form);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (int i = 0; i < kMaxLines; ++i) {
        auto* button = m_controls.Get<QPushButton>(kLineDialogIds[i]);
        // As in a dialog, Enter on a focused button presses it.
        button->setAutoDefault(true);
        // Eight buttons say 編集; a screen reader says which line each one edits.
        button->setAccessibleName(FromSjis("項目" + std::to_string(i + 1) + "を編集"));
        connect(button, &QPushButton::clicked, this, [this, i] { EditLine(i); });
    }
    // The boxes follow their state, not the click: a screen reader's toggle or the keyboard
    // changes the sheet as a click does. RefreshControls sets them quietly.
    connect(TaxCheck(), &QCheckBox::toggled, this, &SheetForm::OnTaxCheck);
    // Only the user's choices count, not the items RefreshControls puts in.
    connect(TaxRate(), &QComboBox::activated, this, &SheetForm::OnTaxRateChange);
    TaxRate()->setAccessibleName(FromSjis(kTaxRateLabel));
    connect(ModernCheck(), &QCheckBox::toggled, this, &SheetForm::OnPageStyleCheck);
    connect(MailCheck(), &QCheckBox::toggled, this, &SheetForm::OnSendMailCheck);
    MailAddr()->setValidator(new MailAddressValidator(MailAddr()));
    // An address is Latin text: no composition into full-width characters.
    TakeNoComposition(MailAddr(), Qt::ImhEmailCharactersOnly | Qt::ImhLatinOnly);
    new TypedInsertion(MailAddr(), [this] { m_platform.Beep(); });
    // A file dropped here is for the main window to open, not text for the address.
    MailAddr()->setAcceptDrops(false);
    connect(MailAddr(), &QLineEdit::textChanged, this, &SheetForm::OnMailAddrChange);
    // One undo step per visit of the field, not per key.
    connect(MailAddr(), &QLineEdit::editingFinished, &m_document, &Document::EndAddressVisit);
    ConnectLineControls();
    connect(&m_document, &Document::sheetReplaced, this, &SheetForm::RefreshControls);
    connect(&m_document, &Document::sheetChanged, this, &SheetForm::ShowRules);
}

QCheckBox* SheetForm::TaxCheck() const {
    return m_controls.Get<QCheckBox>(IDC_TAX_CHECK);
}
QComboBox* SheetForm::TaxRate() const {
    return m_controls.Get<QComboBox>(IDC_TAX_RATE);
}
QCheckBox* SheetForm::ModernCheck() const {
    return m_controls.Get<QCheckBox>(IDC_MODERN_PAGE_CHECK);
}
QCheckBox* SheetForm::MailCheck() const {
    return m_controls.Get<QCheckBox>(IDC_SENDMAIL_CHECK);
}
QLineEdit* SheetForm::MailAddr() const {
    return m_controls.Get<QLineEdit>(IDC_MAILADDR);
}

QSize SheetForm::FormSize() const {
    return m_controls.units.ToPixels(FormTemplate().cx, FormTemplate().cy);
}

QSize SheetForm::FrameSizeToFit() const {
    const QWidget* frame = window();
    const int border = 2 * frameWidth();
    return frame->size() - size() + FormSize() + QSize(border, border);
}

void SheetForm::OnInitialUpdate() {
    if (auto* frame = qobject_cast<QMainWindow*>(window())) {
        // Settle the bars' sizes before measuring what the form needs.
        if (QLayout* layout = frame->layout()) {
            layout->activate();
        }
    }
    ResizeParentToFit();
    // The controls show the sheet already: the document's replacing it filled them.
}

void SheetForm::ResizeParentToFit() {
    QWidget* frame = window();
    if (frame == this || frame->isMaximized() || frame->isFullScreen()) {
        return;
    }
    // Shrink only: a frame larger than the form loses the surplus, a smaller one keeps its size
    // and the form scrolls.
    const QSize fit = FrameSizeToFit();
    const QSize current = frame->size();
    QSize target(std::min(current.width(), fit.width()), std::min(current.height(), fit.height()));
    // Where the form scrolls one way, its scroll bar takes room the other way; leaving that room
    // (when the frame has it) spares a second scroll bar.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (target.height() < fit.height()) {
        target.setWidth(std::min(current.width(), fit.width() + bar));
    }
    if (target.width() < fit.width()) {
        target.setHeight(std::min(current.height(), fit.height() + bar));
    }
    if (target != current) {
        frame->resize(target);
    }
}

void SheetForm::RefreshControls() {
    const Sheet& sheet = m_document.Data();
    for (int i = 0; i < kMaxLines; ++i) {
        const std::string& name = sheet.lines[i].name;
        auto* label = m_controls.Get<QLabel>(kItemNameIds[i]);
        const QString text = FromSjis(name.empty() ? std::string(kUnregistered) : name);
        label->setText(text);
        // A name longer than its box is cut there; the tip shows all of it.
        const int room = label->contentsRect().width() - label->indent();
        label->setToolTip(label->fontMetrics().horizontalAdvance(text) > room ? text : QString());
        m_controls.Control(kLineDialogIds[i])->setAccessibleDescription(text);
    }
    // Showing the sheet is no change of it: the boxes' handlers stay quiet.
    const QSignalBlocker quietTax(TaxCheck());
    const QSignalBlocker quietMail(MailCheck());
    TaxCheck()->setChecked(sheet.withTax);
    // The rates users need today; a rate from a file that is none of them is offered too, so
    // showing the sheet never changes its rate.
    QComboBox* rate = TaxRate();
    rate->clear();
    for (int percent : kOfferedTaxRates) {
        rate->addItem(QStringLiteral("%1%").arg(percent), percent);
    }
    if (rate->findData(sheet.taxRate) < 0) {
        rate->addItem(QStringLiteral("%1%").arg(sheet.taxRate), sheet.taxRate);
    }
    rate->setCurrentIndex(rate->findData(sheet.taxRate));
    MailCheck()->setChecked(sheet.sendMail);
    // This raises the text-changed notification; the handler finds the text unchanged.
    MailAddr()->setText(m_mailAddrBytes.Load(sheet.mailAddress));
    // A long address shows from its start, not scrolled to its end.
    MailAddr()->setCursorPosition(0);
}

namespace {

// The lines of `after` that had a condition before an edit and have none now; origin(g) is the
// line g was before the edit, or nullptr where the edit put a line there on purpose.
template <typename Origin>
std::vector<int> ConditionsLost(const Sheet& after, Origin origin) {
    std::vector<int> lost;
    for (int g = 0; g < kMaxLines; ++g) {
        const Line* was = origin(g);
        if (was != nullptr && was->showIfLine != -1 && after.lines[g].showIfLine == -1) {
            lost.push_back(g);
        }
    }
    return lost;
}

// Why a condition went, after 「項目Nの表示条件は、」.
const char kConditionBroken[] = "成り立たなくなったため";
const char kNamedLineEmptied[] = "条件にしていた項目が空になったため";

const char kRulesNeedModernPage[] = "料金ルールのあるシートは、スマートフォン対応ページになります";

// The short mark right of a line's 編集 button and what the button says with it, for a line with
// a condition, price rules of its own field, or both; nothing for a line with neither.
struct RuleMark {
    const char* mark;
    const char* spoken;
    const char* tip;
};

RuleMark RuleMarkOf(const Line& line) {
    const bool condition = line.showIfLine != -1;
    const bool rules = line.HasPriceRules();
    if (condition && rules) {
        return {"条件他", "（表示条件・料金ルールあり）", "表示条件と料金ルールがあります"};
    }
    if (condition) {
        return {"条件", "（表示条件あり）", "表示条件があります"};
    }
    if (rules) {
        return {"ルール", "（料金ルールあり）", "料金ルールがあります"};
    }
    return {"", "", ""};
}

}  // namespace

void SheetForm::ShowRules() {
    const Sheet& sheet = m_document.Data();
    // The classic page cannot show the rules, so a sheet with rules gets the modern page. The
    // box shows that without storing it: without the rules again, the owner's choice is back.
    const bool rules = sheet.HasRules();
    const QSignalBlocker quietModern(ModernCheck());
    ModernCheck()->setChecked(rules || sheet.pageStyle == PageStyle::modern);
    ModernCheck()->setEnabled(!rules);
    ModernCheck()->setToolTip(rules ? FromSjis(kRulesNeedModernPage) : QString());
    for (int i = 0; i < kMaxLines; ++i) {
        const RuleMark mark = RuleMarkOf(sheet.lines[i]);
        if (auto* label = m_controls.Get<QLabel>(kLineRuleMarkIds[i])) {
            label->setText(FromSjis(mark.mark));
            label->setToolTip(FromSjis(mark.tip));
        }
        m_controls.Control(kLineDialogIds[i])
            ->setAccessibleName(
                FromSjis("項目" + std::to_string(i + 1) + "を編集" + std::string(mark.spoken)));
    }
}

void SheetForm::TellConditionsRemoved(const std::vector<int>& lines, const std::string& why) {
    if (lines.empty()) {
        return;
    }
    std::string names;
    for (const int g : lines) {
        names += (names.empty() ? "項目" : "・項目") + std::to_string(g + 1);
    }
    Ask(m_platform, names + "の表示条件は、" + why + "削除しました", QMessageBox::Ok);
}

void SheetForm::ApplyLineEdit(Sheet next, bool removedConditions, int index,
                              const std::string& label, const char* why, const Line* placed) {
    if (!removedConditions) {
        Apply(std::move(next), label);
        return;
    }
    const Sheet old = m_document.Data();
    Apply(std::move(next), label);
    TellConditionsRemoved(ConditionsLost(m_document.Data(),
                                         [&](int g) {
                                             // A cleared line's own condition went with it.
                                             return g == index ? placed : &old.lines[g];
                                         }),
                          why);
}

void SheetForm::Apply(Sheet next, const std::string& label) {
    m_document.Change(std::move(next), label);
    RefreshControls();
}

// The settings' controls show the change already; the form is not shown again.
void SheetForm::OnTaxCheck() {
    Sheet next = m_document.Data();
    next.withTax = TaxCheck()->isChecked();
    m_document.Change(std::move(next), "消費税計算の設定");
}

void SheetForm::OnTaxRateChange(int index) {
    Sheet next = m_document.Data();
    next.taxRate = TaxRate()->itemData(index).toInt();
    // The drop-down reports a choice even when the user picked the rate it already showed: the
    // sheet is unchanged then, and that is no step.
    m_document.Change(std::move(next), "税率の変更");
}

void SheetForm::OnPageStyleCheck() {
    Sheet next = m_document.Data();
    next.pageStyle = ModernCheck()->isChecked() ? PageStyle::modern : PageStyle::classic;
    m_document.Change(std::move(next), "スマートフォン対応ページの設定");
}

void SheetForm::OnSendMailCheck() {
    Sheet next = m_document.Data();
    next.sendMail = MailCheck()->isChecked();
    if (next.sendMail) {
        MailCautionDialog caution(window());
        m_platform.RunModal(caution);
    }
    m_document.Change(std::move(next), "メール送信の設定");
}

void SheetForm::OnMailAddrChange() {
    // Bytes of a loaded address that the field cannot show exactly stay as they were. The
    // field shows the text already, so the form is not refreshed.
    m_document.ChangeAddress(m_mailAddrBytes.Update(MailAddr()->text()));
}

void SheetForm::EditLine(int index) {
    SetCurrentLine(index);
    m_document.RepairQuantityLinks();
    Sheet next = m_document.Data();
    LineDialog editor(m_platform, window());
    editor.m_group = next.lines[index];
    editor.m_lineIndex = index;
    editor.m_previousQuantityLink = index == 0 ? -1 : next.lines[index - 1].quantityLink;
    editor.m_earlierLines.assign(next.lines.begin(), next.lines.begin() + index);
    if (m_platform.RunModal(editor) != QDialog::Accepted) {
        return;
    }
    const Line before = next.lines[index];
    next.lines[index] = editor.m_group;
    if (next.lineCount < index + 1) {
        next.lineCount = index + 1;
    }
    NormalizeQuantityLinks(next);
    // Conditions on this line's choices follow them; one whose choices are all gone goes.
    const Sheet old = m_document.Data();
    const bool removed = pricerules::FollowLineEdit(next, index, before);
    Apply(std::move(next), "項目" + std::to_string(index + 1) + "の編集");
    if (removed) {
        // A condition on this line lost its choices; one of this line itself (now sharing the
        // field of the line before) or of a line it brought into a group cannot stand.
        std::vector<int> choicesGone;
        std::vector<int> broken;
        for (const int g :
             ConditionsLost(m_document.Data(), [&](int g) { return &old.lines[g]; })) {
            (old.lines[g].showIfLine == index ? choicesGone : broken).push_back(g);
        }
        TellConditionsRemoved(choicesGone, "選んでいた品名がなくなったため");
        TellConditionsRemoved(broken, kConditionBroken);
    }
}

template <class SheetDialog>
void SheetForm::EditSheetSettings(const std::string& label) {
    SheetDialog editor(m_platform, window());
    editor.m_sheet = m_document.Data();
    if (m_platform.RunModal(editor) == QDialog::Accepted) {
        Apply(std::move(editor.m_sheet), label);
    }
}

void SheetForm::EditOrderRules() {
    EditSheetSettings<OrderRulesDialog>("料金ルールの編集");
}

void SheetForm::EditIssuer() {
    EditSheetSettings<IssuerDialog>("見積書の設定の変更");
}

void SheetForm::OnShowManual() {
    OpenInBrowser(m_platform.ExecutableFolder() + "man.html", m_platform, m_platform);
}

namespace {

const char kPrintApology[] =
    "申し訳ありません。プリント機能は次のバージョンアップ時に取り入れる予定です。";

}  // namespace

bool SheetForm::OnPreparePrinting(QPrinter& printer) {
    QPrintDialog dialog(&printer, window());
    return m_platform.RunModal(dialog) == QDialog::Accepted;
}

void SheetForm::OnPrint() {
    Ask(m_platform, kPrintApology, QMessageBox::Ok);
}

bool SheetForm::OnFilePrint(bool withDialog) {
    QPrinter* printer = m_platform.Printer();
    if (printer == nullptr || (withDialog && !OnPreparePrinting(*printer))) {
        return false;
    }
    // The page has nothing to draw, so the printer is never begun: begun, it would send an
    // empty page (a PDF printer leaves an empty file) behind the apology, and one that is not
    // there (Qt's PDF output with no file, where the system has no printer) would have Qt warn
    // on the terminal. The apology is all there is to say either way.
    OnPrint();
    return false;
}

void SheetForm::OnFilePrintPreview() {
    QPrinter* printer = m_platform.Printer();
    if (printer == nullptr) {
        return;
    }
    QPrintPreviewDialog preview(printer, window());
    preview.setObjectName(QStringLiteral("printPreview"));
    // As large as the main window it stands for; its own size hint shows hardly any page.
    preview.resize(preview.size().expandedTo(window()->size()));
    // The page stays empty. The preview draws it before its window shows and again whenever it
    // likes, so the apology is said once the window is up, over that page, and only once.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [](QPrinter* printer) { QPainter page(printer); });
    QTimer::singleShot(0, &preview, [this] { Ask(m_platform, kPrintApology, QMessageBox::Ok); });
    m_platform.RunModal(preview);
}

// Whole lines on the main form: move, clear, and copy, cut and paste through the clipboard,
// from the 編集 menu, a line's context menu and the keys on its 編集 button.
namespace {

enum class LineCommand { Up, Down, Cut, Copy, Paste, Clear, Separator };

// clang-format off
constexpr std::array<ContextMenuEntry<LineCommand>, 8> kLineMenu = {{
    {LineCommand::Up, "上へ移動(&U)\tAlt+↑"},
    {LineCommand::Down, "下へ移動(&D)\tAlt+↓"},
    {LineCommand::Separator, nullptr},
    {LineCommand::Cut, "切り取り(&T)\tCtrl+X"},
    {LineCommand::Copy, "ｺﾋﾟｰ(&C)\tCtrl+C"},
    {LineCommand::Paste, "貼り付け(&P)\tCtrl+V"},
    {LineCommand::Separator, nullptr},
    {LineCommand::Clear, "この項目を空にする(&E)"},
}};
// clang-format on

std::string LineLabel(int index, const char* what) {
    return "項目" + std::to_string(index + 1) + what;
}

}  // namespace

void SheetForm::ConnectLineControls() {
    for (int i = 0; i < kMaxLines; ++i) {
        for (int id : {kItemCaptionIds[i], kItemNameIds[i], kLineDialogIds[i]}) {
            if (QWidget* control = m_controls.Control(id)) {
                control->installEventFilter(this);
            }
        }
    }
}

int SheetForm::LineOfControl(const QObject* control) const {
    for (int i = 0; i < kMaxLines; ++i) {
        for (int id : {kItemCaptionIds[i], kItemNameIds[i], kLineDialogIds[i]}) {
            if (control != nullptr && control == m_controls.Control(id)) {
                return i;
            }
        }
    }
    return -1;
}

void SheetForm::SetCurrentLine(int index) {
    if (index >= 0 && index < kMaxLines) {
        m_currentLine = index;
    }
}

bool SheetForm::eventFilter(QObject* watched, QEvent* event) {
    const int line = LineOfControl(watched);
    if (line < 0) {
        return QScrollArea::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
        return QScrollArea::eventFilter(watched, event);
    }
    const bool isButton = watched == m_controls.Control(kLineDialogIds[line]);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (isButton) {
                SetCurrentLine(line);
            }
            break;
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            // From the keyboard the menu opens below the button, not where the mouse is.
            const QPoint at = menu->reason() == QContextMenuEvent::Mouse
                                  ? menu->globalPos()
                                  : widget->mapToGlobal(QPoint(0, widget->height()));
            ShowLineMenu(line, at);
            return true;
        }
        case QEvent::KeyPress: {
            if (!isButton) {
                break;
            }
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto mods = key->modifiers() & ~Qt::KeypadModifier;
            if (mods == Qt::AltModifier &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                MoveLine(line, key->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
            if (mods == Qt::ShiftModifier && key->key() == Qt::Key_F10) {
                ShowLineMenu(line, widget->mapToGlobal(QPoint(0, widget->height())));
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool SheetForm::MoveLine(int index, int delta) {
    const int to = index + delta;
    const Sheet old = m_document.Data();
    Sheet next = old;
    bool removed = false;
    if (to < 0 || to >= kMaxLines || !::MoveLine(next, index, to, &removed)) {
        return false;
    }
    Apply(std::move(next), LineLabel(index, "の移動"));
    if (removed) {
        TellConditionsRemoved(
            ConditionsLost(m_document.Data(),
                           [&](int g) {
                               const int was = g == to ? index : g == index ? to : g;
                               return &old.lines[was];
                           }),
            kConditionBroken);
    }
    // The focus goes with the line, so that the key moves it on.
    if (QWidget* button = m_controls.Control(kLineDialogIds[to])) {
        button->setFocus(Qt::OtherFocusReason);
    }
    SetCurrentLine(to);
    return true;
}

void SheetForm::ClearLine(int index) {
    const Line& line = m_document.Data().lines[index];
    if (!LineHasContent(line)) {
        return;
    }
    if (line.choiceCount > 0 &&
        Ask(m_platform, LineLabel(index, "を空にしますか？\n品名と価格はすべて消えます。"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    Sheet next = m_document.Data();
    const bool removed = ::ClearLine(next, index);
    ApplyLineEdit(std::move(next), removed, index, LineLabel(index, "を空にする"),
                  kNamedLineEmptied);
}

void SheetForm::CopyLine(int index) {
    const Line& line = m_document.Data().lines[index];
    if (!LineHasContent(line)) {
        return;
    }
    m_platform.CopyToClipboardWithData(LineAsText(line), kLineClipboardFormat,
                                       LineAsPrivateData(line, index));
}

void SheetForm::CutLine(int index) {
    if (!LineHasContent(m_document.Data().lines[index])) {
        return;
    }
    CopyLine(index);
    // What was cut is on the clipboard: no question.
    Sheet next = m_document.Data();
    const bool removed = ::ClearLine(next, index);
    ApplyLineEdit(std::move(next), removed, index, LineLabel(index, "の切り取り"),
                  kNamedLineEmptied);
}

void SheetForm::PasteLine(int index) {
    const auto data = m_platform.ClipboardData(kLineClipboardFormat);
    const auto copied = data ? LineFromPrivateData(*data) : std::nullopt;
    if (!copied) {
        QApplication::beep();
        return;
    }
    if (m_document.Data().lines[index].choiceCount > 0 &&
        Ask(m_platform, LineLabel(index, "を貼り付ける項目で置き換えますか？"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    Sheet next = m_document.Data();
    const bool removed = ::PasteLine(next, index, copied->line, copied->copiedFrom);
    ApplyLineEdit(std::move(next), removed, index, LineLabel(index, "への貼り付け"),
                  kConditionBroken, &copied->line);
}

void SheetForm::OnEditCopy() {
    if (QApplication::focusWidget() == MailAddr()) {
        MailAddr()->copy();
        return;
    }
    CopyLine(m_currentLine);
}

void SheetForm::OnEditCut() {
    if (QApplication::focusWidget() == MailAddr()) {
        MailAddr()->cut();
        return;
    }
    CutLine(m_currentLine);
}

void SheetForm::OnEditPaste() {
    if (QApplication::focusWidget() == MailAddr()) {
        MailAddr()->paste();
        return;
    }
    PasteLine(m_currentLine);
}

void SheetForm::ShowLineMenu(int index, const QPoint& globalPos) {
    SetCurrentLine(index);
    const bool hasContent = LineHasContent(m_document.Data().lines[index]);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("lineMenu"));
    FillContextMenu(menu, kLineMenu, [&](LineCommand command, QAction* action) {
        bool enabled = hasContent;
        switch (command) {
            case LineCommand::Up:
                enabled = CanMoveLine(m_document.Data(), index, index - 1);
                connect(action, &QAction::triggered, this, [this, index] { MoveLine(index, -1); });
                break;
            case LineCommand::Down:
                enabled = CanMoveLine(m_document.Data(), index, index + 1);
                connect(action, &QAction::triggered, this, [this, index] { MoveLine(index, 1); });
                break;
            case LineCommand::Cut:
                connect(action, &QAction::triggered, this, [this, index] { CutLine(index); });
                break;
            case LineCommand::Copy:
                connect(action, &QAction::triggered, this, [this, index] { CopyLine(index); });
                break;
            case LineCommand::Paste:
                enabled = m_platform.ClipboardData(kLineClipboardFormat).has_value();
                connect(action, &QAction::triggered, this, [this, index] { PasteLine(index); });
                break;
            case LineCommand::Clear:
                connect(action, &QAction::triggered, this, [this, index] { ClearLine(index); });
                break;
            case LineCommand::Separator:
                break;
        }
        action->setEnabled(enabled);
    });
    m_platform.RunMenu(menu, globalPos);
}
