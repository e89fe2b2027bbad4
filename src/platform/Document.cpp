#include "platform/Document.h"

std::size_t CArchive::Read(void* buffer, std::size_t count) {
    return m_file == nullptr ? 0 : std::fread(buffer, 1, count, m_file);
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

bool CDocument::OnOpenDocument(const std::string&) { return false; }

bool CDocument::OnSaveDocument(const std::string&) { return false; }
