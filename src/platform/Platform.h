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
    std::vector<FileFilter> filters;   // the first one is selected
    bool overwritePrompt = true;       // ask before replacing an existing file (save only)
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
