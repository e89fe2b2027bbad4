#pragma once

#include <ostream>

#include "platform/Platform.h"

// The platform of a run without any window: message boxes become lines on the error stream in
// UTF-8, questions are answered with their safe button, and nothing is shown or opened. Every
// call says what a terminal has to offer, which for the desktop's things is nothing.
class TerminalPlatform : public Platform {
  public:
    explicit TerminalPlatform(std::ostream& err) : m_err(err) {}

    Button MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> FileDialog(const FileDialogRequest&) override { return {}; }
    // No window: nothing to run, no menu, no printer and no sound.
    int RunModal(QDialog&) override { return 0; }
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }
    QPrinter* Printer() override { return nullptr; }
    void Beep() override {}

    bool CopyToClipboard(const std::string&) override { return false; }
    bool CopyToClipboardWithData(const std::string&, const std::string&,
                                 const std::string&) override {
        return false;
    }
    std::optional<std::string> ClipboardText() override { return {}; }
    std::optional<std::string> ClipboardData(const std::string&) override { return {}; }

    // The command line opens and starts nothing and leaves the desktop as it is.
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    void StartProgram(const std::string&, const std::vector<std::string>&) override {}
    std::optional<std::string> FindProgram(const std::string&) override { return {}; }
    std::optional<LockKeys> LockKeyState() override { return {}; }
    std::optional<std::string> UserDataFolder() override { return {}; }
    std::vector<std::string> SystemDataFolders() override { return {}; }

    std::optional<std::string> TempFolder() override;
    std::optional<std::string> RuntimeFolder() override;
    std::string ExecutableFolder() override;

    // A run of the command line keeps no settings.
    std::optional<std::string> GetProfileString(const std::string&, const std::string&) override {
        return {};
    }
    void WriteProfileString(const std::string&, const std::string&,
                            const std::optional<std::string>&) override {}

  private:
    std::ostream& m_err;
};
