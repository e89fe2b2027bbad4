#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "platform/PathText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/X11LockKeys.h"

namespace {

// Qt's filter form is "label (patterns)" with blank-separated patterns. A label that carries
// its own pattern ("html(*.html)") is shown exactly as written; Qt reads it all the same.
QString NameFilter(const FileFilter& filter) {
    const QString pattern = FromSjis(filter.pattern);
    QString label = FromSjis(filter.label).trimmed();
    if (label.endsWith(u'(' + pattern + u')')) {
        return label;
    }
    QString patterns = pattern;
    patterns.replace(u';', u' ');
    return label.isEmpty() ? patterns : label + QStringLiteral(" (") + patterns + u')';
}

// The extension that a plain pattern such as "*.htm" stands for, else the empty text.
QString ExtensionOf(const std::string& pattern) {
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 ||
        pattern.find_first_of("*?[; ", 2) != std::string::npos) {
        return {};
    }
    return FromPath(pattern.substr(2));
}

// A message box whose way out can be taken away: a Yes/No question has no Cancel, so Escape and
// the close box must not answer it (Qt would take them for No).
class QuestionBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    bool m_hasWayOut = true;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!m_hasWayOut && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!m_hasWayOut) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

// How long the browser's opener may take to say whether it started one.
constexpr int kOpenerDeadlineMs = 3000;

}  // namespace

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

Button QtPlatform::MessageBox(const std::string& text, Buttons buttons, Icon icon) {
    // Over the modal window the message is about (the item editor, the print preview), else
    // over the main window.
    QWidget* modal = QApplication::activeModalWidget();
    QuestionBox box(modal != nullptr ? modal : m_mainWindow.data());
    box.setWindowTitle(QStringLiteral("qmaker"));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromSjis(text));
    box.setIcon(static_cast<QMessageBox::Icon>(icon));
    box.setStandardButtons(QMessageBox::StandardButtons::fromInt(static_cast<int>(buttons.mask)));
    if (buttons.Has(Button::Yes)) {
        box.setDefaultButton(QMessageBox::Yes);
    }
    // A question without Cancel has no way out but its answers.
    box.m_hasWayOut = buttons.WayOut() != Button::No;
    box.exec();
    const auto pressed = static_cast<Button>(box.standardButton(box.clickedButton()));
    if (pressed != Button::None) {
        return pressed;
    }
    // Closed without a button: the box's way out.
    return buttons.WayOut();
}

std::optional<std::string> QtPlatform::FileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(m_mainWindow);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    QStringList nameFilters;
    for (const FileFilter& filter : request.filters) {
        nameFilters << NameFilter(filter);
    }
    dialog.setNameFilters(nameFilters);
    const QString defaultSuffix = FromPath(request.defaultExtension);
    dialog.setDefaultSuffix(defaultSuffix);
    // A typed name without extension gets the one of the chosen file type when that names a
    // single extension, else the request's default.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        const auto index = nameFilters.indexOf(chosen);
        const QString extension =
            index < 0 ? QString() : ExtensionOf(request.filters[index].pattern);
        dialog.setDefaultSuffix(extension.isEmpty() ? defaultSuffix : extension);
    });
    if (!request.folder.empty()) {
        dialog.setDirectory(FromPath(request.folder));
    } else if (const auto recalled = m_recalledFolders.find(request.recallKey);
               !request.recallKey.empty() && recalled != m_recalledFolders.end()) {
        dialog.setDirectory(recalled->second);
    }
    // An initial name with wildcards only narrows the listing, which the file type does here.
    if (!request.initialName.empty() &&
        request.initialName.find_first_of("*?") == std::string::npos) {
        dialog.selectFile(FromPath(request.initialName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().first();
    if (!request.recallKey.empty()) {
        m_recalledFolders[request.recallKey] = QFileInfo(chosen).absolutePath();
    }
    return ToPath(chosen);
}

bool QtPlatform::OpenWithDefaultProgram(const std::string& path) {
    const std::optional<std::string> opener = FindProgram("xdg-open");
    if (!opener) {
        return false;
    }
    // Parented to the application, so that it outlives this call; an opener still running when
    // the deadline passes is let go below, so that it outlives the program too.
    auto* process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) {
                             process->deleteLater();
                         }
                     });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The outcome is taken from the signal: the process deletes itself once it has finished.
    QEventLoop wait;
    std::optional<bool> opened;
    QObject::connect(process, &QProcess::finished, &wait,
                     [&](int code, QProcess::ExitStatus status) {
                         opened = status == QProcess::NormalExit && code == 0;
                         wait.quit();
                     });
    process->start(FromPath(*opener), {FromPath(path)});
    if (!process->waitForStarted()) {
        return false;
    }
    // The window keeps drawing while the opener decides (up to the deadline when it runs the
    // browser itself); what the user types meanwhile waits, so no command starts inside this one.
    QTimer::singleShot(kOpenerDeadlineMs, &wait, &QEventLoop::quit);
    if (!opened) {
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (opened) {
        return *opened;
    }
    // An opener that runs the browser itself is still running: leave it to outlive the program,
    // as closing qmaker must not close the page it opened.
    const bool running = process->state() == QProcess::Running;
    if (running) {
        process->setParent(nullptr);
    }
    return running;
}

std::optional<std::string> QtPlatform::TempFolder() {
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return WithSlash(ToPath(folder));
}

std::optional<std::string> QtPlatform::RuntimeFolder() {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return std::nullopt;
    }
    return WithSlash(ToPath(folder));
}

std::string QtPlatform::ExecutableFolder() {
    return WithSlash(ToPath(QCoreApplication::applicationDirPath()));
}

bool QtPlatform::CopyToClipboard(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(FromSjis(text));
    return true;
}

namespace {

QString SettingKey(const std::string& section, const std::string& entry) {
    return FromPath(section) + u'/' + FromPath(entry);
}

}  // namespace

QSettings& QtPlatform::Store() {
    // One store for the run: the file is read once, and the four entries of the recent-file list
    // go to disk in one write when the event loop is next idle, not in a write each.
    if (!m_settings) {
        m_settings =
            std::make_unique<QSettings>(QStringLiteral("rv_soft"), QStringLiteral("qmaker"));
    }
    return *m_settings;
}

std::optional<std::string> QtPlatform::GetProfileString(const std::string& section,
                                                        const std::string& entry) {
    const QVariant value = Store().value(SettingKey(section, entry));
    if (!value.isValid()) {
        return std::nullopt;
    }
    return ToPath(value.toString());
}

void QtPlatform::WriteProfileString(const std::string& section, const std::string& entry,
                                    const std::optional<std::string>& value) {
    QSettings& settings = Store();
    if (value) {
        settings.setValue(SettingKey(section, entry), FromPath(*value));
    } else {
        settings.remove(SettingKey(section, entry));
    }
}

std::optional<std::string> QtPlatform::UserDataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return WithSlash(ToPath(folder));
}

void QtPlatform::StartProgram(const std::string& program, const std::vector<std::string>& args) {
    const std::optional<std::string> found = FindProgram(program);
    if (!found) {
        return;
    }
    QStringList arguments;
    for (const std::string& arg : args) {
        arguments << FromPath(arg);
    }
    QProcess::startDetached(FromPath(*found), arguments);
}

std::optional<std::string> QtPlatform::FindProgram(const std::string& program) {
    const QString found = QStandardPaths::findExecutable(FromPath(program));
    if (found.isEmpty()) {
        return std::nullopt;
    }
    return ToPath(found);
}

std::vector<std::string> QtPlatform::SystemDataFolders() {
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    std::vector<std::string> folders;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (folder != user) {
            folders.push_back(WithSlash(ToPath(folder)));
        }
    }
    return folders;
}

int QtPlatform::RunModal(QDialog& window) {
    return window.exec();
}

QAction* QtPlatform::RunMenu(QMenu& menu, const QPoint& globalPos) {
    return menu.exec(globalPos);
}

QPrinter* QtPlatform::Printer() {
    // Made on first use: asking the print system for its printers takes time at start-up.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>();
    }
    return m_printer.get();
}

void QtPlatform::Beep() {
    QApplication::beep();
}

std::optional<LockKeys> QtPlatform::LockKeyState() {
    return X11LockKeys();
}

bool QtPlatform::CopyToClipboardWithData(const std::string& text, const std::string& format,
                                         const std::string& data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    auto* mime = new QMimeData;
    mime->setText(FromSjis(text));
    mime->setData(QString::fromStdString(format), QByteArray::fromStdString(data));
    clipboard->setMimeData(mime);
    return true;
}

std::optional<std::string> QtPlatform::ClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard == nullptr ? nullptr : clipboard->mimeData();
    if (mime == nullptr || !mime->hasText()) {
        return std::nullopt;
    }
    return mime->text().toStdString();
}

std::optional<std::string> QtPlatform::ClipboardData(const std::string& format) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard == nullptr ? nullptr : clipboard->mimeData();
    const QString type = QString::fromStdString(format);
    if (mime == nullptr || !mime->hasFormat(type)) {
        return std::nullopt;
    }
    return mime->data(type).toStdString();
}
