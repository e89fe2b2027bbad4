// Whole lines on the main form: move, clear, and copy, cut and paste through the clipboard,
// from the 編集 menu, a line's context menu and the keys on its 編集 button.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <array>
#include <string>

#include "document/LineEdits.h"
#include "document/SheetDocument.h"
#include "platform/Platform.h"
#include "platform/qt/QtText.h"
#include "ui/ContextMenu.h"
#include "ui/FormTemplates.h"
#include "ui/SheetForm.h"

namespace {

// Separator entries have a null label; every other command becomes one action in ShowLineMenu.
enum class LineCommand { Up, Down, Cut, Copy, Paste, Clear, Separator };

// clang-format off
constexpr std::array<ContextMenuEntry<LineCommand>, 8> kLineMenu = {{
    {LineCommand::Up, "上へ移動(&U)\tAlt+↑"},
    {LineCommand::Down, "下へ移動(&D)\tAlt+↓"},
    {LineCommand::Separator, nullptr},
    {LineCommand::Cut, "切り取り(&T)\tCtrl+X"},
    {LineCommand::Copy, "ｺﾋﾟｰ(&C)\tCtrl+C"},
    {LineCommand::Paste, "貼り付け(&P)\tCtrl+V"},
    {LineCommand::Separator, nullptr},
    {LineCommand::Clear, "この項目を空にする(&E)"},
}};
// clang-format on

std::string LineLabel(int index, const char* what) {
    // Labels are 1-based: LineLabel(0, "の移動") gives "項目1の移動".
    return "項目" + std::to_string(index + 1) + what;
}

}  // namespace

// Makes this form the event filter of each line's caption, name and button, so eventFilter sees
// their events; ids with no widget are skipped.
void SheetForm::ConnectLineControls() {
    for (int i = 0; i < kMaxLines; ++i) {
        for (int id : {kItemCaptionIds[i], kItemNameIds[i], kLineDialogIds[i]}) {
            if (QWidget* control = m_controls.Control(id)) {
                control->installEventFilter(this);
            }
        }
    }
}

// Returns the 0-based line owning the control, or -1 for null or any other object, which
// eventFilter passes on.
int SheetForm::LineOfControl(const QObject* control) const {
    for (int i = 0; i < kMaxLines; ++i) {
        for (int id : {kItemCaptionIds[i], kItemNameIds[i], kLineDialogIds[i]}) {
            if (control != nullptr && control == m_controls.Control(id)) {
                return i;
            }
        }
    }
    return -1;
}

// Out-of-range indices are ignored, so m_currentLine keeps its last valid value for the 編集 menu
// commands.
void SheetForm::SetCurrentLine(int index) {
    if (index >= 0 && index < kMaxLines) {
        m_currentLine = index;
    }
}

// Focus on a line's button makes it current; a context menu on any of the line's three controls
// opens the line menu; Alt+Up, Alt+Down and Shift+F10 on the button move the line or open the
// menu. All else goes to QScrollArea.
bool SheetForm::eventFilter(QObject* watched, QEvent* event) {
    const int line = LineOfControl(watched);
    if (line < 0) {
        return QScrollArea::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
        return QScrollArea::eventFilter(watched, event);
    }
    const bool isButton = watched == m_controls.Control(kLineDialogIds[line]);
    switch (event->type()) {
        // Focus on the caption or name field leaves the current line as it was.
        case QEvent::FocusIn:
            if (isButton) {
                SetCurrentLine(line);
            }
            break;
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            // From the keyboard the menu opens below the button, not where the mouse is.
            const QPoint at = menu->reason() == QContextMenuEvent::Mouse
                                  ? menu->globalPos()
                                  : widget->mapToGlobal(QPoint(0, widget->height()));
            ShowLineMenu(line, at);
            // Consumed, so the widget opens no menu of its own.
            return true;
        }
        case QEvent::KeyPress: {
            if (!isButton) {
                break;
            }
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keypad arrows match too; any other extra modifier, such as Ctrl, makes the test
            // fail.
            const auto mods = key->modifiers() & ~Qt::KeypadModifier;
            if (mods == Qt::AltModifier &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                MoveLine(line, key->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
            if (mods == Qt::ShiftModifier && key->key() == Qt::Key_F10) {
                ShowLineMenu(line, widget->mapToGlobal(QPoint(0, widget->height())));
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QScrollArea::eventFilter(watched, event);
}

// Returns false and changes nothing when the target leaves 0..kMaxLines-1 or the document refuses.
// Index 2 with delta -1 moves to 1, marks the document modified and records "項目3の移動".
bool SheetForm::MoveLine(int index, int delta) {
    const int to = index + delta;
    if (to < 0 || to >= kMaxLines || !::MoveLine(m_document, index, to)) {
        return false;
    }
    m_document.SetModifiedFlag(true);
    RefreshControls();
    // The focus goes with the line, so that the key moves it on.
    if (QWidget* button = m_controls.Control(kLineDialogIds[to])) {
        button->setFocus(Qt::OtherFocusReason);
    }
    // Set explicitly too, for when the button is missing and no FocusIn reaches the filter.
    SetCurrentLine(to);
    RecordStep(LineLabel(index, "の移動"));
    return true;
}

// index is not checked. An empty line is left alone; only a line with choices asks first.
void SheetForm::ClearLine(int index) {
    const Line& line = m_document.lines[index];
    if (!LineHasContent(line)) {
        return;
    }
    if (line.choiceCount > 0 &&
        m_platform.MessageBox(LineLabel(index, "を空にしますか？\n品名と価格はすべて消えます。"),
                              MB_YESNO) != IDYES) {
        return;
    }
    ::ClearLine(m_document, index);
    m_document.SetModifiedFlag(true);
    RefreshControls();
    RecordStep(LineLabel(index, "を空にする"));
}

// Writes text plus kLineClipboardFormat data with the source index; PasteLine reads only the
// latter. An empty line leaves the clipboard alone.
void SheetForm::CopyLine(int index) {
    const Line& line = m_document.lines[index];
    if (!LineHasContent(line)) {
        return;
    }
    m_platform.CopyToClipboardWithData(LineAsText(line), kLineClipboardFormat,
                                       LineAsPrivateData(line, index));
}

// Clears without ClearLine's question; an empty line leaves the clipboard and document untouched.
void SheetForm::CutLine(int index) {
    if (!LineHasContent(m_document.lines[index])) {
        return;
    }
    CopyLine(index);
    // What was cut is on the clipboard: no question.
    ::ClearLine(m_document, index);
    m_document.SetModifiedFlag(true);
    RefreshControls();
    RecordStep(LineLabel(index, "の切り取り"));
}

// Unreadable or absent line data beeps and changes nothing; only a target with choices asks before
// being overwritten.
void SheetForm::PasteLine(int index) {
    const auto data = m_platform.ClipboardData(kLineClipboardFormat);
    const auto copied = data ? LineFromPrivateData(*data) : std::nullopt;
    if (!copied) {
        QApplication::beep();
        return;
    }
    if (m_document.lines[index].choiceCount > 0 &&
        m_platform.MessageBox(LineLabel(index, "を貼り付ける項目で置き換えますか？"), MB_YESNO) !=
            IDYES) {
        return;
    }
    ::PasteLine(m_document, index, copied->line, copied->copiedFrom);
    m_document.SetModifiedFlag(true);
    RefreshControls();
    RecordStep(LineLabel(index, "への貼り付け"));
}

// With the mail address field focused, the 編集 commands here and in OnEditCut and OnEditPaste act
// on its text instead of the current line.
void SheetForm::OnEditCopy() {
    if (QApplication::focusWidget() == MailAddr()) {
        MailAddr()->copy();
        return;
    }
    CopyLine(m_currentLine);
}

void SheetForm::OnEditCut() {
    if (QApplication::focusWidget() == MailAddr()) {
        MailAddr()->cut();
        return;
    }
    CutLine(m_currentLine);
}

void SheetForm::OnEditPaste() {
    if (QApplication::focusWidget() == MailAddr()) {
        MailAddr()->paste();
        return;
    }
    PasteLine(m_currentLine);
}

// The lambdas capture index by value, so each action acts on the line the menu opened for, even if
// the current line changes before it fires.
void SheetForm::ShowLineMenu(int index, const QPoint& globalPos) {
    SetCurrentLine(index);
    const bool hasContent = LineHasContent(m_document.lines[index]);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("lineMenu"));
    FillContextMenu(menu, kLineMenu, [&](LineCommand command, QAction* action) {
        // Cut, Copy and Clear follow hasContent; Up, Down and Paste override it with their own
        // tests.
        bool enabled = hasContent;
        switch (command) {
            case LineCommand::Up:
                enabled = CanMoveLine(m_document, index, index - 1);
                connect(action, &QAction::triggered, this, [this, index] { MoveLine(index, -1); });
                break;
            case LineCommand::Down:
                enabled = CanMoveLine(m_document, index, index + 1);
                connect(action, &QAction::triggered, this, [this, index] { MoveLine(index, 1); });
                break;
            case LineCommand::Cut:
                connect(action, &QAction::triggered, this, [this, index] { CutLine(index); });
                break;
            case LineCommand::Copy:
                connect(action, &QAction::triggered, this, [this, index] { CopyLine(index); });
                break;
            case LineCommand::Paste:
                // Paste depends only on the clipboard, checked when the menu opens, not on this
                // line being empty.
                enabled = m_platform.ClipboardData(kLineClipboardFormat).has_value();
                connect(action, &QAction::triggered, this, [this, index] { PasteLine(index); });
                break;
            case LineCommand::Clear:
                connect(action, &QAction::triggered, this, [this, index] { ClearLine(index); });
                break;
            case LineCommand::Separator:
                break;
        }
        action->setEnabled(enabled);
    });
    m_platform.RunMenu(menu, globalPos);
}
