#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// As many links as the kernel itself follows in one path.
constexpr int kMaxLinks = 40;

// The folder part of path with its trailing slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReadLink(const std::string& path) {
    std::string to(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink(path.c_str(), to.data(), to.size());
        if (got < 0) {
            return {};
        }
        if (static_cast<std::size_t>(got) < to.size()) {
            to.resize(static_cast<std::size_t>(got));
            return to;
        }
        to.resize(to.size() * 2);
    }
}

// The file that writing to target should replace: target itself, or the end of its chain of
// links. Nothing when a link belongs to someone other than the user or root (such a link in a
// shared folder is how another user would turn the write onto one of the user's files), or the
// chain does not end.
bool FollowLinks(const std::string& target, std::string& file) {
    std::string path = target;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            // A name that does not exist yet is created; other errors show when it is.
            file = path;
            return errno == ENOENT;
        }
        if (!S_ISLNK(st.st_mode)) {
            file = path;
            return true;
        }
        if (st.st_uid != ::geteuid() && st.st_uid != 0) {
            return false;
        }
        std::string to = ReadLink(path);
        if (to.empty()) {
            return false;
        }
        path = to.front() == '/' ? to : FolderOf(path) + to;
    }
    return false;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool AtomicFile::Open() {
    Abort();
    if (!FollowLinks(m_target, m_final)) {
        return false;
    }
    struct stat old {};
    const bool replacing = ::stat(m_final.c_str(), &old) == 0;
    // The folder's permission would let the rename replace a file the user may not write; the
    // file's own permission decides, as it would for writing into it. A fifo, a device or a
    // folder in the target's place is no file to replace.
    if (replacing &&
        (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, m_final.c_str(), W_OK, AT_EACCESS) != 0)) {
        return false;
    }

    // A short name, so that a target whose name is at the length limit still gets one.
    m_temp = FolderOf(m_final) + ".qmaker-XXXXXX";
    const int fd = ::mkostemp(m_temp.data(), O_CLOEXEC);
    if (fd < 0) {
        m_temp.clear();
        return false;
    }
    if (replacing) {
        // Owner and group before the mode: a change of owner clears set-id bits. Only root may
        // give the file away; others keep at least the group where they belong to it.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        ::fchmod(fd, NewFileMode());
    }
    m_stream = ::fdopen(fd, "wb");
    if (m_stream == nullptr) {
        ::close(fd);
        ::unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    return true;
}

bool AtomicFile::Sync() {
    if (m_stream == nullptr) {
        return false;
    }
    bool ok = std::ferror(m_stream) == 0;
    ok = std::fflush(m_stream) == 0 && ok;
    ok = ::fsync(::fileno(m_stream)) == 0 && ok;
    ok = std::fclose(m_stream) == 0 && ok;
    m_stream = nullptr;
    if (!ok) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    return ok;
}

bool AtomicFile::Commit() {
    if (!Sync()) {
        return false;
    }
    const bool ok = ::rename(m_temp.c_str(), m_final.c_str()) == 0;
    if (!ok) {
        ::unlink(m_temp.c_str());
    }
    m_temp.clear();
    return ok;
}

bool AtomicFile::Swap() {
    if (m_stream != nullptr || m_temp.empty()) {
        return false;
    }
    const char* temp = m_temp.c_str();
    const char* final = m_final.c_str();
    if (::renameat2(AT_FDCWD, temp, AT_FDCWD, final, RENAME_EXCHANGE) == 0) {
        m_swapped = Swapped::exchanged;
        return true;
    }
    if (errno == ENOENT) {
        // No old file: the new one takes the name, unless someone else's took it meanwhile. A
        // file system without rename flags (network mounts) gets the same from a hard link,
        // which refuses a name that exists.
        if (::renameat2(AT_FDCWD, temp, AT_FDCWD, final, RENAME_NOREPLACE) != 0) {
            if ((errno != EINVAL && errno != ENOSYS) || ::link(temp, final) != 0) {
                return false;
            }
            ::unlink(temp);
        }
        m_swapped = Swapped::created;
    } else if (errno == EINVAL || errno == ENOSYS) {
        // A file system that cannot swap names: replaced for good.
        if (::rename(temp, final) != 0) {
            return false;
        }
        m_swapped = Swapped::replaced;
    } else {
        return false;
    }
    m_temp.clear();
    return true;
}

void AtomicFile::Restore() {
    if (m_swapped == Swapped::exchanged) {
        ::renameat2(AT_FDCWD, m_temp.c_str(), AT_FDCWD, m_final.c_str(), RENAME_EXCHANGE);
    } else if (m_swapped == Swapped::created) {
        ::unlink(m_final.c_str());
    }
    m_swapped = Swapped::no;
}

void AtomicFile::Abort() {
    if (m_stream != nullptr) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    return file.Open() &&
           std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) == bytes.size() &&
           file.Commit();
}

bool WriteFilesAtomically(const std::vector<std::pair<std::string, std::string_view>>& files) {
    std::vector<std::unique_ptr<AtomicFile>> written;
    for (const auto& [path, bytes] : files) {
        written.push_back(std::make_unique<AtomicFile>(path));
        AtomicFile& file = *written.back();
        if (!file.Open() ||
            std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size()) {
            return false;
        }
    }
    for (const auto& file : written) {
        if (!file->Sync()) {
            return false;
        }
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->Swap()) {
            while (i > 0) {
                written[--i]->Restore();
            }
            return false;
        }
    }
    // Each file's destructor drops the old file it kept.
    return true;
}
