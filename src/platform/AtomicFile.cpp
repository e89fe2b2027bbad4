#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// New files get the usual mode (0666 less the umask); a replaced file keeps its own.
mode_t ModeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool AtomicFile::Open() {
    Abort();
    m_temp = m_target + ".XXXXXX";
    const int fd = ::mkstemp(m_temp.data());
    if (fd < 0) {
        m_temp.clear();
        return false;
    }
    ::fchmod(fd, ModeFor(m_target));
    m_stream = ::fdopen(fd, "wb");
    if (m_stream == nullptr) {
        ::close(fd);
        ::unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    return true;
}

bool AtomicFile::Commit() {
    if (m_stream == nullptr) {
        return false;
    }
    bool ok = std::ferror(m_stream) == 0;
    ok = std::fflush(m_stream) == 0 && ok;
    ok = ::fsync(::fileno(m_stream)) == 0 && ok;
    ok = std::fclose(m_stream) == 0 && ok;
    m_stream = nullptr;
    ok = ok && ::rename(m_temp.c_str(), m_target.c_str()) == 0;
    if (!ok) {
        ::unlink(m_temp.c_str());
    }
    m_temp.clear();
    return ok;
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
