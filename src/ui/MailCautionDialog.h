#pragma once

#include <QDialog>

// The caution shown when the user switches on sending the estimate by mail (template 137). It
// holds no data; OK or the close box end it.
class MailCautionDialog : public QDialog {
    Q_OBJECT
  public:
    explicit MailCautionDialog(QWidget* parent = nullptr);
};
