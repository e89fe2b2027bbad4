#include "app/Application.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include "app/AboutDialog.h"
#include "app/DesktopIntegration.h"
#include "app/MainWindow.h"
#include "app/Resources.h"
#include "app/cli/CommandLine.h"
#include "platform/PathText.h"
#include "platform/Platform.h"
#include "platform/qt/DialogCodes.h"
#include "platform/qt/QtText.h"
#include "ui/Document.h"
#include "ui/SheetForm.h"

namespace {

const char* MenuText(int command) {
    for (const MenuPopup& popup : MainMenu()) {
        for (const MenuItem& item : popup.items) {
            if (item.command == command) {
                return item.text;
            }
        }
    }
    return "";
}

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

Application::Application(Platform& platform)
    : m_platform(platform), m_recentFiles(platform, RECENT_FILE_COUNT) {}

Application::~Application() {
    // A window closed before its first paint still leaves the start's file in the list.
    ReleaseRecentFileList();
    // The frame and its view go before the document they show.
    m_mainWindow.reset();
    m_document.reset();
}

bool Application::InitInstance(const std::vector<std::string>& args) {
    m_recentFiles.ReadList();
    CreateDocTemplate();
    if (!m_mainWindow) {
        m_exitCode = 1;
        return false;
    }
    // The start's own change of the recent-file list waits for the first paint (or the end);
    // later ones are written at once.
    m_holdRecentWrite = true;
    const bool shown = StartWindow(ParseCommandLine(args));
    m_holdRecentWrite = false;
    return shown;
}

bool Application::StartWindow(const CommandLine& command) {
    // The form is filled once, with the file's sheet when it reads, else with a new sheet (no
    // file, or one that opened but did not read), so that the first picture does not wait for a
    // form filled twice.
    SheetLoad::Status status = SheetLoad::Status::unreadable;
    if (!command.file.empty()) {
        // A file that cannot be opened ends the program (its message has been shown); one that
        // did not read ends it too when it was to be printed: then there is nothing to print.
        status = OpenWithoutAsking(command.file);
        if (status == SheetLoad::Status::cannotOpen ||
            (status != SheetLoad::Status::loaded && command.action == CommandLine::printFile)) {
            m_exitCode = 1;
            return false;
        }
    }
    if (status != SheetLoad::Status::loaded) {
        DoNewDocument();
    }
    if (command.action == CommandLine::printFile) {
        // No window to wait for: the list is written before the print, as any open writes it.
        ReleaseRecentFileList();
        m_exitCode = m_view->OnFilePrint(false) ? 0 : 1;
        return false;
    }

    m_mainWindow->show();
    m_mainWindow->repaint();
    m_mainWindow->setAcceptDrops(true);
    // The desktop files are checked once the window has been painted: reading every file back to
    // compare it with the program's copy takes longer than the window takes to appear.
    m_mainWindow->AfterFirstPaint([this] {
        ReleaseRecentFileList();
        EnsureUserDesktopEntries(m_platform);
    });
    return true;
}

void Application::CreateDocTemplate() {
    m_document = std::make_unique<Document>();
    auto frame = std::make_unique<MainWindow>();
    if (!frame->OnCreate()) {
        m_document.reset();
        return;
    }
    m_view = new SheetForm(*m_document, m_platform, frame.get());
    frame->setCentralWidget(m_view);
    m_mainWindow = std::move(frame);
    emit frameCreated(m_mainWindow.get());
    RouteCommands();
    m_mainWindow->SetRecentFiles(m_recentFiles.Entries());

    // A first size like the desktop's default window: the whole form where the screen allows it.
    // The size is the frame's inside; leave room for the window manager's title bar and border
    // so that on a low screen the bottom edge stays on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QStyle* style = m_mainWindow->style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight);
        m_mainWindow->resize(screen->availableSize() - QSize(2 * border, titleBar + 2 * border));
    }
    m_view->setFocusPolicy(Qt::NoFocus);
}

void Application::RouteCommands() {
    MainWindow& frame = *m_mainWindow;
    SheetForm& view = *m_view;
    // The view's commands.
    frame.SetCommandHandler(ID_HELP_MANUAL, [&view] { view.OnShowManual(); });
    frame.SetCommandHandler(ID_FILE_PRINT, [&view] { view.OnFilePrint(true); });
    frame.SetCommandHandler(ID_FILE_PRINT_DIRECT, [&view] { view.OnFilePrint(false); });
    frame.SetCommandHandler(ID_FILE_PRINT_PREVIEW, [&view] { view.OnFilePrintPreview(); });
    // The pages', of the sheet as it is now.
    frame.SetCommandHandler(
        ID_FILE_HTML, [this] { ExportPage(m_document->Data(), m_platform, m_document->Path()); });
    frame.SetCommandHandler(ID_VIEW_PREVIEW,
                            [this] { m_preview.Show(m_document->Data(), m_platform); });
    frame.SetCommandHandler(ID_EDIT_COPY_EMBED, [this, &frame] {
        if (CopyEmbedCode(m_document->Data(), m_platform)) {
            frame.statusBar()->showMessage(FromSjis(kEmbedCodeCopied));
        }
    });
    frame.SetCommandHandler(ID_FILE_ISSUER, [this] { m_view->EditIssuer(); });
    frame.SetCommandHandler(ID_FILE_SAVE, [this] { OnFileSave(); });
    frame.SetCommandHandler(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // The application's.
    frame.SetCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame.SetCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame.SetCommandHandler(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    frame.SetCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame.SetCommandHandler(ID_APP_EXIT, [this] { OnAppExit(); });
    connect(&frame, &MainWindow::recentFileChosen, this, &Application::OnFileMruFile);
    // Anything lying on the desktop may be dropped: what does not read is named in the message.
    connect(&frame, &MainWindow::fileDropped, this, [this](const std::string& path) {
        if (SaveModified()) {
            OpenWithoutAsking(path, true);
        }
    });
    frame.SetCloseGuard(this);
    connect(&frame, &MainWindow::lockKeysMayHaveChanged, this,
            [this, &frame] { frame.ShowLockKeys(m_platform.LockKeyState()); });
    RouteEditCommands();
}

void Application::InitialUpdate() {
    m_view->OnInitialUpdate();
}

void Application::OnFilePrintSetup() {
    QPrinter* printer = m_platform.Printer();
    if (printer == nullptr) {
        return;
    }
    // The print dialog without the print: the printer and its options (the page setup is one
    // of them) are chosen here and kept on the run's printer for the next print.
    QPrintDialog dialog(printer, m_mainWindow.get());
    dialog.setObjectName(QStringLiteral("printSetup"));
    dialog.setWindowTitle(FromSjis("ﾌﾟﾘﾝﾀの設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
            ok->setText(QStringLiteral("OK"));
        }
    }
    m_platform.RunModal(dialog);
}

void Application::OnAppAbout() {
    AboutDialog about(m_mainWindow.get());
    m_platform.RunModal(about);
}

void Application::OnAppExit() {
    m_mainWindow->close();
}

// The 編集 menu's commands on the sheet: undo and redo, and cut, copy and paste.

void Application::RouteEditCommands() {
    MainWindow& frame = *m_mainWindow;
    SheetForm& view = *m_view;
    Document& doc = *m_document;
    frame.SetCommandHandler(ID_EDIT_UNDO, [&doc] { doc.Undo(); });
    frame.SetCommandHandler(ID_EDIT_REDO, [&doc] { doc.Redo(); });
    frame.SetCommandHandler(ID_EDIT_CUT, [&view] { view.OnEditCut(); });
    frame.SetCommandHandler(ID_EDIT_COPY, [&view] { view.OnEditCopy(); });
    frame.SetCommandHandler(ID_EDIT_PASTE, [&view] { view.OnEditPaste(); });
    frame.SetCommandHandler(ID_EDIT_ORDER_RULES, [&view] { view.EditOrderRules(); });
    // The caption and the undo and redo commands follow the document.
    QObject::connect(&doc, &Document::modificationChanged, m_mainWindow.get(),
                     [this] { ShowSheetState(); });
    QObject::connect(&doc, &Document::pathChanged, m_mainWindow.get(),
                     [this] { ShowSheetState(); });
    QObject::connect(&doc, &Document::historyChanged, m_mainWindow.get(),
                     [this] { ShowSheetState(); });
    ShowSheetState();
}

void Application::ShowSheetState() {
    const Document& doc = *m_document;
    m_mainWindow->UpdateFrameTitle(doc.Title(), doc.IsModified());
    for (const auto& [command, label, can] :
         {std::tuple{int{ID_EDIT_UNDO}, doc.UndoLabel(), doc.CanUndo()},
          std::tuple{int{ID_EDIT_REDO}, doc.RedoLabel(), doc.CanRedo()}}) {
        if (QAction* action = m_mainWindow->Action(command)) {
            action->setText(FromSjis(MenuTextNamingAction(MenuText(command), label)));
            action->setEnabled(can);
        }
    }
}

// The file commands: New, Open, Save, Save As, the recent files and the question before a
// modified document is discarded.

std::string Application::TitleForMessage() const {
    const std::string title = m_document->Title();
    return title.empty() ? std::string(kUntitled) : PathForMessage(title);
}

bool Application::SaveModified() {
    if (!m_document->IsModified()) {
        return true;
    }
    const QMessageBox::StandardButton answer =
        Ask(m_platform, TitleForMessage() + " への変更を保存しますか?",
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) {
        return false;
    }
    return answer == QMessageBox::No || OnFileSave();
}

void Application::DoNewDocument() {
    m_document->New();
    InitialUpdate();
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
    return SaveModified() && OpenWithoutAsking(path) == SheetLoad::Status::loaded;
}

SheetLoad::Status Application::OpenWithoutAsking(const std::string& path, bool nameTheFile) {
    const std::string full = AbsolutePath(path);
    // A failed open leaves the document, its path, title and modified flag as they were.
    const SheetLoad load = m_document->Open(full);
    if (load.status != SheetLoad::Status::loaded) {
        Ask(m_platform, nameTheFile ? MessageNamingFile(load, full) : load.message,
            QMessageBox::Ok);
        return load.status;
    }
    m_sheetFolder = FolderOf(full);
    AddToRecentFileList(full);
    InitialUpdate();
    return load.status;
}

void Application::OnFileMruFile(int index) {
    const auto& entries = m_recentFiles.Entries();
    if (index < 0 || index >= static_cast<int>(entries.size()) || !SaveModified()) {
        return;
    }
    // An entry whose file no longer opens leaves the list (its message has been shown). A file
    // that opens but does not read keeps its place: a failed read changes nothing.
    const std::string path = entries[index];
    if (OpenWithoutAsking(path) == SheetLoad::Status::cannotOpen) {
        m_recentFiles.Remove(index);
        SaveRecentFileList();
        m_mainWindow->SetRecentFiles(m_recentFiles.Entries());
    }
}

bool Application::OnFileSave() {
    return DoSave(m_document->Path());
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
        const std::string& current = m_document->Path();
        if (!current.empty()) {
            request.folder = FolderOf(current);
            request.initialName = NameOf(current);
        } else {
            request.folder = m_sheetFolder.empty() ? ToPath(QDir::homePath()) : m_sheetFolder;
            request.initialName = ToPath(FromSjis("無題" + DocumentStringField(4)));
        }
        request.filters = DocumentFilters();
        request.overwritePrompt = true;
        const auto chosen = m_platform.FileDialog(request);
        if (!chosen) {
            return false;
        }
        path = AbsolutePath(*chosen);
    }
    if (const std::string message = m_document->Save(path); !message.empty()) {
        Ask(m_platform, message, QMessageBox::Ok);
        return false;
    }
    m_sheetFolder = FolderOf(path);
    AddToRecentFileList(path);
    return true;
}

void Application::AddToRecentFileList(const std::string& path) {
    m_recentFiles.Add(path);
    SaveRecentFileList();
    m_mainWindow->SetRecentFiles(m_recentFiles.Entries());
}

void Application::SaveRecentFileList() {
    if (m_holdRecentWrite) {
        m_recentWriteHeld = true;
    } else {
        m_recentWriteHeld = false;
        m_recentFiles.WriteList();
    }
}

void Application::ReleaseRecentFileList() {
    if (m_recentWriteHeld) {
        m_recentWriteHeld = false;
        m_recentFiles.WriteList();
    }
}
