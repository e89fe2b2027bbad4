#include "ui/IssuerDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <string>
#include <utility>

#include "document/LineScanner.h"
#include "platform/Platform.h"
#include "platform/qt/DialogCodes.h"
#include "platform/qt/QtText.h"
#include "ui/CodePageField.h"
#include "ui/IssuerDialogTemplate.h"

IssuerDialog::IssuerDialog(Platform& platform, QWidget* parent)
    : TemplateDialog(kIssuerDialogTemplate, parent), m_platform(platform) {
    setObjectName(QStringLiteral("issuer"));
    // Where the settings show is said to a screen reader with the window, not only on it.
    setAccessibleDescription(m_controls.Get<QLabel>(IDC_ISSUER_WHERE)->text());

    // In the order of Issuer::Field; the full names say what the short labels' fields take.
    struct Control {
        int id;
        const char* spokenName;
    };
    constexpr std::array<Control, Issuer::kSettingCount> controls{{
        {IDC_ISSUER_NAME, "発行者名"},
        {IDC_ISSUER_ADDRESS, "住所"},
        {IDC_ISSUER_PHONE, "電話番号"},
        {IDC_REGISTRATION_NUMBER, "登録番号(Tと13桁の数字、なければ空欄)"},
        {IDC_VALID_DAYS, "有効期限の日数(0か空欄で表示なし)"},
        {IDC_ISSUER_NOTE, "備考"},
    }};
    for (const Issuer::Setting& setting : Issuer::kSettings) {
        const auto k = static_cast<std::size_t>(setting.field);
        QLineEdit* field = m_controls.Get<QLineEdit>(controls[k].id);
        m_fields[k] = field;
        field->setAccessibleName(FromSjis(controls[k].spokenName));
        // Texts of any code page 932 character; 登録番号 and 有効期限 are set up below.
        if (setting.text != nullptr && setting.field != Issuer::Field::registrationNumber) {
            m_bytes[k] = new ByteField(field, static_cast<int>(setting.maxBytes),
                                       [&platform] { platform.Beep(); });
        }
    }

    m_registrationNumber = FieldOf(Issuer::Field::registrationNumber);
    m_validDays = FieldOf(Issuer::Field::validDays);
    // Half-width letters and digits only: no composition into full-width ones.
    m_registrationNumber->setValidator(new CodePageValidator(
        m_registrationNumber, static_cast<int>(Issuer::kRegistrationNumberBytes), false));
    TakeNoComposition(m_registrationNumber, Qt::ImhPreferNumbers | Qt::ImhPreferUppercase);
    m_validDays->setValidator(new CodePageValidator(m_validDays, 3, false));
    TakeNoComposition(m_validDays, Qt::ImhDigitsOnly);

    for (QLineEdit* field : {m_registrationNumber, m_validDays}) {
        new TypedInsertion(field, [&platform] { platform.Beep(); });
    }
}

void IssuerDialog::OnInitDialog() {
    const Issuer& issuer = m_sheet.issuer;
    for (const Issuer::Setting& setting : Issuer::kSettings) {
        if (ByteField* bytes = m_bytes[static_cast<std::size_t>(setting.field)]) {
            bytes->Show(issuer.*setting.text);
        }
    }
    m_registrationNumber->setText(FromSjis(issuer.registrationNumber));
    m_validDays->setText(issuer.validDays != 0 ? QString::number(issuer.validDays) : QString());
    FieldOf(Issuer::Field::name)->setFocus();
}

QLineEdit* IssuerDialog::FieldOf(Issuer::Field field) const {
    return m_fields[static_cast<std::size_t>(field)];
}

void IssuerDialog::OnOK() {
    Issuer issuer;
    for (const Issuer::Setting& setting : Issuer::kSettings) {
        if (const ByteField* bytes = m_bytes[static_cast<std::size_t>(setting.field)]) {
            issuer.*setting.text = bytes->Bytes();
        }
    }
    // The fields take only code page 932; should anything else get in, its bytes are refused by
    // the checks.
    const QString number = m_registrationNumber->text();
    issuer.registrationNumber = ToSjis(number).value_or(number.toStdString());
    const std::string days = m_validDays->text().toStdString();
    // Anything but plain digits counts as out of range, so the check says what the field takes.
    issuer.validDays = days.empty() ? 0 : Whole(days, 0, 999999999).value_or(-1);
    if (const auto refusal = issuer.FirstRefusal()) {
        Ask(m_platform, refusal->message, QMessageBox::Ok, QMessageBox::Warning);
        FieldOf(refusal->field)->setFocus();
        return;
    }
    m_sheet.issuer = std::move(issuer);
    done(QDialog::Accepted);
}
