// The framework's file commands: New, Open, Save, Save As, the recent files and the question
// before a modified document is discarded.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/Resources.h"
#include "document/SheetDocument.h"
#include "platform/PathText.h"
#include "platform/Platform.h"
#include "platform/qt/QtText.h"
#include "ui/SheetForm.h"

namespace {

std::vector<FileFilter> DocumentFilters() {
    std::string pattern = "*";
    pattern += DocumentStringField(4);
    return {{DocumentStringField(3), pattern}, {"すべてのﾌｧｲﾙ (*.*)", "*.*"}};
}

std::string AbsolutePath(const std::string& path) {
    return ToPath(QFileInfo(FromPath(path)).absoluteFilePath());
}

std::string FolderOf(const std::string& path) {
    return ToPath(QFileInfo(FromPath(path)).absolutePath());
}

std::string NameOf(const std::string& path) {
    return ToPath(QFileInfo(FromPath(path)).fileName());
}

}  // namespace

std::string Application::TitleForMessage() const {
    const std::string& title = m_document->GetTitle();
    return title.empty() ? std::string(kUntitled) : PathForMessage(title);
}

bool Application::SaveModified() {
    if (!m_document->IsModified()) {
        return true;
    }
    const int answer =
        m_platform.MessageBox(TitleForMessage() + " への変更を保存しますか?", MB_YESNOCANCEL);
    if (answer == IDCANCEL) {
        return false;
    }
    return answer == IDNO || OnFileSave();
}

bool Application::DoNewDocument() {
    if (!m_document->OnNewDocument()) {
        return false;
    }
    InitialUpdate();
    return true;
}

void Application::OnFileNew() {
    if (SaveModified()) {
        DoNewDocument();
    }
}

void Application::OnFileOpen() {
    FileDialogRequest request;
    request.save = false;
    request.defaultExtension = DocumentStringField(4).substr(1);
    request.filters = DocumentFilters();
    request.overwritePrompt = false;
    if (const auto path = m_platform.FileDialog(request)) {
        OpenDocumentFile(*path);
    }
}

bool Application::OpenDocumentFile(const std::string& path) {
    return SaveModified() && OpenWithoutAsking(path);
}

bool Application::OpenWithoutAsking(const std::string& path) {
    const std::string full = AbsolutePath(path);
    // A failed open leaves the document, its path, title and modified flag as they were.
    if (!m_document->OnOpenDocument(full)) {
        return false;
    }
    m_sheetFolder = FolderOf(full);
    AddToRecentFileList(full);
    InitialUpdate();
    return true;
}

void Application::OnFileMruFile(int index) {
    const auto& entries = m_recentFiles.Entries();
    if (index < 0 || index >= static_cast<int>(entries.size()) || !SaveModified()) {
        return;
    }
    // An entry whose file no longer opens leaves the list (its message has been shown). A file
    // that opens but does not read keeps its place: a failed read changes nothing.
    const std::string path = entries[index];
    if (!OpenWithoutAsking(path) && m_document->OpenFailedOnFile()) {
        m_recentFiles.Remove(index);
        m_recentFiles.WriteList();
        m_mainWindow->SetRecentFiles(m_recentFiles.Entries());
    }
}

bool Application::OnFileSave() {
    return DoSave(m_document->GetPathName());
}
bool Application::OnFileSaveAs() {
    return DoSave({});
}

bool Application::DoSave(std::string path) {
    if (path.empty()) {
        FileDialogRequest request;
        request.save = true;
        request.defaultExtension = DocumentStringField(4).substr(1);
        // A sheet with a file is proposed where it is; a new one as 無題.qmk where the user last
        // kept a sheet, so that Enter never puts a copy somewhere the user did not mean.
        const std::string& current = m_document->GetPathName();
        if (!current.empty()) {
            request.folder = FolderOf(current);
            request.initialName = NameOf(current);
        } else {
            request.folder = m_sheetFolder.empty()
                                 ? QFile::encodeName(QDir::homePath()).toStdString()
                                 : m_sheetFolder;
            request.initialName =
                QFile::encodeName(FromSjis("無題" + DocumentStringField(4))).toStdString();
        }
        request.filters = DocumentFilters();
        request.overwritePrompt = true;
        const auto chosen = m_platform.FileDialog(request);
        if (!chosen) {
            return false;
        }
        path = AbsolutePath(*chosen);
    }
    if (!m_document->OnSaveDocument(path)) {
        return false;
    }
    m_sheetFolder = FolderOf(path);
    AddToRecentFileList(path);
    m_view->OnDocumentSaved();
    ShowSheetState();
    return true;
}

void Application::AddToRecentFileList(const std::string& path) {
    m_recentFiles.Add(path);
    m_recentFiles.WriteList();
    m_mainWindow->SetRecentFiles(m_recentFiles.Entries());
}
