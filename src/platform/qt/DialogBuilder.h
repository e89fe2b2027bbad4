#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include <map>
#include <vector>

#include "platform/DialogTemplate.h"

class QButtonGroup;
class QWidget;

// Dialog units to pixels for one font, computed the way the Windows dialog manager does it:
// horizontally a quarter of the font's average character width, vertically an eighth of its
// height, each edge rounded on its own so that adjacent controls stay adjacent.
struct DialogUnits {
    int baseX = 6;   // average character width in pixels
    int baseY = 12;  // character height in pixels

    static DialogUnits ForFont(const QFont& font);

    int ToPixelsX(int dlu) const;
    int ToPixelsY(int dlu) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;
    QSize ToPixels(int cx, int cy) const;
};

// The widgets one template turned into. Controls with an ID are found by it; every control also
// carries an objectName: "ctl<ID>", or "row<n>" (n = its place in the template) without an ID.
struct BuiltDialog {
    std::map<int, QWidget*> byId;
    std::vector<QWidget*> inOrder;           // template order
    std::vector<QButtonGroup*> radioGroups;  // one per run of consecutive radio buttons
    DialogUnits units;

    QWidget* Control(int id) const {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    template <typename T>
    T* Get(int id) const {
        return qobject_cast<T*>(Control(id));
    }
    // The radio group holding the button with this ID, or nullptr.
    QButtonGroup* RadioGroupOf(int id) const;
};

// The template's font ("ＭＳ Ｐゴシック" 9 pt), falling back to IPAPGothic, then Noto Sans CJK JP
// where it is not installed, hinted as the application's font is.
QFont DialogFont(const DialogTemplate& tmpl);

// Where the desktop names no font of its own, the whole window (menus, status bar, dialogs'
// buttons) takes the Japanese face the forms fall back to, unhinted, so that one face draws every
// text and Qt does not search fontconfig per script. Call once, after the QApplication exists.
void UseFormFaceWithoutDesktopFont();

// Creates the template's controls as children of parent, in template order (which becomes the
// tab order), gives parent the template's font and returns the controls. Push buttons, check
// boxes, edit fields, list views and combo boxes are tab stops; a radio group is one when its
// first button has CS_TABSTOP (its checked button is); labels, group boxes and icons never. Group
// boxes lie beneath the controls they frame and let clicks through, except a titled one that
// holds radio buttons: it is their parent. A label with a buddy names that control.
BuiltDialog BuildDialog(const DialogTemplate& tmpl, QWidget* parent);

// Gives a window the template's caption (when it has one), font and fixed client size.
void SizeDialog(const DialogTemplate& tmpl, QWidget* window);
