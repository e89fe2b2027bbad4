#pragma once

#include <cstdio>
#include <string>

// Writes a file so that its target is replaced whole or not at all: the bytes go to a temporary
// file in the target's folder, which Commit() flushes to disk and renames over the target. A
// file that is destroyed without Commit() leaves the target untouched and removes the temporary.
class AtomicFile {
public:
    explicit AtomicFile(std::string target) : m_target(std::move(target)) {}
    ~AtomicFile() { Abort(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false when the folder cannot take it.
    bool Open();
    // The stream to write to, valid between Open() and Commit()/Abort().
    std::FILE* Stream() const { return m_stream; }
    // Flushes, syncs and renames over the target. False when any write, the flush, the sync or
    // the rename failed; the target is then untouched.
    bool Commit();
    // Drops the temporary file.
    void Abort();

private:
    std::string m_target;
    std::string m_temp;
    std::FILE* m_stream = nullptr;
};
