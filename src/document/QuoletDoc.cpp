/*
 * The document object holds a QuoletData estimate. A new document resets it to an empty sheet at
 * today's tax rate, and destruction deletes the preview file. Link repair is forwarded to the free
 * function on the estimate part.
 */
#include "document/QuoletDoc.h"

#include <cstdio>

CQuoletDoc::CQuoletDoc(Platform& platform) : CDocument(platform) {}

CQuoletDoc::~CQuoletDoc() {
    if (!m_strPreviewPath.empty()) {
        std::remove(m_strPreviewPath.c_str());
    }
}

bool CQuoletDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    // Assigning through the base reference resets only the estimate fields and leaves
    // m_strPreviewPath as it was.
    static_cast<QuoletData&>(*this) = QuoletData{};
    // This is set after the reset because a default QuoletData holds the legacy rate meant for old
    // files.
    m_nTaxRate = kCurrentTaxRate;
    SetModifiedFlag(false);
    if (DocumentView* view = GetFirstView()) {
        view->RepaintNow();
    }
    return true;
}

void NormalizeQuantityLinks(QuoletData& data) {
    for (int i = 1; i < data.m_nItemCount; ++i) {
        int& link = data.m_items[i].m_nQuantityLink;
        const int previous = data.m_items[i - 1].m_nQuantityLink;
        if (link > i) {
            link = -1;
        } else if (link != -1 && link != i && link != previous) {
            link = previous;
        }
    }
}

void CQuoletDoc::NormalizeQuantityLinks() {
    ::NormalizeQuantityLinks(*this);
}
