/*
 * Installs the program's desktop integration for the user by copying the embedded desktop entry,
 * mime package and icons from the resource root into the user's data folder.
 * EnsureUserDesktopEntries drives it: it stops early when a settings stamp matches this executable
 * and the entry still exists, or when system folders already serve this very executable. Otherwise
 * WriteDesktopFiles walks the resource tree, fills the entry's Exec placeholder through
 * DesktopEntryText, writes only files that changed and asks the platform to refresh the desktop
 * caches. The stamp in the settings is the only state kept between runs.
 */
#include "app/DesktopIntegration.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/ResourceImages.h"
#include "platform/AtomicFile.h"
#include "platform/Platform.h"
#include "platform/qt/QtText.h"

namespace {

// Quotes a path for the Exec key when it holds characters the key treats specially.
std::string QuoteExec(const std::string& exec) {
    // A path without any of these characters goes in bare, e.g. /opt/qmaker/bin/qmaker stays as it
    // is.
    if (exec.find_first_of(" \t\"'\\><~|&;$*?#()`") == std::string::npos) {
        return exec;
    }
    // E.g. /opt/my app/q becomes "/opt/my app/q" with its quotes, and a\b has its one backslash
    // written as four.
    std::string quoted = "\"";
    for (char c : exec) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            // Escaped once for the quoting and once more for the string value.
            quoted += c == '\\' ? "\\\\\\\\" : std::string("\\\\") + c;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Writes path when its content differs; true when it wrote.
bool WriteIfDifferent(const QString& path, const QByteArray& content) {
    QFile current(path);
    // A file that cannot be read counts as different, so it is written.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content) {
        return false;
    }
    // Replaced whole, as the program's other files; the desktop's formats end lines in LF,
    // which the content already does.
    const std::string target = ToPath(path);
    std::error_code error;
    // The error is ignored: a missing folder makes the atomic write fail and return false instead.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    return WriteFileAtomically(target, std::string_view(content.constData(), content.size()));
}

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    // An unreadable resource yields empty content, which is still written when the target differs.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr QLatin1StringView kEntryPath("applications/qmaker.desktop");

// The settings entry that remembers the last check: what it was made for.
constexpr char kCheckSection[] = "Desktop";
constexpr char kCheckEntry[] = "Checked";

// Any change of version, executable path, modification time, size or data folder changes the stamp
// and forces a full check.
std::string CheckStamp(const QString& executable, const QString& dataHome) {
    const QFileInfo file(executable);
    return std::string(QMAKER_VERSION) + '|' + ToPath(executable) + '|' +
           std::to_string(file.lastModified().toMSecsSinceEpoch()) + '|' +
           std::to_string(file.size()) + '|' + ToPath(dataHome);
}

}  // namespace

std::string DesktopEntryText(const std::string& exec) {
    QByteArray entry = ReadResource(QLatin1StringView(kDesktopDataRoot) + u'/' + kEntryPath);
    return entry.replace("@QMAKER_EXEC@", QByteArray::fromStdString(QuoteExec(exec))).toStdString();
}

bool WriteDesktopFiles(const QString& dataHome, const std::string& exec, Desktop* cacheRefresher) {
    const QString base = dataHome + u'/';
    const QString root = QLatin1StringView(kDesktopDataRoot) + u'/';
    bool wroteEntry = false;
    bool wroteMime = false;
    bool wroteIcon = false;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // The path below the resource root, e.g. mime/packages/qmaker.xml, is also the path below
        // dataHome.
        const QString relative = files.next().mid(root.size());
        if (relative == kEntryPath) {
            wroteEntry = WriteIfDifferent(base + relative,
                                          QByteArray::fromStdString(DesktopEntryText(exec)));
        } else {
            // Every non-entry file outside mime/ is counted as an icon; only these two flags
            // choose which cache refresh runs.
            const bool wrote = WriteIfDifferent(base + relative, ReadResource(files.filePath()));
            (relative.startsWith(QStringLiteral("mime/")) ? wroteMime : wroteIcon) |= wrote;
        }
    }
    // Without a refresher the files are written but no cache tool is started.
    if (cacheRefresher != nullptr) {
        if (wroteMime) {
            cacheRefresher->StartProgram("update-mime-database",
                                         {ToPath(base + QStringLiteral("mime"))});
        }
        if (wroteEntry) {
            cacheRefresher->StartProgram("update-desktop-database",
                                         {ToPath(base + QStringLiteral("applications"))});
        }
    }
    return wroteEntry || wroteMime || wroteIcon;
}

bool SystemDesktopFilesServe(const QStringList& systemDataDirs, const QString& commandOnPath,
                             const QString& executable) {
    const auto has = [&](const QString& file) {
        return std::any_of(systemDataDirs.begin(), systemDataDirs.end(), [&](const QString& dir) {
            return QFileInfo::exists(dir + u'/' + file);
        });
    };
    if (!has(kEntryPath) || !has(QStringLiteral("mime/packages/qmaker.xml")) ||
        commandOnPath.isEmpty()) {
        return false;
    }
    const QString launched = QFileInfo(commandOnPath).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so a vanished command never matches.
    return !launched.isEmpty() && launched == QFileInfo(executable).canonicalFilePath();
}

void EnsureUserDesktopEntries(Platform& platform) {
    const std::optional<std::string> userData = platform.UserDataFolder();
    if (!userData) {
        return;
    }
    QString dataHome = FromPath(*userData);
    // A trailing slash is dropped so the stamp and the removeAll comparison below see the same
    // form.
    if (dataHome.endsWith(u'/')) {
        dataHome.chop(1);
    }
    const QString executable = QCoreApplication::applicationFilePath();
    // Reading every file back to compare it with the program's copy is the slow part; skip all
    // of it while the same program checked the same folder before and its entry is still there.
    const std::string stamp = CheckStamp(executable, dataHome);
    const bool sameAsBefore = platform.GetProfileString(kCheckSection, kCheckEntry) == stamp;
    // Both must hold: a matching stamp with a deleted entry still leads to the full check.
    if (sameAsBefore && QFileInfo::exists(dataHome + u'/' + kEntryPath)) {
        return;
    }
    QStringList systemDirs;
    for (const std::string& folder : platform.SystemDataFolders()) {
        systemDirs << QDir::cleanPath(FromPath(folder));
    }
    // The user's own folder is removed so that entries written there earlier never count as the
    // system's.
    systemDirs.removeAll(dataHome);
    if (SystemDesktopFilesServe(systemDirs, FromPath(platform.FindProgram("qmaker").value_or("")),
                                executable)) {
        return;
    }
    WriteDesktopFiles(dataHome, ToPath(executable), &platform);
    // The settings are written only when the stamp changed, sparing a settings write when only the
    // entry was missing.
    if (!sameAsBefore) {
        platform.WriteProfileString(kCheckSection, kCheckEntry, stamp);
    }
}
