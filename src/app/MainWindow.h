#pragma once

#include <QMainWindow>

#include "platform/Platform.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

// Asked before the main window closes; a signal cannot answer, so the window asks its owner.
class CloseGuard {
  public:
    // False keeps the window open.
    virtual bool MayClose() = 0;

  protected:
    ~CloseGuard() = default;
};

// The main window: menu 128, the accelerators, toolbar 128, the status bar and the client area
// that the view fills. Every command is a QAction named after its command ("actionFileNew");
// a command is enabled once something handles it, so commands nobody handles stay disabled.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Builds the menu, toolbar and status bar; false when that failed.
    bool OnCreate();

    QAction* Action(int command) const;
    // Routes a command to its handler and enables it.
    void SetCommandHandler(int command, std::function<void()> handler);

    // "<document title> - クオレットくんメーカー"; title is the file name (file system bytes), or
    // empty for the untitled name.
    // A modified sheet shows "*" after its title.
    void UpdateFrameTitle(const std::string& documentTitle, bool modified = false);

    // The recent-file entries below the placeholder (full paths, file system bytes).
    void SetRecentFiles(const std::vector<std::string>& paths);
    void SetCloseGuard(CloseGuard* guard) { m_closeGuard = guard; }
    // Shows the lock keys' lights in the indicator panes (nothing: the panes stay dimmed).
    void ShowLockKeys(const std::optional<LockKeys>& keys);

    // Runs job once the window has been painted for the first time (queued, or at once when it
    // has been): what the first picture does not show waits, so that the picture comes sooner.
    void AfterFirstPaint(std::function<void()> job);

    QToolBar* ToolBar() const { return m_toolBar; }
    QLabel* MessagePane() const { return m_messagePane; }

  signals:
    void recentFileChosen(int index);  // index into the list
    void fileDropped(const std::string& path);
    // A key went down or up, or the window became active: the lock keys' lights may differ.
    void lockKeysMayHaveChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Sets the application's icon, which the windows show, unless it has been.
    static void UseApplicationIcon();
    QAction* MakeAction(int command, const char* text);
    // The command's action; one that no menu entry made is made here and kept on the frame, so
    // that its shortcut works all the same.
    QAction* FrameAction(int command);
    void CreateMenu();
    void ToggleMenuBarSelection();
    void CreateToolBar();
    void CreateStatusBar();

    QLabel* m_messagePane = nullptr;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    std::map<int, QAction*> m_actions;
    std::vector<QAction*> m_recentActions;
    std::array<QLabel*, 4> m_lockPanes{};  // ｶﾅ, CAP, NUM, SCRL
    bool m_painted = false;
    std::vector<std::function<void()>> m_afterFirstPaint;
    CloseGuard* m_closeGuard = nullptr;
};
