#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "document/ItemGroup.h"
#include "platform/Document.h"

// The tax rate of every sheet written before the rate became a setting, and of new sheets.
inline constexpr int kLegacyTaxRate = 5;
inline constexpr int kCurrentTaxRate = 10;

// Which estimate page the sheet gets: the classic page, or the modern one for today's browsers.
enum class PageStyle { classic = 0, modern = 1 };

// The estimate itself: what the .qmk file holds. Kept apart from the document object so that a
// file can be read into a fresh copy and taken over only when the whole read succeeded.
struct QuoletData {
    int m_nItemCount = 0;
    bool m_bTax = false;
    std::array<ItemGroup, MAX_ITEMS> m_items{};
    bool m_bSendMail = false;
    std::string m_strMailAddr;
    // Consumption tax in whole percent. Files from before the rate was a setting mean 5; a new
    // sheet starts at today's rate (see CQuoletDoc::OnNewDocument).
    int m_nTaxRate = kLegacyTaxRate;
    PageStyle m_pageStyle = PageStyle::classic;

    bool operator==(const QuoletData&) const = default;
};

// Repairs the quantity links of the lines in use so that every sharing line points at the owner
// of the field that the line before it uses.
void NormalizeQuantityLinks(QuoletData& data);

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

    // The estimate page (its own source file, with the page code). taxRate in whole percent;
    // at 5 the page is the one every sheet had before the rate was a setting.
    static int WriteEstimatePage(std::FILE* stream, int itemCount, bool tax,
                                 const std::array<ItemGroup, MAX_ITEMS>& items, bool sendMail,
                                 const std::string& mailAddr, int taxRate = kLegacyTaxRate);
    void OnCreateHtmlFile();
    void OnPreviewInBrowser();
    // Puts the modern estimate as a block for the owner's own site on the clipboard; true when
    // it is there.
    bool OnCopyEmbedCode();

    std::string m_strPreviewPath;
};
