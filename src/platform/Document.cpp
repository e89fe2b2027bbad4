#include "platform/Document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Charset.h"
#include "platform/PathText.h"
#include "platform/Platform.h"

namespace {

// The file for reading and its length, or nothing when it is not a regular file. The open does
// not wait: a fifo or a device in the file's place would otherwise block the program before the
// check.
std::FILE* OpenForReading(const std::string& path, std::uint64_t& length) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    std::FILE* file = nullptr;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) {
        file = ::fdopen(fd, "rb");
        length = static_cast<std::uint64_t>(st.st_size);
    }
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

}  // namespace

std::size_t CArchive::Read(void* buffer, std::size_t count) {
    const std::size_t got = m_file == nullptr ? 0 : std::fread(buffer, 1, count, m_file);
    if (got < count) {
        m_readFailed = true;
    }
    return got;
}

void CDocument::SetPathName(const std::string& path) {
    m_pathName = path;
    const auto slash = path.find_last_of('/');
    m_title = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CDocument::OnNewDocument() {
    m_pathName.clear();
    m_title.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    std::uint64_t length = 0;
    std::FILE* file = OpenForReading(path, length);
    m_openFailedOnFile = file == nullptr;
    if (m_openFailedOnFile) {
        m_platform.MessageBox("ファイル「" + PathForMessage(path) + "」を開けません。", MB_OK);
        return false;
    }

    CArchive ar(file, length);
    Serialize(ar);
    std::fclose(file);
    if (ar.Failed()) {
        if (ar.ReadFailed()) {
            m_platform.MessageBox("ファイル「" + PathForMessage(path) + "」を読み込めません。",
                                  MB_OK);
        }
        return false;
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
    CArchive ar;
    Serialize(ar);
    const std::string& bytes = ar.Stored();

    // The old file is replaced only once the new one is completely on disk.
    AtomicFile file(path);
    const bool saved = file.Open() &&
                       std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) == bytes.size() &&
                       file.Commit();
    if (!saved) {
        m_platform.MessageBox("ファイル「" + PathForMessage(path) + "」に保存できません。", MB_OK);
        return false;
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}
