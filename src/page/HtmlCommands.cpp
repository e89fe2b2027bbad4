#include "page/HtmlCommands.h"

#include <cstdio>

#include "page/Page.h"
#include "page/PreviewFolder.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"
#include "platform/Platform.h"
#include "platform/PrivateFile.h"

namespace {

constexpr char kPreviewFileName[] = "tmp_quol_mk.html";
constexpr char kNoBrowser[] = "ブラウザーを開けませんでした。ページは次の場所にあります：\n";

// "estimate.qmk" as "estimate.html"; nothing for a sheet without a file.
std::string PageNameOf(const std::string& sheetPath) {
    std::string name = sheetPath.substr(sheetPath.rfind('/') + 1);
    if (name.empty()) {
        return {};
    }
    // A leading dot starts a hidden name, not an extension.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    return name + ".html";
}

FileDialogRequest HtmlSaveRequest(const std::string& sheetPath) {
    FileDialogRequest request;
    request.save = true;
    request.defaultExtension = "html";
    const std::string name = PageNameOf(sheetPath);
    request.initialName = name.empty() ? "*.html" : name;
    request.filters = {
        {"html(*.html)", "*.html"},
        {"htm(*.htm)", "*.htm"},
        {"全て(*.*)", "*.*"},
    };
    request.overwritePrompt = true;
    request.recallKey = "page";
    return request;
}

}  // namespace

void ExportPage(const Sheet& sheet, Dialogs& dialogs, const std::string& sheetPath) {
    const auto path = dialogs.FileDialog(HtmlSaveRequest(sheetPath));
    if (!path) {
        return;
    }
    // Replaced whole or not at all: a failed write never leaves half a page where a good one was.
    const bool ok = WriteFileAtomically(*path, PageBytes(sheet));
    dialogs.MessageBox(ok ? "htmlファイルを保存しました。" : kPageWriteFailed, Button::Ok,
                       Icon::None);
}

bool CopyEmbedCode(const Sheet& sheet, Platform& platform) {
    if (!platform.CopyToClipboard(PageBytes(sheet, PageKind::embed))) {
        platform.MessageBox("埋め込み用コードをクリップボードにコピーできません", Button::Ok,
                            Icon::None);
        return false;
    }
    return true;
}

void OpenInBrowser(const std::string& path, Desktop& desktop, Dialogs& dialogs) {
    if (!desktop.OpenWithDefaultProgram(path)) {
        dialogs.MessageBox(kNoBrowser + PathForMessage(path), Button::Ok, Icon::None);
    }
}

PagePreview::~PagePreview() {
    if (!m_path.empty()) {
        std::remove(m_path.c_str());
    }
}

void PagePreview::Show(const Sheet& sheet, Platform& platform) {
    if (m_path.empty()) {
        if (auto folder = PreviewFolder(platform)) {
            m_path = *folder + kPreviewFileName;
        }
    }
    // Only the browser reads the preview: it is rewritten in place in a folder only the user can
    // enter. A folder swept away by a temporary-file cleaner since the last preview is made again.
    bool ok = false;
    if (!m_path.empty()) {
        MakePrivateFolder(m_path.substr(0, m_path.rfind('/') + 1));
        ok = WritePrivateFile(m_path, PageBytes(sheet));
    }
    if (!ok) {
        platform.MessageBox("テンポラリファイルを作成できません", Button::Ok, Icon::None);
        return;
    }
    OpenInBrowser(m_path, platform, platform);
}
