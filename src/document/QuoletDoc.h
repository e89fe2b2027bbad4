#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "document/ItemGroup.h"
#include "platform/Document.h"

// The estimate itself: what the .qmk file holds. Kept apart from the document object so that a
// file can be read into a fresh copy and taken over only when the whole read succeeded.
struct QuoletData {
    int m_nItemCount = 0;
    bool m_bTax = false;
    std::array<ItemGroup, MAX_ITEMS> m_items{};
    bool m_bSendMail = false;
    std::string m_strMailAddr;

    bool operator==(const QuoletData&) const = default;
};

// The one estimate document of the application.
class CQuoletDoc : public CDocument, public QuoletData {
  public:
    explicit CQuoletDoc(Platform& platform);
    ~CQuoletDoc() override;

    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;

    // Repairs the quantity links of the lines in use so that every sharing line points at the
    // owner of the field that the line before it uses.
    void NormalizeQuantityLinks();

    // The estimate page (its own source file, with the page code).
    static int WriteEstimatePage(std::FILE* stream, int itemCount, bool tax,
                                 const std::array<ItemGroup, MAX_ITEMS>& items, bool sendMail,
                                 const std::string& mailAddr);
    void OnCreateHtmlFile();
    void OnPreviewInBrowser();

    std::string m_strPreviewPath;
};
