#include "app/Application.h"

#include <QApplication>
#include <QDialogButtonBox>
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
#include "document/SheetDocument.h"
#include "platform/Platform.h"
#include "platform/qt/QtText.h"
#include "ui/SheetForm.h"

Application::Application(Platform& platform)
    : m_platform(platform), m_recentFiles(platform, RECENT_FILE_COUNT) {}

Application::~Application() {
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
    const CommandLine command = ParseCommandLine(args);
    if (!DoNewDocument()) {
        m_exitCode = 1;
        return false;
    }
    if (!command.file.empty() && !OpenWithoutAsking(command.file)) {
        // A file that cannot be opened ends the program (its message has been shown); one that
        // opened but did not read leaves the new document in place, unless it was to be
        // printed: then there is nothing to print.
        if (command.action == CommandLine::printFile || m_document->OpenFailedOnFile()) {
            m_exitCode = 1;
            return false;
        }
    }
    if (command.action == CommandLine::printFile) {
        m_view->OnFilePrint(false);
        m_exitCode = 0;
        return false;
    }

    m_mainWindow->show();
    m_mainWindow->repaint();
    m_mainWindow->setAcceptDrops(true);
    // The desktop files are checked once the window has been painted: drawing the icons at every
    // size to compare them with the files takes longer than the window takes to appear.
    m_mainWindow->AfterFirstPaint([this] { EnsureUserDesktopEntries(m_platform); });
    return true;
}

void Application::CreateDocTemplate() {
    m_document = std::make_unique<SheetDocument>(m_platform);
    auto frame = std::make_unique<MainWindow>();
    if (!frame->OnCreate()) {
        m_document.reset();
        return;
    }
    m_view = new SheetForm(*m_document, m_platform, frame.get());
    frame->setCentralWidget(m_view);
    QApplication::setWindowIcon(frame->windowIcon());
    m_mainWindow = std::move(frame);
    if (m_onFrameCreated) {
        m_onFrameCreated(m_mainWindow.get());
    }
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
    SheetDocument& doc = *m_document;
    // The view's commands.
    frame.SetCommandHandler(ID_HELP_MANUAL, [&view] { view.OnShowManual(); });
    frame.SetCommandHandler(ID_FILE_PRINT, [&view] { view.OnFilePrint(true); });
    frame.SetCommandHandler(ID_FILE_PRINT_DIRECT, [&view] { view.OnFilePrint(false); });
    frame.SetCommandHandler(ID_FILE_PRINT_PREVIEW, [&view] { view.OnFilePrintPreview(); });
    // The document's.
    frame.SetCommandHandler(ID_FILE_HTML, [&doc] { doc.OnCreateHtmlFile(); });
    frame.SetCommandHandler(ID_VIEW_PREVIEW, [&doc] { doc.OnPreviewInBrowser(); });
    frame.SetCommandHandler(ID_EDIT_COPY_EMBED, [&doc, &frame] {
        if (doc.OnCopyEmbedCode()) {
            frame.statusBar()->showMessage(FromSjis("埋め込み用ｺｰﾄﾞをｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰしました"));
        }
    });
    frame.SetCommandHandler(ID_FILE_SAVE, [this] { OnFileSave(); });
    frame.SetCommandHandler(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // The application's.
    frame.SetCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame.SetCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame.SetCommandHandler(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    frame.SetCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame.SetCommandHandler(ID_APP_EXIT, [this] { OnAppExit(); });
    frame.m_onRecentFile = [this](int index) { OnFileMruFile(index); };
    frame.m_onDropFile = [this](const std::string& path) { OpenDocumentFile(path); };
    frame.m_onQueryClose = [this] { return SaveModified(); };
    frame.m_readLockKeys = [this] { return m_platform.LockKeyState(); };
    RouteEditCommands();
}

void Application::InitialUpdate() {
    m_mainWindow->UpdateFrameTitle(m_document->GetTitle());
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
