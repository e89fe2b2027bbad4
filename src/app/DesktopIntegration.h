#pragma once

#include <QString>
#include <QStringList>

#include <string>

class Desktop;
class Platform;

// The Linux form of the shell's file-type registration: a desktop entry for qmaker, a
// shared-mime-info type for *.qmk files and the icons of both, as embedded from data/. Text is
// UTF-8 (the files are the desktop's, not ours).

inline constexpr char kMimeType[] = "application/x-quolet.kun";

// The desktop entry running exec, quoted as the Exec key needs it.
std::string DesktopEntryText(const std::string& exec);

// Writes every file of the desktop integration below dataHome (the XDG data directory, e.g.
// ~/.local/share): applications/, mime/packages/ and icons/hicolor/. Only files whose content
// differs are written. With a platform and when something was written, the desktop's caches are
// refreshed through it with update-mime-database / update-desktop-database where they are
// installed. Returns true when anything was written. Failures are silent: the program runs
// without them.
bool WriteDesktopFiles(const QString& dataHome, const std::string& exec, Desktop* cacheRefresher);

// True when qmaker's desktop entry and file type are installed in one of systemDataDirs (the
// XDG data directories other than the user's) and the entry's command, commandOnPath as found on
// PATH, is this very executable: an installed copy, which needs no per-user entries. A copy run
// from elsewhere (a build tree) still does.
bool SystemDesktopFilesServe(const QStringList& systemDataDirs, const QString& commandOnPath,
                             const QString& executable);

// Makes sure the user's own entries (in the desktop's user data folder) point at the running
// executable, unless the system's serve (the desktop's other data folders and the qmaker it finds
// on the search path). Skipped while the settings say that this very executable (version, path,
// time and size) wrote them to the same folder before and the user's entry is still there.
void EnsureUserDesktopEntries(Platform& platform);
