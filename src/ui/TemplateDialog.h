#pragma once

#include <QDialog>

#include "platform/qt/DialogBuilder.h"

// A modal dialog built from a template: its caption, font, size and controls, a title bar with
// only the close box, and OK and Cancel wired. The caller sets the dialog's state, then runs it
// through the platform's RunModal; the opening (OnInitDialog) runs once, when the window first
// appears. The default button, Escape and the close box come to OnOK and OnCancel too.
class TemplateDialog : public QDialog {
    Q_OBJECT

  public:
    TemplateDialog(const DialogTemplate& tmpl, QWidget* parent);

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

  protected:
    virtual void OnInitDialog() {}
    // Closes with Accepted; a dialog that checks its fields first does so here.
    virtual void OnOK();
    virtual void OnCancel();

    BuiltDialog m_controls;

  private:
    bool m_initialized = false;
};
