#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/RecentFileList.h"
#include "document/SheetFile.h"
#include "page/HtmlCommands.h"

struct CommandLine;
class Document;
class SheetForm;
class Platform;
class QWidget;

// The application: one document, one main frame and one view for the whole run, the framework
// commands (New, Open, Save, Save As, recent files, printer setup, about, exit) and start-up.
// A QApplication must exist.
class Application : public QObject, private CloseGuard {
    Q_OBJECT
  public:
    explicit Application(Platform& platform);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up with the arguments after the program name: settings, the document, frame and
    // view, the user's desktop entries, the command line, the window. False: end at once.
    bool InitInstance(const std::vector<std::string>& args);
    // The exit code when InitInstance returned false.
    int m_exitCode = 0;

    // Framework commands.
    void OnFileNew();
    void OnFileOpen();
    // Opens path after the question to save; true when the document now holds it.
    bool OpenDocumentFile(const std::string& path);
    // Save and Save As; true when the document was written.
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnFileMruFile(int index);
    void OnFilePrintSetup();
    void OnAppAbout();
    void OnAppExit();
    // The question before a modified document is discarded; false when the user cancelled or
    // the save failed.
    bool SaveModified();

  signals:
    // The main frame exists: messages of start-up can have their owner.
    void frameCreated(QWidget* frame);

  public:
    Document& Doc() const { return *m_document; }
    MainWindow& Frame() const { return *m_mainWindow; }
    SheetForm& View() const { return *m_view; }
    const RecentFileList& RecentFiles() const { return m_recentFiles; }

  private:
    bool MayClose() override { return SaveModified(); }
    void CreateDocTemplate();
    // Opens the start's file (or a new sheet) and shows the window, or prints; false: end.
    bool StartWindow(const CommandLine& command);
    void RouteCommands();
    // Undo, redo, cut, copy and paste.
    void RouteEditCommands();
    // The caption and the undo and redo commands after any change of the sheet.
    void ShowSheetState();
    bool DoSave(std::string path);
    void DoNewDocument();
    // Opens path without asking first, and shows why when it did not open; nameTheFile: the
    // message names the file however it failed.
    SheetLoad::Status OpenWithoutAsking(const std::string& path, bool nameTheFile = false);
    void AddToRecentFileList(const std::string& path);
    // Writes the recent-file list to the settings, or, while start-up holds it, marks it to be
    // written when the hold ends: the window painted, a print about to start, or the end.
    void SaveRecentFileList();
    void ReleaseRecentFileList();
    // Shows the document again after New or Open.
    void InitialUpdate();
    // The document's title as Shift_JIS text for a message (the untitled name when new).
    std::string TitleForMessage() const;

    Platform& m_platform;
    RecentFileList m_recentFiles;
    // The start's file goes into the recent-file list at once but reaches the settings file only
    // after the first picture: writing it flushes the file to disk, which can take longer than
    // the window takes to appear.
    bool m_holdRecentWrite = false;
    bool m_recentWriteHeld = false;
    std::string m_sheetFolder;  // where a sheet was last opened or saved in this run
    std::unique_ptr<Document> m_document;
    PagePreview m_preview;  // the preview file of the run, removed at the end
    std::unique_ptr<MainWindow> m_mainWindow;
    SheetForm* m_view = nullptr;
};
