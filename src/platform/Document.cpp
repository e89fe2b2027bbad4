#include "platform/Document.h"

#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/Charset.h"
#include "platform/PathText.h"
#include "platform/Platform.h"

std::size_t CArchive::Read(void* buffer, std::size_t count) {
    const std::size_t got = m_file == nullptr ? 0 : std::fread(buffer, 1, count, m_file);
    if (got < count) {
        m_readFailed = true;
    }
    return got;
}

void CDocument::SetPathName(const std::string& path) {
    m_strPathName = path;
    const auto slash = path.find_last_of('/');
    m_strTitle = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CDocument::OnNewDocument() {
    m_strPathName.clear();
    m_strTitle.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    struct stat st {};
    m_bOpenFailedOnFile =
        file == nullptr || ::fstat(::fileno(file), &st) != 0 || S_ISDIR(st.st_mode);
    if (m_bOpenFailedOnFile) {
        if (file != nullptr) {
            std::fclose(file);
        }
        m_platform.MessageBox("ファイル「" + PathForMessage(path) + "」を開けません。", MB_OK);
        return false;
    }

    CArchive ar(file, static_cast<std::uint64_t>(st.st_size));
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
