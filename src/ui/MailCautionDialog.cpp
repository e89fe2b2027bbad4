/*
 * Builds the mail caution dialog from its template and sizes it to fit; its OK button accepts.
 */
#include "ui/MailCautionDialog.h"

#include <QPushButton>

#include "platform/qt/DialogBuilder.h"
#include "ui/FormTemplates.h"

MailCautionDialog::MailCautionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("mailCautionDialog"));
    const BuiltDialog built = BuildDialog(MailCautionTemplate(), this);
    SizeDialog(MailCautionTemplate(), this);
    // Control 1 is OK: it closes the dialog as accepted and starts with the focus.
    if (auto* ok = built.Get<QPushButton>(1)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        ok->setFocus();
    }
}
