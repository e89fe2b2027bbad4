#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/Sheet.h"

// No estimate comes anywhere near this size (the largest is some 30 KiB); a bigger file is
// refused before it is read into memory.
inline constexpr std::uint64_t kMaxSheetFileSize = std::uint64_t{16} << 20;

// The sheet File > New gives: empty, a classic page at today's tax rate.
Sheet NewSheet();

// A .qmk text read over the sheet that was open before.
struct SheetReading {
    // The file's sheet, its quantity links repaired; the sheet as before when the text did not
    // read, so that a failed open changes nothing.
    Sheet sheet;
    // What to tell the user (Shift_JIS); empty when the text was good.
    std::string message;

    bool ok() const { return message.empty(); }
};
SheetReading ReadSheet(std::string_view text, const Sheet& before);

// A .qmk file read from a path over the sheet that was open before.
struct SheetLoad {
    enum class Status {
        loaded,
        cannotOpen,  // missing, no permission, or no regular file (a folder, a fifo, a device)
        unreadable,  // opened, but its bytes did not arrive or did not read as an estimate
    };
    Status status = Status::loaded;
    Sheet sheet;          // as ReadSheet
    std::string message;  // empty when loaded
};
// Opens without waiting (a fifo in the file's place must not block), takes regular files only,
// and names the file in its messages.
SheetLoad LoadSheet(const std::string& path, const Sheet& before);

// The load's message naming the file also where the reading alone spoke (a broken file, no
// sheet at all), for a file the user did not pick by name: one dropped on the window.
std::string MessageNamingFile(const SheetLoad& load, const std::string& path);

// Writes the sheet's .qmk text to path in one atomic replacement. The message to show
// (Shift_JIS), empty when the file was written.
std::string SaveSheet(const std::string& path, const Sheet& sheet);
