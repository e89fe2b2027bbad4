#pragma once

#include <span>

// A dialog layout as data: controls with their IDs, texts (Shift_JIS) and rectangles in dialog
// units, in template order (which is the tab order). One builder turns a template into widgets,
// so a layout change is a change of one row.

enum class ControlKind {
    Static,  // text label
    PushButton,
    DefPushButton,  // the default button
    CheckBox,       // checks itself when clicked
    RadioButton,    // checks itself when clicked; consecutive radio buttons form one group
    Edit,           // single-line edit field
    ListView,       // report-style list
    ComboBox,       // drop-down list to pick from; the code fills in the items
    GroupBox,
    Icon,  // the application icon
};

// Style bits beyond the kind's own. Push buttons, check boxes, edit fields, list views and combo
// boxes are tab stops anyway. CS_TABSTOP on the first radio button of a group makes the group one
// tab stop: its checked button, or the first enabled one when none is checked.
enum ControlStyle : unsigned {
    CS_NONE = 0,
    CS_TABSTOP = 1u << 0,
    CS_NOWRAP = 1u << 1,  // static text without word wrap
    CS_SUNKEN = 1u << 2,  // static text with a sunken frame
    CS_DISABLED = 1u << 4,
};

// The IDs of a dialog's OK and Cancel buttons.
enum : int { IDC_OK = 1, IDC_CANCEL = 2 };

struct ControlTemplate {
    ControlKind kind;
    int id;            // -1 for controls without an ID
    const char* text;  // Shift_JIS
    int x, y, cx, cy;  // dialog units
    unsigned style = CS_NONE;
    int buddy =
        -1;  // a label's: the ID of the control it names for the keyboard and screen readers
};

struct DialogTemplate {
    int id;
    const char* caption;   // Shift_JIS; empty for a child form
    int cx, cy;            // dialog units
    const char* fontName;  // Shift_JIS
    int fontPointSize;
    std::span<const ControlTemplate> controls;
};
