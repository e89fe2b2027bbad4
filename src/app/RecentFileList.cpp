#include "app/RecentFileList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

QSettings Settings() {
    return QSettings(QStringLiteral("rv_soft"), QStringLiteral("qmaker"));
}
const QString kGroup = QStringLiteral("Recent File List");
QString Key(int n) {
    return QStringLiteral("File%1").arg(n + 1);
}

}  // namespace

void CRecentFileList::ReadList() {
    QSettings settings = Settings();
    settings.beginGroup(kGroup);
    m_entries.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = settings.value(Key(i)).toString();
        if (!path.isEmpty()) {
            m_entries.push_back(QFile::encodeName(path).toStdString());
        }
    }
}

void CRecentFileList::WriteList() const {
    QSettings settings = Settings();
    settings.beginGroup(kGroup);
    for (int i = 0; i < m_nSize; ++i) {
        if (i < static_cast<int>(m_entries.size())) {
            settings.setValue(Key(i), QFile::decodeName(QByteArray::fromStdString(m_entries[i])));
        } else {
            settings.remove(Key(i));
        }
    }
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < static_cast<int>(m_entries.size())) {
        m_entries.erase(m_entries.begin() + index);
    }
}

void CRecentFileList::Add(const std::string& path) {
    std::erase(m_entries, path);
    m_entries.insert(m_entries.begin(), path);
    if (static_cast<int>(m_entries.size()) > m_nSize) {
        m_entries.resize(m_nSize);
    }
}

QString RecentFileDisplayName(const QString& path, const QString& currentFolder, int maxChars) {
    const QFileInfo file(path);
    const QString name = file.fileName();
    if (QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(currentFolder)) {
        return name;
    }
    if (path.size() <= maxChars) {
        return path;
    }
    QStringList folders = QDir::cleanPath(file.absolutePath()).split(u'/', Qt::SkipEmptyParts);
    while (!folders.isEmpty()) {
        folders.removeFirst();
        QStringList parts{QStringLiteral("/...")};
        parts << folders << name;
        const QString shortened = parts.join(u'/');
        if (shortened.size() <= maxChars) {
            return shortened;
        }
    }
    return name;
}
