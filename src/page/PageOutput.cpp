/*
 * Writes an estimate page to a stdio stream or, through AtomicFile, to a path, choosing classic or
 * modern text from the sheet's page style alone. Every write goes through a CR LF stream opened
 * over the target, which WritePage closes itself while leaving the target open.
 */
#include "page/PageOutput.h"

#include "page/CrLfStream.h"
#include "page/ModernPage.h"
#include "platform/AtomicFile.h"

PageKind PageKindOf(const Sheet& data) {
    return data.pageStyle == PageStyle::modern ? PageKind::modern : PageKind::classic;
}

bool WritePage(std::FILE* target, const Sheet& data) {
    return WritePage(target, data, PageKindOf(data));
}

bool WritePageFile(const std::string& path, const Sheet& data) {
    return WritePageFile(path, data, PageKindOf(data));
}

bool WritePage(std::FILE* target, const Sheet& data, PageKind kind) {
    std::FILE* const page = OpenCrLfStream(target);
    if (page == nullptr) {
        return false;
    }
    if (kind == PageKind::classic) {
        SheetDocument::WriteEstimatePage(page, data.lineCount, data.withTax, data.lines,
                                         data.sendMail, data.mailAddress, data.taxRate);
    } else {
        const std::string text = ModernPageText(data, kind == PageKind::embed);
        std::fwrite(text.data(), 1, text.size(), page);
    }
    // The writer ignores its write results; whatever failed left an error flag on one of the
    // two streams, or shows in the final flush.
    bool ok = std::ferror(page) == 0;
    // Each call stands to the left of its &&, so the page stream is still closed and the target
    // still flushed after an earlier failure.
    ok = std::fclose(page) == 0 && ok;
    ok = std::fflush(target) == 0 && ok;
    return ok && std::ferror(target) == 0;
}

bool WritePageFile(const std::string& path, const Sheet& data, PageKind kind) {
    AtomicFile file(path);
    // Commit runs only after Open and a successful write.
    return file.Open() && WritePage(file.Stream(), data, kind) && file.Commit();
}
