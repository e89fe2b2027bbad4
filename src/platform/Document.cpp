#include "platform/Document.h"

#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/Charset.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {

// Length in bytes of the UTF-8 sequence that starts with lead, 0 when lead cannot start one.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// A file system path (UTF-8) as Shift_JIS text for a message. Characters without a code page
// 932 form, and bytes that are no UTF-8, show as '?' so the rest of the name still reads.
std::string PathForMessage(const std::string& path) {
    if (auto whole = textcodec::FromUtf8(path)) {
        return *whole;
    }
    std::string text;
    for (std::size_t i = 0; i < path.size();) {
        std::size_t length = Utf8Length(static_cast<unsigned char>(path[i]));
        if (length == 0 || i + length > path.size()) {
            length = 1;
            text += '?';
        } else if (auto part = textcodec::FromUtf8(std::string_view(path).substr(i, length))) {
            text += *part;
        } else {
            text += '?';
        }
        i += length;
    }
    return text;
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
    if (file == nullptr || ::fstat(::fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) {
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
