#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"

class QSettings;

// The platform on the Qt widgets: message boxes, file dialogs, the desktop's file opener, the
// settings, printing and the modal windows. Dialogs belong to the main window once it is set, so
// they stay in front of it; a message shown while a modal window is open belongs to that window.
class QtPlatform : public Platform {
  public:
    QtPlatform();
    ~QtPlatform() override;
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }

    Button MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    // Runs xdg-open and takes its exit status; one still running after a few seconds (an opener
    // that runs the browser itself) has started it.
    bool OpenWithDefaultProgram(const std::string& path) override;
    std::optional<std::string> TempFolder() override;
    std::optional<std::string> RuntimeFolder() override;
    std::string ExecutableFolder() override;
    bool CopyToClipboard(const std::string& text) override;
    std::optional<std::string> GetProfileString(const std::string& section,
                                                const std::string& entry) override;
    void WriteProfileString(const std::string& section, const std::string& entry,
                            const std::optional<std::string>& value) override;
    std::optional<std::string> UserDataFolder() override;
    void StartProgram(const std::string& program, const std::vector<std::string>& args) override;
    std::optional<std::string> FindProgram(const std::string& program) override;
    std::vector<std::string> SystemDataFolders() override;
    int RunModal(QDialog& window) override;
    QAction* RunMenu(QMenu& menu, const QPoint& globalPos) override;
    QPrinter* Printer() override;
    void Beep() override;
    // From the X server's keyboard extension; nothing on other platforms (Wayland, offscreen).
    std::optional<LockKeys> LockKeyState() override;
    bool CopyToClipboardWithData(const std::string& text, const std::string& format,
                                 const std::string& data) override;
    std::optional<std::string> ClipboardText() override;
    std::optional<std::string> ClipboardData(const std::string& format) override;

  private:
    QSettings& Store();

    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QSettings> m_settings;
    std::map<std::string, QString> m_recalledFolders;  // by FileDialogRequest::recallKey
};
