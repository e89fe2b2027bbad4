#pragma once

#include <QMenu>

#include <array>
#include <cstddef>

#include "platform/qt/QtText.h"

// One entry of a context menu, as data: its command and its text (Shift_JIS, the keys after a
// tab). An entry without text is a separator.
template <typename Command>
struct ContextMenuEntry {
    Command command;
    const char* text;
};

// Adds the entries to menu; take(command, action) connects each new action and says whether it
// is enabled.
template <typename Command, std::size_t N, typename Take>
void FillContextMenu(QMenu& menu, const std::array<ContextMenuEntry<Command>, N>& entries,
                     Take&& take) {
    for (const ContextMenuEntry<Command>& entry : entries) {
        if (entry.text == nullptr) {
            menu.addSeparator();
        } else {
            take(entry.command, menu.addAction(FromSjis(entry.text)));
        }
    }
}
