#pragma once

#include <optional>
#include <string>
#include <vector>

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
    bool save = true;                  // save dialog (else open)
    std::string defaultExtension;      // without the dot, added when the user typed none
    std::string initialName;           // e.g. "*.html" or a file name
    std::string folder;                // where the dialog opens; empty: as recalled below
    // Dialogs that share a key open, when no folder is given, in the folder where the last
    // accepted one of them was, for the rest of the run (the first one where the system likes).
    std::string recallKey;
    std::vector<FileFilter> filters;   // the first one is selected
    bool overwritePrompt = true;       // ask before replacing an existing file (save only)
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

    // The short warning sound of the desktop, e.g. when a field refuses part of what it was given.
    virtual void Beep() {}

    // The lock keys' lights, or nothing where the desktop does not tell them.
    virtual std::optional<LockKeys> LockKeyState() { return std::nullopt; }
};
