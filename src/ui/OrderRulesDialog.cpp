#include "ui/OrderRulesDialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <charconv>

#include "document/PriceRules.h"
#include "platform/Platform.h"
#include "platform/qt/DialogCodes.h"
#include "platform/qt/QtText.h"
#include "ui/OrderRulesDialogTemplate.h"

namespace {

const char kPercentRefusal[] = "割引率は1から99までの整数で入力してください。";

QString AmountText(double amount) {
    return QString::fromStdString(Choice::PriceText(amount));
}

QString PercentText(int percent) {
    return QString::number(percent) + u'%';
}

}  // namespace

OrderRulesDialog::OrderRulesDialog(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("orderRules"));
    SizeDialog(kOrderRulesDialogTemplate, this);
    m_controls = BuildDialog(kOrderRulesDialogTemplate, this);
    m_feeName = m_controls.Get<QLineEdit>(IDC_FEE_NAME);
    m_feeAmount = m_controls.Get<QLineEdit>(IDC_FEE_AMOUNT);
    m_minimum = m_controls.Get<QLineEdit>(IDC_MINIMUM_CHARGE);
    m_tierList = m_controls.Get<QTreeWidget>(IDC_TIER_LIST);
    m_tierFrom = m_controls.Get<QLineEdit>(IDC_TIER_FROM);
    m_tierPercent = m_controls.Get<QLineEdit>(IDC_TIER_PERCENT);

    // The labels name the fields by what they hold within their box; the full names say which
    // box, for a screen reader that reads a field alone.
    m_feeName->setAccessibleName(FromSjis("基本料金の名前"));
    m_feeAmount->setAccessibleName(FromSjis("基本料金の金額(円)"));
    m_minimum->setAccessibleName(FromSjis("最低料金の金額(円、0か空欄でなし)"));
    m_tierList->setAccessibleName(FromSjis("まとめ割引の一覧"));
    m_tierFrom->setAccessibleName(FromSjis("まとめ割引の金額(円以上)"));
    m_tierPercent->setAccessibleName(FromSjis("まとめ割引の割引率(%)"));

    m_feeNameLimit =
        new CodePageValidator(m_feeName, static_cast<int>(Choice::kMaxNameBytes), true);
    m_feeName->setValidator(m_feeNameLimit);
    // Amounts and percents are half-width digits: no composition into full-width ones.
    for (QLineEdit* field : {m_feeAmount, m_minimum, m_tierFrom, m_tierPercent}) {
        field->setValidator(new CodePageValidator(field, -1, false));
        TakeNoComposition(field, Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers);
    }
    for (QLineEdit* field : {m_feeName, m_feeAmount, m_minimum, m_tierFrom, m_tierPercent}) {
        new TypedInsertion(field, [&platform] { platform.Beep(); });
    }
    connect(m_feeName, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_feeNameBytes.Update(text); });

    connect(m_controls.Get<QPushButton>(IDC_OK), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_controls.Get<QPushButton>(IDC_CANCEL), &QPushButton::clicked, this,
            [this] { done(QDialog::Rejected); });
    connect(m_controls.Get<QPushButton>(IDC_ADD_TIER), &QPushButton::clicked, this,
            [this] { (void)OnAddTier(); });
    connect(m_controls.Get<QPushButton>(IDC_DELETE_TIER), &QPushButton::clicked, this,
            [this] { OnDeleteTier(); });
    // A row reached by click or by the arrow keys fills the fields, to change or delete it.
    connect(m_tierList, &QTreeWidget::currentItemChanged, this, [this] { OnTierPicked(); });
}

void OrderRulesDialog::setVisible(bool visible) {
    // The opening runs once, when the window first appears, after the caller has set m_sheet.
    if (visible && !m_initialized) {
        m_initialized = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void OrderRulesDialog::OnInitDialog() {
    const QString name = m_feeNameBytes.Load(m_sheet.baseFeeName);
    m_feeNameLimit->AllowLoaded(name);
    {
        const QSignalBlocker quiet(m_feeName);
        m_feeName->setText(name);
        m_feeName->setCursorPosition(0);
    }
    const bool hasFee = !m_sheet.baseFeeName.empty();
    m_feeAmount->setText(hasFee ? AmountText(m_sheet.baseFee) : QString());
    m_minimum->setText(m_sheet.minimumCharge != 0 ? AmountText(m_sheet.minimumCharge) : QString());
    m_tiers = m_sheet.orderDiscounts;

    const int width = m_tierList->maximumViewportSize().width();
    m_tierList->setHeaderLabels({FromSjis("金額(円以上)"), FromSjis("割引率")});
    m_tierList->header()->resizeSection(0, width * 60 / 100);
    m_tierList->header()->resizeSection(1, width * 40 / 100);
    FillTiers();
    m_feeName->setFocus();
}

void OrderRulesDialog::FillTiers() {
    const QSignalBlocker quiet(m_tierList);
    m_tierList->clear();
    for (const OrderDiscount& tier : m_tiers) {
        m_tierList->addTopLevelItem(
            new QTreeWidgetItem({AmountText(tier.from), PercentText(tier.percent)}));
    }
}

void OrderRulesDialog::Refuse(const char* message) {
    Ask(m_platform, message, QMessageBox::Ok, QMessageBox::Warning);
}

std::optional<double> OrderRulesDialog::ReadAmount(const QLineEdit& field) {
    const QString text = field.text();
    // The field takes only code page 932; should anything else get in, its bytes are refused by
    // the character check.
    const std::string bytes = ToSjis(text).value_or(text.toStdString());
    if (const char* refusal = Choice::PriceTextRefusal(bytes)) {
        Refuse(refusal);
        return std::nullopt;
    }
    const double amount = Choice::PriceFromText(bytes);
    if (!pricerules::ValidAmount(amount)) {
        Refuse("価格の範囲オーバー");
        return std::nullopt;
    }
    return amount;
}

bool OrderRulesDialog::OnAddTier() {
    if (m_tierFrom->text().isEmpty() || m_tierPercent->text().isEmpty()) {
        Refuse("まとめ割引の金額と割引率を入力してください。");
        return false;
    }
    const auto from = ReadAmount(*m_tierFrom);
    if (!from) {
        return false;
    }
    const std::string percentText = m_tierPercent->text().toStdString();
    int percent = 0;
    const auto [end, ec] =
        std::from_chars(percentText.data(), percentText.data() + percentText.size(), percent);
    if (ec != std::errc{} || end != percentText.data() + percentText.size() ||
        !pricerules::ValidPercent(percent)) {
        Refuse(kPercentRefusal);
        return false;
    }
    const auto same = std::ranges::find(m_tiers, *from, &OrderDiscount::from);
    if (same != m_tiers.end()) {
        same->percent = percent;
    } else if (std::ssize(m_tiers) >= kMaxDiscountTiers) {
        Refuse("まとめ割引は8段までです。");
        return false;
    } else {
        const auto place = std::ranges::upper_bound(m_tiers, *from, {}, &OrderDiscount::from);
        m_tiers.insert(place, OrderDiscount{*from, percent});
    }
    FillTiers();
    m_tierFrom->clear();
    m_tierPercent->clear();
    return true;
}

void OrderRulesDialog::OnDeleteTier() {
    const int row = m_tierList->indexOfTopLevelItem(m_tierList->currentItem());
    if (row < 0 || row >= std::ssize(m_tiers) || !m_tierList->currentItem()->isSelected()) {
        Refuse("削除できません");
        return;
    }
    m_tiers.erase(m_tiers.begin() + row);
    FillTiers();
    m_tierFrom->clear();
    m_tierPercent->clear();
}

void OrderRulesDialog::OnTierPicked() {
    const int row = m_tierList->indexOfTopLevelItem(m_tierList->currentItem());
    if (row < 0 || row >= std::ssize(m_tiers)) {
        return;
    }
    m_tierFrom->setText(AmountText(m_tiers[static_cast<std::size_t>(row)].from));
    m_tierPercent->setText(QString::number(m_tiers[static_cast<std::size_t>(row)].percent));
}

void OrderRulesDialog::OnOK() {
    // A tier typed but not yet added counts, as if 追加 had been pressed.
    if ((!m_tierFrom->text().isEmpty() || !m_tierPercent->text().isEmpty()) && !OnAddTier()) {
        return;
    }
    const std::string& name = m_feeNameBytes.Bytes();
    const auto fee = ReadAmount(*m_feeAmount);
    if (!fee) {
        return;
    }
    if (name.empty() && *fee != 0) {
        Refuse("基本料金の名前を入力してください。");
        m_feeName->setFocus();
        return;
    }
    if (!name.empty() && !pricerules::ValidFeeName(name)) {
        Refuse(
            "基本料金の名前は48バイト(全角24文字)までで、改行やタブなどの制御文字は使えません。");
        m_feeName->setFocus();
        return;
    }
    const auto minimum = ReadAmount(*m_minimum);
    if (!minimum) {
        return;
    }
    m_sheet.baseFeeName = name;
    m_sheet.baseFee = name.empty() ? 0 : *fee;
    m_sheet.minimumCharge = *minimum;
    m_sheet.orderDiscounts = m_tiers;
    done(QDialog::Accepted);
}

// The default button, Escape and the close box come here through QDialog.
void OrderRulesDialog::accept() {
    OnOK();
}
void OrderRulesDialog::reject() {
    done(QDialog::Rejected);
}
