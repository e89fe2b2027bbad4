#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "document/Sheet.h"
#include "platform/Document.h"

// Repairs the quantity links of the lines in use so that every sharing line points at the owner
// of the field that the line before it uses.
void NormalizeQuantityLinks(Sheet& data);

// The one estimate document of the application.
class SheetDocument : public CDocument, public Sheet {
  public:
    explicit SheetDocument(Platform& platform);
    ~SheetDocument() override;

    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;

    // Repairs the quantity links of the lines in use so that every sharing line points at the
    // owner of the field that the line before it uses.
    void NormalizeQuantityLinks();

    // The estimate page (its own source file, with the page code). taxRate in whole percent;
    // at 5 the page is the one every sheet had before the rate was a setting.
    static int WriteEstimatePage(std::FILE* stream, int itemCount, bool tax,
                                 const std::array<Line, kMaxLines>& items, bool sendMail,
                                 const std::string& mailAddr, int taxRate = kLegacyTaxRate);
    void OnCreateHtmlFile();
    void OnPreviewInBrowser();
    // Puts the modern estimate as a block for the owner's own site on the clipboard; true when
    // it is there.
    bool OnCopyEmbedCode();

    std::string m_previewPath;
};
