#include "app/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/ResourceImages.h"
#include "app/Resources.h"
#include "platform/qt/DialogBuilder.h"

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    const DialogTemplate& tmpl = AboutBoxTemplate();
    const BuiltDialog built = BuildDialog(tmpl, this);
    SizeDialog(tmpl, this);
    for (QWidget* control : built.inOrder) {
        if (auto* ok = qobject_cast<QPushButton*>(control)) {
            connect(ok, &QPushButton::clicked, this, &QDialog::accept);
            ok->setFocus();
        }
    }
    // The icon control shows icon 128 whatever the application's window icon is.
    if (auto* icon = qobject_cast<QLabel*>(built.inOrder.front())) {
        // At 2x the 64-pixel rendering serves.
        icon->setPixmap(ApplicationIcon().pixmap(32));
    }
}
