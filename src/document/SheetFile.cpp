#include "document/SheetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "document/QmkReader.h"
#include "document/QmkWriter.h"
#include "document/QuantityLinks.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"

namespace {

constexpr char kBroken[] = "ファイルが壊れています";
constexpr char kNotQmk[] = "クオレットくんメーカーのファイルではありません";

// The file for reading and its length, or -1 when it is not a regular file. The open does not
// wait: a fifo or a device in the file's place would otherwise block the program before the
// check.
int OpenForReading(const std::string& path, std::uint64_t& length) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    length = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

bool ReadAll(int fd, std::string& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Sheet NewSheet() {
    Sheet sheet;
    sheet.taxRate = kCurrentTaxRate;
    return sheet;
}

SheetReading ReadSheet(std::string_view text, const Sheet& before) {
    if (text.size() > kMaxSheetFileSize) {
        return {before, kNotQmk};
    }
    // Read into a new sheet and take it over only when the whole text was good.
    SheetReading reading;
    switch (ReadQmk(text, reading.sheet)) {
        case QmkReadResult::ok:
            break;
        case QmkReadResult::broken:
            return {before, kBroken};
        case QmkReadResult::notQmk:
            return {before, kNotQmk};
    }
    // A hand-edited file may hold links that lead to no quantity field; the page would then
    // refer to a field it lacks. Files this program wrote are left as they are.
    NormalizeQuantityLinks(reading.sheet);
    return reading;
}

SheetLoad LoadSheet(const std::string& path, const Sheet& before) {
    std::uint64_t length = 0;
    const int fd = OpenForReading(path, length);
    if (fd < 0) {
        return {SheetLoad::Status::cannotOpen, before,
                "ファイル「" + PathForMessage(path) + "」を開けません。"};
    }
    if (length > kMaxSheetFileSize) {
        ::close(fd);
        return {SheetLoad::Status::unreadable, before, kNotQmk};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    const bool read = ReadAll(fd, text);
    ::close(fd);
    if (!read) {
        return {SheetLoad::Status::unreadable, before,
                "ファイル「" + PathForMessage(path) + "」を読み込めません。"};
    }
    SheetReading reading = ReadSheet(text, before);
    const auto status = reading.ok() ? SheetLoad::Status::loaded : SheetLoad::Status::unreadable;
    return {status, std::move(reading.sheet), std::move(reading.message)};
}

std::string MessageNamingFile(const SheetLoad& load, const std::string& path) {
    const std::string named = "ファイル「" + PathForMessage(path) + "」";
    if (load.message == kBroken) {
        return named + "が壊れています";
    }
    if (load.message == kNotQmk) {
        return named + "は" + kNotQmk;
    }
    return load.message;
}

std::string SaveSheet(const std::string& path, const Sheet& sheet) {
    // The old file is replaced only once the new one is completely on disk.
    return WriteFileAtomically(path, WriteQmk(sheet))
               ? std::string()
               : "ファイル「" + PathForMessage(path) + "」に保存できません。";
}
