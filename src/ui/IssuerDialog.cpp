#include "ui/IssuerDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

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

    struct Text {
        int id;
        const char* spokenName;
        std::size_t maxBytes;
    };
    const Text texts[textFieldCount] = {
        {IDC_ISSUER_NAME, "発行者名", Issuer::kMaxTextBytes},
        {IDC_ISSUER_ADDRESS, "住所", Issuer::kMaxTextBytes},
        {IDC_ISSUER_PHONE, "電話番号", Issuer::kMaxTextBytes},
        {IDC_ISSUER_NOTE, "備考", Issuer::kMaxNoteBytes},
    };
    for (int k = 0; k < textFieldCount; ++k) {
        QLineEdit* field = m_controls.Get<QLineEdit>(texts[k].id);
        m_texts[k] = field;
        field->setAccessibleName(FromSjis(texts[k].spokenName));
        m_bytes[k] = new ByteField(field, static_cast<int>(texts[k].maxBytes),
                                   [&platform] { platform.Beep(); });
    }

    m_registrationNumber = m_controls.Get<QLineEdit>(IDC_REGISTRATION_NUMBER);
    m_validDays = m_controls.Get<QLineEdit>(IDC_VALID_DAYS);
    // The labels are short; the full names say what the fields take.
    m_registrationNumber->setAccessibleName(FromSjis("登録番号(Tと13桁の数字、なければ空欄)"));
    m_validDays->setAccessibleName(FromSjis("有効期限の日数(0か空欄で表示なし)"));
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
    const std::string* texts[textFieldCount] = {&issuer.name, &issuer.address, &issuer.phone,
                                                &issuer.note};
    for (int k = 0; k < textFieldCount; ++k) {
        m_bytes[k]->Show(*texts[k]);
    }
    m_registrationNumber->setText(FromSjis(issuer.registrationNumber));
    m_validDays->setText(issuer.validDays != 0 ? QString::number(issuer.validDays) : QString());
    m_texts[name]->setFocus();
}

QLineEdit* IssuerDialog::FieldOf(Issuer::Field field) const {
    switch (field) {
        case Issuer::Field::name:
            return m_texts[name];
        case Issuer::Field::address:
            return m_texts[address];
        case Issuer::Field::phone:
            return m_texts[phone];
        case Issuer::Field::registrationNumber:
            return m_registrationNumber;
        case Issuer::Field::validDays:
            return m_validDays;
        case Issuer::Field::note:
            return m_texts[note];
    }
    return m_texts[name];
}

void IssuerDialog::OnOK() {
    Issuer issuer;
    issuer.name = m_bytes[name]->Bytes();
    issuer.address = m_bytes[address]->Bytes();
    issuer.phone = m_bytes[phone]->Bytes();
    issuer.note = m_bytes[note]->Bytes();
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
