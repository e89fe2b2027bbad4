#pragma once

#include <ostream>

#include "platform/Platform.h"

// The platform of a run without any window: message boxes become lines on the error stream in
// UTF-8, questions are answered with their safe button, and nothing is opened.
class TerminalPlatform : public Platform {
  public:
    explicit TerminalPlatform(std::ostream& err) : m_err(err) {}

    int MessageBox(const std::string& text, unsigned type) override;
    std::optional<std::string> FileDialog(const FileDialogRequest&) override { return {}; }
    void OpenWithDefaultProgram(const std::string&) override {}
    std::optional<std::string> TempFolder() override;
    std::optional<std::string> RuntimeFolder() override;
    std::string ExecutableFolder() override;
    // No menu is shown without windows.
    QAction* RunMenu(QMenu&, const QPoint&) override { return nullptr; }

  private:
    std::ostream& m_err;
};
