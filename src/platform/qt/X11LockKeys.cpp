#include "platform/qt/X11LockKeys.h"

#include <QGuiApplication>

// After Qt's headers: Xlib's macros (None, Bool, KeyPress, ...) would clash with them.
#include <X11/XKBlib.h>

std::optional<LockKeys> X11LockKeys() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr) {
        return std::nullopt;
    }
    // An indicator the keyboard does not have stays off.
    const auto lit = [display](const char* name) {
        Bool on = False;
        const Atom atom = XInternAtom(display, name, True);
        return atom != None &&
               XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
    };
    LockKeys keys;
    keys.kana = lit("Kana");
    keys.caps = lit("Caps Lock");
    keys.num = lit("Num Lock");
    keys.scroll = lit("Scroll Lock");
    return keys;
}
