#include "platform/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The folder without trailing slashes ("/" stays "/"), so that O_NOFOLLOW applies to its last
// component.
std::string Trimmed(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// An open descriptor of folder when it is private, else -1. Checking the opened descriptor
// rather than the name leaves no gap between the check and the use.
int OpenPrivateFolder(const std::string& folder) {
    if (folder.empty()) {
        return -1;
    }
    const int fd = ::open(Trimmed(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Splits path into its folder (with the trailing slash) and its last component.
bool Split(const std::string& path, std::string& folder, std::string& name) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size()) {
        return false;
    }
    folder = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
    return true;
}

}  // namespace

bool MakePrivateFolder(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    if (::mkdir(Trimmed(folder).c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return IsPrivateFolder(folder);
}

bool IsPrivateFolder(const std::string& folder) {
    const int fd = OpenPrivateFolder(folder);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

std::FILE* OpenPrivateFile(const std::string& path) {
    std::string folder;
    std::string name;
    if (!Split(path, folder, name)) {
        return nullptr;
    }
    const int dir = OpenPrivateFolder(folder);
    if (dir < 0) {
        return nullptr;
    }
    // O_NONBLOCK keeps a fifo in the file's place from blocking the program.
    const int fd =
        ::openat(dir, name.c_str(),
                 O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    ::close(dir);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        ::close(fd);
    }
    return stream;
}

bool WritePrivateFile(const std::string& path, std::string_view bytes) {
    std::FILE* const file = OpenPrivateFile(path);
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
