#include "ui/OrderRulesDialog.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "document/PriceRules.h"
#include "platform/Platform.h"
#include "platform/qt/DialogCodes.h"
#include "platform/qt/QtText.h"
#include "ui/CodePageField.h"
#include "ui/DiscountTable.h"
#include "ui/OrderRulesDialogTemplate.h"

namespace {

QString AmountText(double amount) {
    return QString::fromStdString(Choice::PriceText(amount));
}

// An amount of 価格 rules: the refusal, or nullptr with the amount set.
const char* ReadAmountText(std::string_view text, double& amount) {
    if (const char* refusal = Choice::PriceTextRefusal(text)) {
        return refusal;
    }
    amount = Choice::PriceFromText(text);
    return pricerules::ValidAmount(amount) ? nullptr : "価格の範囲オーバー";
}

const DiscountTable::Kind kOrderTiers{
    "まとめ割引",
    "金額(円以上)",
    ReadAmountText,
    AmountText,
    "まとめ割引の金額と割引率を入力してください。",
    "まとめ割引は8段までです。",
    Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers,
};

}  // namespace

OrderRulesDialog::OrderRulesDialog(Platform& platform, QWidget* parent)
    : TemplateDialog(kOrderRulesDialogTemplate, parent), m_platform(platform) {
    setObjectName(QStringLiteral("orderRules"));
    m_feeName = m_controls.Get<QLineEdit>(IDC_FEE_NAME);
    m_feeAmount = m_controls.Get<QLineEdit>(IDC_FEE_AMOUNT);
    m_minimum = m_controls.Get<QLineEdit>(IDC_MINIMUM_CHARGE);

    // The labels name the fields by what they hold within their box; the full names say which
    // box, for a screen reader that reads a field alone.
    m_feeName->setAccessibleName(FromSjis("基本料金の名前"));
    m_feeAmount->setAccessibleName(FromSjis("基本料金の金額(円)"));
    m_minimum->setAccessibleName(FromSjis("最低料金の金額(円、0か空欄でなし)"));

    m_feeNameBytes = new ByteField(m_feeName, static_cast<int>(Choice::kMaxNameBytes),
                                   [&platform] { platform.Beep(); });
    // Amounts are half-width digits: no composition into full-width ones.
    for (QLineEdit* field : {m_feeAmount, m_minimum}) {
        field->setValidator(new CodePageValidator(field, -1, false));
        TakeNoComposition(field, Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers);
    }
    for (QLineEdit* field : {m_feeAmount, m_minimum}) {
        new TypedInsertion(field, [&platform] { platform.Beep(); });
    }

    m_tiers = new DiscountTable(kOrderTiers, *m_controls.Get<QTreeWidget>(IDC_TIER_LIST),
                                *m_controls.Get<QLineEdit>(IDC_TIER_FROM),
                                *m_controls.Get<QLineEdit>(IDC_TIER_PERCENT),
                                *m_controls.Get<QPushButton>(IDC_ADD_TIER),
                                *m_controls.Get<QPushButton>(IDC_DELETE_TIER), platform);
}

void OrderRulesDialog::OnInitDialog() {
    m_feeNameBytes->Show(m_sheet.baseFeeName);
    const bool hasFee = !m_sheet.baseFeeName.empty();
    m_feeAmount->setText(hasFee ? AmountText(m_sheet.baseFee) : QString());
    m_minimum->setText(m_sheet.minimumCharge != 0 ? AmountText(m_sheet.minimumCharge) : QString());
    m_tiers->SetTiers(m_sheet.orderDiscounts);
    m_feeName->setFocus();
}

void OrderRulesDialog::Refuse(const char* message) {
    Ask(m_platform, message, QMessageBox::Ok, QMessageBox::Warning);
}

std::optional<double> OrderRulesDialog::ReadAmount(const QLineEdit& field) {
    const QString text = field.text();
    // The field takes only code page 932; should anything else get in, its bytes are refused by
    // the character check.
    double amount = 0;
    if (const char* refusal = ReadAmountText(ToSjis(text).value_or(text.toStdString()), amount)) {
        Refuse(refusal);
        return std::nullopt;
    }
    return amount;
}

void OrderRulesDialog::OnOK() {
    // A tier typed but not yet added counts, as if 追加 had been pressed.
    if (!m_tiers->TakePending()) {
        return;
    }
    const std::string& name = m_feeNameBytes->Bytes();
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
    m_sheet.orderDiscounts = m_tiers->Tiers();
    done(QDialog::Accepted);
}
