#include <cstdint>
#include <string>

#include "document/QmkReader.h"
#include "document/QmkWriter.h"
#include "document/SheetDocument.h"
#include "platform/Platform.h"

namespace {

// No estimate comes anywhere near this size (the largest is some 30 KiB); a bigger file is
// refused before it is read into memory.
constexpr std::uint64_t kMaxFileSize = std::uint64_t{16} << 20;

}  // namespace

void SheetDocument::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.Write(WriteQmk(*this));
        return;
    }

    if (ar.GetLength() > kMaxFileSize) {
        GetPlatform().MessageBox("クオレットくんメーカーのファイルではありません", MB_OK);
        ar.MarkFailed();
        return;
    }
    std::string text(static_cast<std::size_t>(ar.GetLength()), '\0');
    if (ar.Read(text.data(), text.size()) != text.size()) {
        ar.MarkFailed();  // the archive's owner reports the read error, naming the file
        return;
    }

    // Read into a new estimate and take it over only when the whole file was good, so that a
    // failed open leaves the document exactly as it was.
    Sheet data;
    switch (ReadQmk(text, data)) {
        case QmkReadResult::ok:
            break;
        case QmkReadResult::broken:
            GetPlatform().MessageBox("ファイルが壊れています", MB_OK);
            ar.MarkFailed();
            return;
        case QmkReadResult::notQmk:
            GetPlatform().MessageBox("クオレットくんメーカーのファイルではありません", MB_OK);
            ar.MarkFailed();
            return;
    }
    static_cast<Sheet&>(*this) = std::move(data);
    // A hand-edited file may hold links that lead to no quantity field; the page would then
    // refer to a field it lacks. Files this program wrote are left as they are.
    NormalizeQuantityLinks();
}
