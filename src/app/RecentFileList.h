#pragma once

#include <QString>

#include <string>
#include <vector>

class Settings;

// The recent-file list of the File menu, most recent first, kept in the per-user settings
// (section "Recent File List", entries File1..FileN). Paths are full paths in file system bytes.
class RecentFileList {
  public:
    RecentFileList(Settings& settings, int size) : m_settings(settings), m_size(size) {}

    void ReadList();
    void WriteList() const;
    // Puts path first, removing an older entry of the same file and the oldest beyond the size.
    void Add(const std::string& path);
    // Takes entry index out of the list (a file that no longer opens).
    void Remove(int index);
    const std::vector<std::string>& Entries() const { return m_entries; }

  private:
    Settings& m_settings;
    int m_size;
    std::vector<std::string> m_entries;
};

// How the File menu names a recent file: the file name when the file lies in currentFolder, else
// the path with the folders after the root taken out as "..." until it has at most maxChars
// characters ("/.../shop/x.qmk"), and the file name alone when even that is longer.
QString RecentFileDisplayName(const QString& path, const QString& currentFolder, int maxChars = 30);
