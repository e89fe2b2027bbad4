#pragma once

#include <optional>
#include <string>
#include <vector>

// The window types a caller hands over; the core only passes them on.
class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPrinter;

// Everything that needs the user or the desktop goes through these interfaces, so that the core
// and the windows can be driven by tests with a scripted fake. Each part is a pure interface: a
// platform says what it does for every call, and a function that needs one part takes only that.
// Texts are Shift_JIS bytes; paths are the file system's own bytes.

// A message box's buttons and answers. The values are those of QMessageBox::StandardButton, which
// the Qt layer checks, so the windows' code uses Qt's names for the same answers.
enum class Button : unsigned {
    None = 0,
    Ok = 0x00000400,
    Yes = 0x00004000,
    No = 0x00010000,
    Cancel = 0x00400000,
};

// The buttons of one message box, combined with |.
struct Buttons {
    constexpr Buttons(Button button) : mask(static_cast<unsigned>(button)) {}
    constexpr explicit Buttons(unsigned mask_) : mask(mask_) {}
    constexpr bool Has(Button button) const { return (mask & static_cast<unsigned>(button)) != 0; }
    // The answer of a box closed without a button (or of no user at all): Cancel, else No,
    // else OK.
    constexpr Button WayOut() const {
        return Has(Button::Cancel) ? Button::Cancel : Has(Button::No) ? Button::No : Button::Ok;
    }
    bool operator==(const Buttons&) const = default;
    unsigned mask;
};
constexpr Buttons operator|(Buttons a, Buttons b) {
    return Buttons(a.mask | b.mask);
}
constexpr Buttons operator|(Button a, Button b) {
    return Buttons(a) | Buttons(b);
}

// The icon of a message box, valued as QMessageBox::Icon.
enum class Icon : int { None = 0, Warning = 2 };

struct FileFilter {
    std::string label;    // shown to the user, Shift_JIS, e.g. "html(*.html)"
    std::string pattern;  // e.g. "*.html"
};

struct FileDialogRequest {
    bool save = true;              // save dialog (else open)
    std::string defaultExtension;  // without the dot, added when the user typed none
    std::string initialName;       // e.g. "*.html" or a file name
    std::string folder;            // where the dialog opens; empty: as recalled below
    // Dialogs that share a key open, when no folder is given, in the folder where the last
    // accepted one of them was, for the rest of the run (the first one where the system likes).
    std::string recallKey;
    std::vector<FileFilter> filters;  // the first one is selected
    bool overwritePrompt = true;      // ask before replacing an existing file (save only)
};

// The lights of the lock keys.
struct LockKeys {
    bool kana = false;
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const LockKeys&) const = default;
};

// The user's windows: messages, questions, file dialogs, the program's modal windows and pop-up
// menus, the printer and the beep.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Modal message box captioned "qmaker" and owned by the main window when there is one, with
    // buttons Ok, Yes|No or Yes|No|Cancel. Returns the button pressed; a box closed without one
    // answers Cancel, else No, else Ok (Yes|No cannot be closed so).
    virtual Button MessageBox(const std::string& text, Buttons buttons, Icon icon) = 0;

    // Modal file dialog; the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;

    // Runs one of the program's own modal windows (the item editor, the cautions, the about
    // box, the print, print preview and printer setup dialogs) and returns its result code
    // (QDialog::Accepted or Rejected, as the window ended). Every modal window goes through here,
    // so that tests can answer it as a user would.
    virtual int RunModal(QDialog& window) = 0;
    // Shows a pop-up menu at globalPos (screen coordinates) and waits for the user's choice. The
    // chosen action has been triggered, as a menu does; it is returned, or nullptr when the menu
    // was dismissed. Every menu that waits for the user goes through here, as modal windows do.
    virtual QAction* RunMenu(QMenu& menu, const QPoint& globalPos) = 0;
    // The printer of the run, which the print dialog, the preview and the printer setup share
    // (a printer chosen once stays chosen); nothing where the program cannot print.
    virtual QPrinter* Printer() = 0;
    // The short warning sound of the desktop, e.g. when a field refuses part of what it was given.
    virtual void Beep() = 0;
};

// The desktop's clipboard.
class Clipboard {
  public:
    virtual ~Clipboard() = default;

    // Puts text on the clipboard; false where there is none (the terminal).
    virtual bool CopyToClipboard(const std::string& text) = 0;
    // Puts text on the clipboard together with the same content in this program's own format
    // (a MIME type), which keeps what the text cannot; false where there is no clipboard.
    virtual bool CopyToClipboardWithData(const std::string& text, const std::string& format,
                                         const std::string& data) = 0;
    // The clipboard's text as UTF-8, not Shift_JIS: text from other programs may hold
    // characters code page 932 lacks, and the reader refuses those line by line. Nothing when
    // the clipboard holds no text.
    virtual std::optional<std::string> ClipboardText() = 0;
    // The clipboard's content in the given format, when it has it.
    virtual std::optional<std::string> ClipboardData(const std::string& format) = 0;
};

// The desktop around the program: its default programs, other installed programs, the lock
// keys and the user's own desktop data.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // Opens a local file with the user's default program; true when the opener ran and said it
    // succeeded, false when there is none or it failed.
    virtual bool OpenWithDefaultProgram(const std::string& path) = 0;
    // Starts an installed program found by name with args and does not wait for it; nothing
    // happens when it is not installed.
    virtual void StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;
    // The full path of an installed program found by name on the search path, or nothing.
    virtual std::optional<std::string> FindProgram(const std::string& program) = 0;
    // The lock keys' lights, or nothing where the desktop does not tell them.
    virtual std::optional<LockKeys> LockKeyState() = 0;
    // The user's own data folder of the desktop (where the desktop entry, the file type and the
    // icons of the user's programs go), ending in '/'; nothing where there is none.
    virtual std::optional<std::string> UserDataFolder() = 0;
    // The desktop's other data folders (the system's, shared by all users), each ending in '/'.
    virtual std::vector<std::string> SystemDataFolders() = 0;
};

// The folders the program keeps its own files in or next to.
class Folders {
  public:
    virtual ~Folders() = default;

    // The system's folder for temporary files, ending in '/', or nothing when there is none.
    virtual std::optional<std::string> TempFolder() = 0;
    // The user's private runtime folder ($XDG_RUNTIME_DIR), ending in '/', or nothing.
    virtual std::optional<std::string> RuntimeFolder() = 0;
    // The folder of the running executable, ending in '/'.
    virtual std::string ExecutableFolder() = 0;
};

// The per-user settings kept between runs: named entries in sections. Values are text in the
// file system's encoding (they are mostly paths).
class Settings {
  public:
    virtual ~Settings() = default;

    // Nothing when the entry is not set.
    virtual std::optional<std::string> GetProfileString(const std::string& section,
                                                        const std::string& entry) = 0;
    // Sets the entry, or removes it when value is nothing.
    virtual void WriteProfileString(const std::string& section, const std::string& entry,
                                    const std::optional<std::string>& value) = 0;
};

// All of it: what the program hands to the parts that need more than one.
class Platform : public Dialogs,
                 public Clipboard,
                 public Desktop,
                 public Folders,
                 public Settings {};
