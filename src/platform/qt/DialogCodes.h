#pragma once

#include <QMessageBox>

#include "platform/Platform.h"

// The button a message box of the platform was closed with, as Qt names it.
inline QMessageBox::StandardButton AsStandardButton(int answer) {
    switch (answer) {
        case IDOK:
            return QMessageBox::Ok;
        case IDYES:
            return QMessageBox::Yes;
        case IDNO:
            return QMessageBox::No;
        case IDCANCEL:
            return QMessageBox::Cancel;
        default:
            return QMessageBox::NoButton;
    }
}

// The platform's message box (type MB_OK, MB_YESNO, ...), answered with a Qt button.
inline QMessageBox::StandardButton Ask(Platform& platform, const std::string& text, unsigned type) {
    return AsStandardButton(platform.MessageBox(text, type));
}
