#include "ui/SheetForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "document/SheetDocument.h"
#include "platform/Platform.h"
#include "platform/qt/QtText.h"
#include "ui/FormTemplates.h"
#include "ui/MailAddressValidator.h"
#include "ui/MailCautionDialog.h"

SheetForm::SheetForm(SheetDocument& document, Platform& platform, QWidget* parent)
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
        connect(button, &QPushButton::clicked, this, [this, i] { EditLine(i); });
    }
    connect(TaxCheck(), &QCheckBox::clicked, this, &SheetForm::OnTaxCheck);
    // Only the user's choices count, not the items RefreshControls puts in.
    connect(TaxRate(), &QComboBox::activated, this, &SheetForm::OnTaxRateChange);
    TaxRate()->setAccessibleName(FromSjis(kTaxRateLabel));
    connect(ModernCheck(), &QCheckBox::clicked, this, &SheetForm::OnPageStyleCheck);
    connect(MailCheck(), &QCheckBox::clicked, this, &SheetForm::OnSendMailCheck);
    MailAddr()->setValidator(new MailAddressValidator(MailAddr()));
    new TypedInsertion(MailAddr(), [this] { m_platform.Beep(); });
    // A file dropped here is for the main window to open, not text for the address.
    MailAddr()->setAcceptDrops(false);
    connect(MailAddr(), &QLineEdit::textChanged, this, &SheetForm::OnMailAddrChange);
    // One undo step per visit of the field, not per key.
    connect(MailAddr(), &QLineEdit::editingFinished, this, [this] { RecordPendingAddress(); });
    ConnectLineControls();

    m_document.SetFirstView(this);
}

SheetForm::~SheetForm() {
    if (m_document.GetFirstView() == this) {
        m_document.SetFirstView(nullptr);
    }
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
    RefreshControls();
    // A new or opened sheet starts a new history.
    m_history.Reset(m_document);
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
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
    for (int i = 0; i < kMaxLines; ++i) {
        const std::string& name = m_document.lines[i].name;
        auto* label = m_controls.Get<QLabel>(kItemNameIds[i]);
        const QString text = FromSjis(name.empty() ? std::string(kUnregistered) : name);
        label->setText(text);
        // A name longer than its box is cut there; the tip shows all of it.
        const int room = label->contentsRect().width() - label->indent();
        label->setToolTip(label->fontMetrics().horizontalAdvance(text) > room ? text : QString());
    }
    // Setting a check mark raises no click, so no handler runs here.
    TaxCheck()->setChecked(m_document.withTax);
    // The rates users need today; a rate from a file that is none of them is offered too, so
    // showing the sheet never changes its rate.
    QComboBox* rate = TaxRate();
    rate->clear();
    for (int percent : kOfferedTaxRates) {
        rate->addItem(QStringLiteral("%1%").arg(percent), percent);
    }
    if (rate->findData(m_document.taxRate) < 0) {
        rate->addItem(QStringLiteral("%1%").arg(m_document.taxRate), m_document.taxRate);
    }
    rate->setCurrentIndex(rate->findData(m_document.taxRate));
    ModernCheck()->setChecked(m_document.pageStyle == PageStyle::modern);
    MailCheck()->setChecked(m_document.sendMail);
    // This raises the text-changed notification; the handler finds the text unchanged.
    MailAddr()->setText(m_mailAddrBytes.Load(m_document.mailAddress));
    // A long address shows from its start, not scrolled to its end.
    MailAddr()->setCursorPosition(0);
}

void SheetForm::OnTaxCheck() {
    m_document.withTax = TaxCheck()->isChecked();
    m_document.SetModifiedFlag(true);
    RecordStep("消費税計算の設定");
}

void SheetForm::OnTaxRateChange(int index) {
    const int percent = TaxRate()->itemData(index).toInt();
    // The drop-down reports a choice even when the user picked the rate it already showed.
    if (percent == m_document.taxRate) {
        return;
    }
    m_document.taxRate = percent;
    m_document.SetModifiedFlag(true);
    RecordStep("税率の変更");
}

void SheetForm::OnPageStyleCheck() {
    m_document.pageStyle = ModernCheck()->isChecked() ? PageStyle::modern : PageStyle::classic;
    m_document.SetModifiedFlag(true);
    RecordStep("スマートフォン対応ページの設定");
}

void SheetForm::OnSendMailCheck() {
    m_document.sendMail = MailCheck()->isChecked();
    if (m_document.sendMail) {
        MailCautionDialog caution(window());
        m_platform.RunModal(caution);
    }
    m_document.SetModifiedFlag(true);
    RecordStep("メール送信の設定");
}

void SheetForm::OnMailAddrChange() {
    // Bytes of a loaded address that the field cannot show exactly stay as they were.
    const std::string& text = m_mailAddrBytes.Update(MailAddr()->text());
    if (text == m_document.mailAddress) {
        return;
    }
    m_document.mailAddress = text;
    m_document.SetModifiedFlag(true);
    // The step is recorded when the field is left; the caption shows the change at once.
    if (m_onSheetChanged) {
        m_onSheetChanged();
    }
}

void SheetForm::OnShowManual() {
    m_platform.OpenWithDefaultProgram(m_platform.ExecutableFolder() + "man.html");
}

namespace {

const char kPrintApology[] =
    "申し訳ありません。プリント機能は次のバージョンアップ時に取り入れる予定です。";

}  // namespace

bool SheetForm::OnPreparePrinting(QPrinter& printer) {
    QPrintDialog dialog(&printer, window());
    return m_platform.RunModal(dialog) == QDialog::Accepted;
}

void SheetForm::OnPrint(QPainter&) {
    m_platform.MessageBox(kPrintApology, MB_OK);
}

void SheetForm::OnFilePrint(bool withDialog) {
    QPrinter* printer = m_platform.Printer();
    if (printer == nullptr || (withDialog && !OnPreparePrinting(*printer))) {
        return;
    }
    QPainter painter;
    if (!painter.begin(printer)) {
        m_platform.MessageBox("印刷を開始できませんでした。", MB_OK);
        return;
    }
    OnBeginPrinting(painter);
    OnPrint(painter);
    OnEndPrinting(painter);
    painter.end();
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
    QTimer::singleShot(0, &preview, [this] { m_platform.MessageBox(kPrintApology, MB_OK); });
    m_platform.RunModal(preview);
}

void SheetForm::RepaintNow() {
    if (isVisible()) {
        m_form->repaint();
    }
}
