#include "app/DesktopIntegration.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <string>

#include "app/ResourceImages.h"
#include "app/Resources.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtText.h"

namespace {

std::string Utf8(const std::string& cp932) {
    return textcodec::ToUtf8(cp932);
}

// Quotes a path for the Exec key when it holds characters the key treats specially.
std::string QuoteExec(const std::string& exec) {
    if (exec.find_first_of(" \t\"'\\><~|&;$*?#()`") == std::string::npos) {
        return exec;
    }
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

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes path when its content differs; true when it wrote.
bool WriteIfDifferent(const QString& path, const QByteArray& content) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content) {
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The settings entry that remembers the last check: what it was made for.
constexpr char kCheckSection[] = "Desktop";
constexpr char kCheckEntry[] = "Checked";

std::string CheckStamp(const QString& executable, const QString& dataHome) {
    const QFileInfo file(executable);
    return std::string(QMAKER_VERSION) + '|' + ToPath(executable) + '|' +
           std::to_string(file.lastModified().toMSecsSinceEpoch()) + '|' +
           std::to_string(file.size()) + '|' + ToPath(dataHome);
}

}  // namespace

std::string DesktopEntryText(const std::string& exec) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=qmaker\n"
           "Name[ja]=" +
           Utf8(DocumentStringField(0)) +
           "\n"
           "GenericName=Estimate page maker\n"
           "Comment=Edits estimate sheets (.qmk) and writes their HTML estimate page\n"
           "Exec=" +
           QuoteExec(exec) +
           " %f\n"
           "Icon=qmaker\n"
           "Terminal=false\n"
           "MimeType=" +
           kMimeType +
           ";\n"
           "Categories=Office;\n"
           "Keywords=estimate;quote;price;web page;HTML;\n"
           "Keywords[ja]=" +
           Utf8("見積り;見積もり;価格;料金表;ホームページ;") + "\n";
}

std::string MimeInfoText() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kMimeType) +
           "\">\n"
           "    <comment>" +
           DocumentStringField(6) +
           "</comment>\n"
           "    <glob pattern=\"*" +
           DocumentStringField(4) +
           "\"/>\n"
           "    <icon name=\"application-x-quolet.kun\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

bool WriteDesktopFiles(const QString& dataHome, const std::string& exec, Platform* cacheRefresher) {
    const QString base = dataHome + u'/';
    const bool wroteEntry = WriteIfDifferent(base + QStringLiteral("applications/qmaker.desktop"),
                                             QByteArray::fromStdString(DesktopEntryText(exec)));
    const bool wroteMime = WriteIfDifferent(base + QStringLiteral("mime/packages/qmaker.xml"),
                                            QByteArray::fromStdString(MimeInfoText()));
    bool wroteIcon = false;
    for (int size : kIconSizes) {
        const QString folder = base + QStringLiteral("icons/hicolor/%1x%1/").arg(size);
        wroteIcon |= WriteIfDifferent(folder + QStringLiteral("apps/qmaker.png"),
                                      Png(ApplicationIconImage(size)));
        wroteIcon |=
            WriteIfDifferent(folder + QStringLiteral("mimetypes/application-x-quolet.kun.png"),
                             Png(DocumentIconImage(size)));
    }
    const QString scalable = base + QStringLiteral("icons/hicolor/scalable/");
    wroteIcon |= WriteIfDifferent(scalable + QStringLiteral("apps/qmaker.svg"),
                                  QByteArray::fromStdString(ApplicationIconSvg()));
    wroteIcon |=
        WriteIfDifferent(scalable + QStringLiteral("mimetypes/application-x-quolet.kun.svg"),
                         QByteArray::fromStdString(DocumentIconSvg()));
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
    if (!has(QStringLiteral("applications/qmaker.desktop")) ||
        !has(QStringLiteral("mime/packages/qmaker.xml")) || commandOnPath.isEmpty()) {
        return false;
    }
    const QString launched = QFileInfo(commandOnPath).canonicalFilePath();
    return !launched.isEmpty() && launched == QFileInfo(executable).canonicalFilePath();
}

void EnsureUserDesktopEntries(Platform& platform) {
    const std::optional<std::string> userData = platform.UserDataFolder();
    if (!userData) {
        return;
    }
    QString dataHome = FromPath(*userData);
    if (dataHome.endsWith(u'/')) {
        dataHome.chop(1);
    }
    const QString executable = QCoreApplication::applicationFilePath();
    // Drawing every icon to compare it with its file is the slow part; skip all of it while the
    // same program checked the same folder before and its entry is still there.
    const std::string stamp = CheckStamp(executable, dataHome);
    const bool sameAsBefore = platform.GetProfileString(kCheckSection, kCheckEntry) == stamp;
    if (sameAsBefore &&
        QFileInfo::exists(dataHome + QStringLiteral("/applications/qmaker.desktop"))) {
        return;
    }
    QStringList systemDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    systemDirs.removeAll(dataHome);
    if (SystemDesktopFilesServe(
            systemDirs, QStandardPaths::findExecutable(QStringLiteral("qmaker")), executable)) {
        return;
    }
    WriteDesktopFiles(dataHome, ToPath(executable), &platform);
    if (!sameAsBefore) {
        platform.WriteProfileString(kCheckSection, kCheckEntry, stamp);
    }
}
