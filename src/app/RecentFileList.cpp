/*
 * Keeps the recent paths as a vector, newest first and at most m_size long. ReadList fills it from
 * the settings slots File1..FileN, Add and Remove change it, and WriteList writes every slot back.
 * RecentFileDisplayName shortens a path for the menu.
 */
#include "app/RecentFileList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/Platform.h"

namespace {

const char kSection[] = "Recent File List";
std::string Entry(int n) {
    return "File" + std::to_string(n + 1);
}

}  // namespace

void RecentFileList::ReadList() {
    m_entries.clear();
    for (int i = 0; i < m_size; ++i) {
        const auto path = m_settings.GetProfileString(kSection, Entry(i));
        // Empty or missing slots are skipped, so gaps close up: File1=a, File2 empty and File3=b
        // read as {a, b}.
        if (path && !path->empty()) {
            m_entries.push_back(*path);
        }
    }
}

void RecentFileList::WriteList() const {
    for (int i = 0; i < m_size; ++i) {
        m_settings.WriteProfileString(
            kSection, Entry(i),
            i < static_cast<int>(m_entries.size()) ? std::optional(m_entries[i]) : std::nullopt);
    }
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < static_cast<int>(m_entries.size())) {
        m_entries.erase(m_entries.begin() + index);
    }
}

void RecentFileList::Add(const std::string& path) {
    std::erase(m_entries, path);
    m_entries.insert(m_entries.begin(), path);
    // With size 4, adding e to {a, b, c, d} gives {e, a, b, c, d}, which is cut to {e, a, b, c}.
    if (static_cast<int>(m_entries.size()) > m_size) {
        m_entries.resize(m_size);
    }
}

QString RecentFileDisplayName(const QString& path, const QString& currentFolder, int maxChars) {
    const QFileInfo file(path);
    QString name = file.fileName();
    if (QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(currentFolder)) {
        return name;
    }
    if (path.size() <= maxChars) {
        return path;
    }
    QStringList folders = QDir::cleanPath(file.absolutePath()).split(u'/', Qt::SkipEmptyParts);
    while (!folders.isEmpty()) {
        // Folders are dropped from the root down. At maxChars 30,
        // "/home/user/documents/shop/x.qmk" (31 characters) becomes
        // "/.../user/documents/shop/x.qmk" (30).
        folders.removeFirst();
        QStringList parts{QStringLiteral("/...")};
        parts << folders << name;
        QString shortened = parts.join(u'/');
        if (shortened.size() <= maxChars) {
            return shortened;
        }
    }
    return name;
}
