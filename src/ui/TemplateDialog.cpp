/*
 * Builds a dialog from a template and sends every way of closing it through the virtual OnOK and
 * OnCancel: the buttons, accept() and reject() all call them, and the defaults end with done().
 * setVisible runs OnInitDialog once, on the first show, before the window appears.
 */
#include "ui/TemplateDialog.h"

#include <QPushButton>

TemplateDialog::TemplateDialog(const DialogTemplate& tmpl, QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SizeDialog(tmpl, this);
    m_controls = BuildDialog(tmpl, this);
    connect(m_controls.Get<QPushButton>(IDC_OK), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_controls.Get<QPushButton>(IDC_CANCEL), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

void TemplateDialog::setVisible(bool visible) {
    // exec(), open() and show() all come through here, after the caller has set the state.
    if (visible && !m_initialized) {
        // Set before OnInitDialog, so a show from inside it does not run it again.
        m_initialized = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void TemplateDialog::OnOK() {
    done(QDialog::Accepted);
}

void TemplateDialog::OnCancel() {
    done(QDialog::Rejected);
}

void TemplateDialog::accept() {
    OnOK();
}

void TemplateDialog::reject() {
    OnCancel();
}
