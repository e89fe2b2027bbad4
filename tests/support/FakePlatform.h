#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/TextCodec.h"

// A Platform for tests: records every message box, file dialog, opened file, copied text and
// started program, keeps the settings in memory, and answers questions and dialogs from scripts
// queued with SetNext...(). An unscripted question answers the box's first button (Ok or Yes);
// an unscripted file dialog is cancelled; the default program opens a file unless openFails. Modal
// windows go to runModal and pop-up menus to runMenu, which a window test sets (runMenu triggers
// the action it picks, as a user's click would); without them a window is closed at once (result 0)
// and a menu is dismissed. There is no user data folder, no other data folder, no program to find
// and no printer unless a test gives one.
class FakePlatform : public Platform {
  public:
    struct Message {
        Message(std::string text_, Buttons buttons_, Icon icon_ = Icon::None,
                std::string over_ = {})
            : text(std::move(text_)), buttons(buttons_), icon(icon_), over(std::move(over_)) {}
        std::string text;
        Buttons buttons;
        Icon icon;
        std::string over;  // the modal window it was shown over (from openWindow), else empty
        bool operator==(const Message&) const = default;
    };
    using Settings =
        std::map<std::pair<std::string, std::string>, std::string>;  // (section, entry)
    struct Program {
        std::string name;
        std::vector<std::string> args;
        bool operator==(const Program&) const = default;
    };

    void SetNextAnswer(Button answer) { m_answers.push_back(answer); }
    void SetNextFileName(std::optional<std::string> path) {
        m_fileNames.push_back(std::move(path));
    }

    Button MessageBox(const std::string& text, Buttons buttons, Icon icon) override {
        messages.push_back({text, buttons, icon, openWindow ? openWindow() : std::string()});
        if (!m_answers.empty()) {
            const Button answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        return buttons.Has(Button::Yes) ? Button::Yes : Button::Ok;
    }

    std::optional<std::string> FileDialog(const FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        if (m_fileNames.empty()) {
            return std::nullopt;
        }
        auto path = std::move(m_fileNames.front());
        m_fileNames.pop_front();
        return path;
    }

    bool OpenWithDefaultProgram(const std::string& path) override {
        opened.push_back(path);
        return !openFails;
    }
    std::optional<std::string> TempFolder() override { return tempFolder; }
    std::optional<std::string> RuntimeFolder() override { return runtimeFolder; }
    std::string ExecutableFolder() override { return executableFolder; }
    bool CopyToClipboard(const std::string& text) override {
        clipboard = text;
        clipboardData.reset();
        return true;
    }
    std::optional<std::string> GetProfileString(const std::string& section,
                                                const std::string& entry) override {
        const auto it = settings.find({section, entry});
        return it == settings.end() ? std::nullopt : std::optional(it->second);
    }
    void WriteProfileString(const std::string& section, const std::string& entry,
                            const std::optional<std::string>& value) override {
        if (value) {
            settings[{section, entry}] = *value;
        } else {
            settings.erase({section, entry});
        }
    }
    std::optional<std::string> UserDataFolder() override { return userDataFolder; }
    std::vector<std::string> SystemDataFolders() override { return systemDataFolders; }
    std::optional<std::string> FindProgram(const std::string& name) override {
        const auto it = programs.find(name);
        return it == programs.end() ? std::nullopt : std::optional(it->second);
    }
    void StartProgram(const std::string& name, const std::vector<std::string>& args) override {
        started.push_back({name, args});
    }
    int RunModal(QDialog& window) override { return runModal ? runModal(window) : 0; }
    QAction* RunMenu(QMenu& menu, const QPoint& /*globalPos*/) override {
        return runMenu ? runMenu(menu) : nullptr;
    }
    QPrinter* Printer() override { return printer; }

    void Beep() override { ++beeps; }
    std::optional<LockKeys> LockKeyState() override { return lockKeys; }
    bool CopyToClipboardWithData(const std::string& text, const std::string& format,
                                 const std::string& data) override {
        clipboard = text;
        clipboardData = {format, data};
        return true;
    }
    // What another program put there (UTF-8) wins over the last text copied.
    std::optional<std::string> ClipboardText() override {
        if (pastedText) {
            return pastedText;
        }
        return clipboard ? std::optional(textcodec::ToUtf8(*clipboard)) : std::nullopt;
    }
    std::optional<std::string> ClipboardData(const std::string& format) override {
        if (!pastedText && clipboardData && clipboardData->first == format) {
            return clipboardData->second;
        }
        return std::nullopt;
    }

    std::vector<Message> messages;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<std::string> opened;
    bool openFails = false;  // no browser: the opener is missing or fails
    std::optional<std::string> tempFolder = "/tmp/";
    std::optional<std::string> runtimeFolder;
    std::string executableFolder = "/usr/bin/";
    std::optional<std::string> clipboard;  // the last text copied
    Settings settings;
    std::optional<std::string> userDataFolder;
    std::vector<std::string> systemDataFolders;
    std::map<std::string, std::string> programs;  // installed programs by name, with their paths
    std::vector<Program> started;
    std::function<int(QDialog&)> runModal;
    std::function<QAction*(QMenu&)> runMenu;
    std::function<std::string()> openWindow;  // the name of the modal window now open, if any
    QPrinter* printer = nullptr;
    int beeps = 0;
    std::optional<LockKeys> lockKeys;                                  // what LockKeyState answers
    std::optional<std::pair<std::string, std::string>> clipboardData;  // format and bytes
    std::optional<std::string> pastedText;  // UTF-8 text of another program on the clipboard

  private:
    std::deque<Button> m_answers;
    std::deque<std::optional<std::string>> m_fileNames;
};
