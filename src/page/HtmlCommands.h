#pragma once

#include <string>

#include "document/Sheet.h"

class Desktop;
class Dialogs;
class Platform;

// The page commands of the main window, on the sheet as it stands.

// HTMLファイル作成: asks for a file name and writes the sheet's own kind of page there, replacing
// the file whole or not at all, then says whether it worked. The name proposed is the sheet's
// file name with .html; a sheet that has no file yet (sheetPath empty) proposes none.
void ExportPage(const Sheet& sheet, Dialogs& dialogs, const std::string& sheetPath = {});

// Puts the modern estimate as a block for the owner's own site on the clipboard, with the same
// bytes --style=embed writes to a file; true when it is there, else the user is told.
bool CopyEmbedCode(const Sheet& sheet, Platform& platform);

// What the status bar says once the block is on the clipboard: where it goes, and how a site whose
// Content-Security-Policy allows no inline script lets it run.
inline constexpr char kEmbedCodeCopied[] =
    "埋め込み用ｺｰﾄﾞをｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰしました。ﾍﾟｰｼﾞの<body>内に貼り付けます"
    " (CSPのあるｻｲﾄでは qmaker --csp のﾊｯｼｭ値を許可してください)";

// Opens a page (the preview, the manual) in the user's browser; when none could be opened, the
// user is told so and where the page is, which they can still open themselves.
void OpenInBrowser(const std::string& path, Desktop& desktop, Dialogs& dialogs);

// ブラウザで確認: the preview page of the run. The path is chosen at the first preview and kept,
// so every preview rewrites the same file; the preview removes it when it is destroyed.
class PagePreview {
  public:
    PagePreview() = default;
    ~PagePreview();
    PagePreview(const PagePreview&) = delete;
    PagePreview& operator=(const PagePreview&) = delete;

    // Writes the sheet's own kind of page into the preview file and opens it in the browser.
    void Show(const Sheet& sheet, Platform& platform);

    // The preview file; empty until a usable folder was found.
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};
