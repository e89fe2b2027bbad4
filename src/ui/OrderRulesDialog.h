#pragma once

#include <optional>
#include <string>

#include "document/Sheet.h"
#include "ui/TemplateDialog.h"

class ByteField;
class DiscountTable;
class Platform;
class QLineEdit;

// The modal dialog 料金ルール: the order's 基本料金, 最低料金 and まとめ割引. The caller puts the
// sheet in m_sheet, runs the dialog through the platform's RunModal and on QDialog::Accepted takes
// m_sheet back; only its order rules were changed. A refused value is said and keeps the dialog
// open with m_sheet as it was.
class OrderRulesDialog : public TemplateDialog {
    Q_OBJECT

  public:
    explicit OrderRulesDialog(Platform& platform, QWidget* parent = nullptr);

    Sheet m_sheet;

  private:
    void OnInitDialog() override;
    void OnOK() override;
    void Refuse(const char* message);
    // The amount of a field, empty being 0; nothing when it was refused.
    std::optional<double> ReadAmount(const QLineEdit& field);

    Platform& m_platform;
    QLineEdit* m_feeName = nullptr;
    QLineEdit* m_feeAmount = nullptr;
    QLineEdit* m_minimum = nullptr;
    DiscountTable* m_tiers = nullptr;
    ByteField* m_feeNameBytes = nullptr;
};
