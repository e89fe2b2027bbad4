#pragma once

#include <array>

#include "document/Sheet.h"
#include "ui/TemplateDialog.h"

class ByteField;
class Platform;
class QLineEdit;

// The modal dialog 見積書の設定: the sheet's issuer settings. The caller puts the sheet in
// m_sheet, runs the dialog through the platform's RunModal and on QDialog::Accepted takes
// m_sheet back; only its issuer settings were changed. A refused value is said, its field takes
// the focus and the dialog stays open with m_sheet as it was.
class IssuerDialog : public TemplateDialog {
    Q_OBJECT

  public:
    explicit IssuerDialog(Platform& platform, QWidget* parent = nullptr);

    Sheet m_sheet;

  private:
    void OnInitDialog() override;
    void OnOK() override;
    QLineEdit* FieldOf(Issuer::Field field) const;

    Platform& m_platform;
    // Each setting's field, in the order of Issuer::Field, and the bytes of those that take any
    // text (none for 登録番号 and 有効期限).
    std::array<QLineEdit*, Issuer::kSettingCount> m_fields{};
    std::array<ByteField*, Issuer::kSettingCount> m_bytes{};
    QLineEdit* m_registrationNumber = nullptr;
    QLineEdit* m_validDays = nullptr;
};
