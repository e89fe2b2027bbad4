#pragma once

#include <QDialog>

// The version information box (template 100): the icon, the program's name and version, OK.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
