#include "platform/qt/QtPlatform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include "platform/qt/QtText.h"

namespace {

// Paths are the file system's own bytes, not Shift_JIS text.
QString FromPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string WithSlash(const QString& folder) {
    return ToPath(folder.endsWith(u'/') ? folder : folder + u'/');
}

// Qt's filter form is "label (patterns)" with blank-separated patterns. The program's labels
// often carry their pattern already ("html(*.html)"); it is then not repeated.
QString NameFilter(const FileFilter& filter) {
    const QString pattern = FromSjis(filter.pattern);
    QString label = FromSjis(filter.label);
    const QString shown = u'(' + pattern + u')';
    if (label.endsWith(shown)) {
        label.chop(shown.size());
    }
    label = label.trimmed();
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

}  // namespace

int QtPlatform::MessageBox(const std::string& text, unsigned type) {
    const unsigned buttons = type & 0x0F;
    QMessageBox box(m_mainWindow);
    box.setWindowTitle(QStringLiteral("qmaker"));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromSjis(text));
    if ((type & 0xF0) == MB_ICONEXCLAMATION) {
        box.setIcon(QMessageBox::Warning);
    }
    switch (buttons) {
        case MB_YESNO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MB_YESNOCANCEL:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Cancel:
            return IDCANCEL;
        default:
            // Closed without a button: the box's way out.
            return buttons == MB_YESNOCANCEL ? IDCANCEL : buttons == MB_YESNO ? IDNO : IDOK;
    }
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
    // An initial name with wildcards only narrows the listing, which the file type does here.
    if (!request.initialName.empty() &&
        request.initialName.find_first_of("*?") == std::string::npos) {
        dialog.selectFile(FromPath(request.initialName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ToPath(dialog.selectedFiles().first());
}

void QtPlatform::OpenWithDefaultProgram(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(FromPath(path)));
}

std::optional<std::string> QtPlatform::TempFolder() {
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return WithSlash(folder);
}

std::optional<std::string> QtPlatform::RuntimeFolder() {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return std::nullopt;
    }
    return WithSlash(folder);
}

std::string QtPlatform::ExecutableFolder() {
    return WithSlash(QCoreApplication::applicationDirPath());
}

bool QtPlatform::CopyToClipboard(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(FromSjis(text));
    return true;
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
