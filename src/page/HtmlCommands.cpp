#include <cstdio>
#include <cstdlib>

#include "document/SheetDocument.h"
#include "page/PageOutput.h"
#include "page/PreviewFolder.h"
#include "platform/Platform.h"
#include "platform/PrivateFile.h"

namespace {

constexpr char kPreviewFileName[] = "tmp_quol_mk.html";

FileDialogRequest HtmlSaveRequest() {
    FileDialogRequest request;
    request.save = true;
    request.defaultExtension = "html";
    request.initialName = "*.html";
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

void SheetDocument::OnCreateHtmlFile() {
    Platform& platform = GetPlatform();
    const auto path = platform.FileDialog(HtmlSaveRequest());
    if (!path) {
        return;
    }
    // Replaced whole or not at all: a failed write never leaves half a page where a good one was.
    const bool ok = WritePageFile(*path, *this);
    platform.MessageBox(ok ? "htmlファイルを保存しました。" : kPageWriteFailed, MB_OK);
}

bool SheetDocument::OnCopyEmbedCode() {
    Platform& platform = GetPlatform();
    // The same bytes --style=embed writes to a file, CR LF included.
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    bool ok = stream != nullptr && WritePage(stream, *this, PageKind::embed);
    ok = (stream == nullptr || std::fclose(stream) == 0) && ok;
    const std::string text = ok ? std::string(buffer, size) : std::string();
    std::free(buffer);
    if (!ok || !platform.CopyToClipboard(text)) {
        platform.MessageBox("埋め込み用コードをクリップボードにコピーできません", MB_OK);
        return false;
    }
    return true;
}

void SheetDocument::OnPreviewInBrowser() {
    Platform& platform = GetPlatform();
    // The path is chosen once and kept, so every preview rewrites the same file and the
    // document's destruction removes it. It stays empty until a usable folder is found.
    if (m_previewPath.empty()) {
        if (auto folder = PreviewFolder(platform)) {
            m_previewPath = *folder + kPreviewFileName;
        }
    }
    std::FILE* stream = nullptr;
    if (!m_previewPath.empty()) {
        // A folder swept away by a temporary-file cleaner since the last preview is made again.
        MakePrivateFolder(m_previewPath.substr(0, m_previewPath.rfind('/') + 1));
        stream = OpenPrivateFile(m_previewPath);
    }
    bool ok = stream != nullptr;
    if (ok) {
        ok = WritePage(stream, *this);
        ok = std::fclose(stream) == 0 && ok;
    }
    if (!ok) {
        platform.MessageBox("テンポラリファイルを作成できません", MB_OK);
        return;
    }
    platform.OpenWithDefaultProgram(m_previewPath);
}
