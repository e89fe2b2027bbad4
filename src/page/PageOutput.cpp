#include "page/PageOutput.h"

#include "page/CrLfStream.h"
#include "platform/AtomicFile.h"

bool WritePage(std::FILE* target, const QuoletData& data) {
    std::FILE* const page = OpenCrLfStream(target);
    if (page == nullptr) {
        return false;
    }
    CQuoletDoc::WriteEstimatePage(page, data.m_nItemCount, data.m_bTax, data.m_items,
                                  data.m_bSendMail, data.m_strMailAddr);
    // The writer ignores its write results; whatever failed left an error flag on one of the
    // two streams, or shows in the final flush.
    bool ok = std::ferror(page) == 0;
    ok = std::fclose(page) == 0 && ok;
    ok = std::fflush(target) == 0 && ok;
    return ok && std::ferror(target) == 0;
}

bool WritePageFile(const std::string& path, const QuoletData& data) {
    AtomicFile file(path);
    return file.Open() && WritePage(file.Stream(), data) && file.Commit();
}
