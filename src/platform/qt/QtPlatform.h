#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Platform.h"

// The platform on the Qt widgets: message boxes, file dialogs and the desktop's file opener.
// Dialogs belong to the main window once it is set, so they stay in front of it.
class QtPlatform : public Platform {
  public:
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }
    QWidget* MainWindow() const { return m_mainWindow; }

    int MessageBox(const std::string& text, unsigned type) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    void OpenWithDefaultProgram(const std::string& path) override;
    std::optional<std::string> TempFolder() override;
    std::optional<std::string> RuntimeFolder() override;
    std::string ExecutableFolder() override;
    bool CopyToClipboard(const std::string& text) override;
    bool CopyToClipboardWithData(const std::string& text, const std::string& format,
                                 const std::string& data) override;
    std::optional<std::string> ClipboardText() override;
    std::optional<std::string> ClipboardData(const std::string& format) override;

  private:
    QPointer<QWidget> m_mainWindow;
};
