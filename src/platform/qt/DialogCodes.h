#pragma once

#include <QMessageBox>

#include "platform/Platform.h"

// The core's message-box buttons and icons are Qt's own values, so the windows' code asks with
// QMessageBox's names and the conversion is a cast.
static_assert(static_cast<unsigned>(Button::None) == QMessageBox::NoButton);
static_assert(static_cast<unsigned>(Button::Ok) == QMessageBox::Ok);
static_assert(static_cast<unsigned>(Button::Yes) == QMessageBox::Yes);
static_assert(static_cast<unsigned>(Button::No) == QMessageBox::No);
static_assert(static_cast<unsigned>(Button::Cancel) == QMessageBox::Cancel);
static_assert(static_cast<int>(Icon::None) == QMessageBox::NoIcon);
static_assert(static_cast<int>(Icon::Warning) == QMessageBox::Warning);

inline QMessageBox::StandardButton AsStandardButton(Button button) {
    return static_cast<QMessageBox::StandardButton>(button);
}

inline Buttons AsButtons(QMessageBox::StandardButtons buttons) {
    return Buttons(static_cast<unsigned>(buttons.toInt()));
}

// The platform's message box, asked and answered with Qt's buttons.
inline QMessageBox::StandardButton Ask(Dialogs& dialogs, const std::string& text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::Icon icon = QMessageBox::NoIcon) {
    return AsStandardButton(
        dialogs.MessageBox(text, AsButtons(buttons), static_cast<Icon>(static_cast<int>(icon))));
}
