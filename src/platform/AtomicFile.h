#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writes a file so that its target is replaced whole or not at all: the bytes go to a temporary
// file in the target's folder, which Commit() flushes to disk and renames over the target. A
// file that is destroyed without Commit() leaves the target untouched and removes the temporary.
//
// A target that is a symbolic link of the user (or of root) is followed to the file it names,
// which is then replaced in its own folder; a link of anyone else is refused, so a link planted
// in a shared folder cannot redirect the write. An existing file the user may not write is
// refused too, although its folder would allow replacing it, and so is anything but a regular
// file (a fifo, a device, a folder). A replaced file keeps its permission bits and, where the
// user may set them, its owner and group.
class AtomicFile {
  public:
    explicit AtomicFile(std::string target) : m_target(std::move(target)) {}
    ~AtomicFile() { Abort(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false when the target may not be written or its folder cannot
    // take the temporary file.
    bool Open();
    // The stream to write to, valid between Open() and Commit()/Abort().
    std::FILE* Stream() const { return m_stream; }
    // Flushes, syncs and renames over the target. False when any write, the flush, the sync or
    // the rename failed; the target is then untouched and the temporary file gone.
    bool Commit();
    // Drops the temporary file.
    void Abort();

  private:
    friend bool WriteFilesAtomically(
        const std::vector<std::pair<std::string, std::string_view>>& files);

    // Flushes, syncs and closes the temporary file; false (and the temporary file gone) when a
    // write, the flush or the sync failed.
    bool Sync();
    // Puts the synced temporary file in the target's place. The old file, if any, stays under the
    // temporary name where the file system can swap the two names, so that Restore() can undo
    // the step; Abort() then drops it.
    bool Swap();
    // Undoes Swap(): the old file back in the target's place, or no file where there was none.
    void Restore();

    enum class Swapped { no, exchanged, created, replaced };

    std::string m_target;
    std::string m_final;  // the target with its links followed: the file that is replaced
    std::string m_temp;
    std::FILE* m_stream = nullptr;
    Swapped m_swapped = Swapped::no;
};

// Replaces the file at path with bytes through an AtomicFile: whole or not at all. False when the
// file could not be written; it is then as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Replaces several files as one, each with its bytes: every file is written and on disk under a
// temporary name before any target is replaced, and a replacement that fails puts back the files
// replaced before it (where the file system can swap names, which local ones do). False when the
// files could not be written; they are then as they were.
bool WriteFilesAtomically(const std::vector<std::pair<std::string, std::string_view>>& files);
