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

// Everything that needs the user or the desktop goes through this interface, so that the core
// and the windows can be driven by tests with a scripted fake. Texts are Shift_JIS bytes; paths
// are the file system's own bytes.

// Message box types and answers, numbered as the message-box conventions the program follows.
enum : unsigned {
    MB_OK = 0x00,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONEXCLAMATION = 0x30,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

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

class Platform {
  public:
    virtual ~Platform() = default;

    // Modal message box captioned "qmaker" and owned by the main window when there is one.
    // type is MB_OK, MB_ICONEXCLAMATION (with OK), MB_YESNO or MB_YESNOCANCEL; returns the
    // button pressed (IDOK, IDYES, IDNO, IDCANCEL).
    virtual int MessageBox(const std::string& text, unsigned type) = 0;

    // Modal file dialog; the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;

    // Opens a local file with the user's default program; the outcome is not reported.
    virtual void OpenWithDefaultProgram(const std::string& path) = 0;

    // The system's folder for temporary files, ending in '/', or nothing when there is none.
    virtual std::optional<std::string> TempFolder() = 0;

    // The user's private runtime folder ($XDG_RUNTIME_DIR), ending in '/', or nothing.
    virtual std::optional<std::string> RuntimeFolder() = 0;

    // The folder of the running executable, ending in '/'.
    virtual std::string ExecutableFolder() = 0;

    // Puts text on the desktop's clipboard; false where there is none (the terminal).
    virtual bool CopyToClipboard(const std::string& /*text*/) { return false; }

    // The per-user settings kept between runs: named entries in sections. Values are text in
    // the file system's encoding (they are mostly paths). Nothing when the entry is not set.
    virtual std::optional<std::string> GetProfileString(const std::string& /*section*/,
                                                        const std::string& /*entry*/) {
        return std::nullopt;
    }
    // Sets the entry, or removes it when value is nothing.
    virtual void WriteProfileString(const std::string& /*section*/, const std::string& /*entry*/,
                                    const std::optional<std::string>& /*value*/) {}

    // The user's own data folder of the desktop (where the desktop entry, the file type and the
    // icons of the user's programs go), ending in '/'; nothing where there is none.
    virtual std::optional<std::string> UserDataFolder() { return std::nullopt; }
    // Starts an installed program found by name with args and does not wait for it; nothing
    // happens when it is not installed.
    virtual void StartProgram(const std::string& /*program*/,
                              const std::vector<std::string>& /*args*/) {}

    // Runs one of the program's own modal windows (the item editor, the cautions, the about
    // box, the print, print preview and printer setup dialogs) and returns its result code.
    // Every modal window goes through here, so that tests can answer it as a user would.
    virtual int RunModal(QDialog& /*window*/) { return 0; }
    // Shows a pop-up menu at globalPos (screen coordinates) and waits for the user's choice. The
    // chosen action has been triggered, as a menu does; it is returned, or nullptr when the menu
    // was dismissed. Every menu that waits for the user goes through here, as modal windows do.
    virtual QAction* RunMenu(QMenu& menu, const QPoint& globalPos) = 0;
    // The printer of the run, which the print dialog, the preview and the printer setup share
    // (a printer chosen once stays chosen); nothing where the program cannot print.
    virtual QPrinter* Printer() { return nullptr; }
    // The short warning sound of the desktop, e.g. when a field refuses part of what it was given.
    virtual void Beep() {}

    // The lock keys' lights, or nothing where the desktop does not tell them.
    virtual std::optional<LockKeys> LockKeyState() { return std::nullopt; }
    // Puts text on the clipboard together with the same content in this program's own format
    // (a MIME type), which keeps what the text cannot; false where there is no clipboard.
    virtual bool CopyToClipboardWithData(const std::string& /*text*/, const std::string& /*format*/,
                                         const std::string& /*data*/) {
        return false;
    }
    // The clipboard's text as UTF-8, not Shift_JIS: text from other programs may hold
    // characters code page 932 lacks, and the reader refuses those line by line. Nothing when
    // the clipboard holds no text.
    virtual std::optional<std::string> ClipboardText() { return std::nullopt; }
    // The clipboard's content in the given format, when it has it.
    virtual std::optional<std::string> ClipboardData(const std::string& /*format*/) {
        return std::nullopt;
    }
};
