#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "document/QuantityLinks.h"
#include "document/Sheet.h"

class Platform;

// The page commands on a copy of the open sheet, with the preview file they keep for the run.
// The open sheet itself, its file and its history are the UI's Document.
class SheetDocument : public Sheet {
  public:
    explicit SheetDocument(Platform& platform) : m_platform(platform) {}
    ~SheetDocument();
    SheetDocument(const SheetDocument&) = delete;
    SheetDocument& operator=(const SheetDocument&) = delete;

    Platform& GetPlatform() const { return m_platform; }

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

  private:
    Platform& m_platform;
};
