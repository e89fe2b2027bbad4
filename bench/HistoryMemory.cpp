// Memory the undo history holds after a hundred edits of a sheet as large as the reader takes
// (about 15 MiB: eight names and 384 choice names of some 40 KiB each), each edit changing one
// line and the tax rate. Prints the history's own
// count of snapshot bytes, the process's resident memory before and after (/proc/self/status) and
// the heap in use (what the allocator has not handed back to the system may be free).
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ui/Document.h"

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

}  // namespace

int main() {
    Sheet big;
    big.lineCount = kMaxLines;
    const std::string name(40 << 10, 'x');
    for (Line& line : big.lines) {
        line.name = name;
        line.choiceCount = kMaxChoices;
        for (Choice& choice : line.choices) {
            choice.name = name;
        }
    }
    Document document;
    document.Reset(big);
    const long before = ResidentKiB();
    for (int i = 1; i <= 100; ++i) {
        Sheet next = document.Data();
        next.taxRate = i % 2 == 0 ? 8 : 10;
        next.lines[i % kMaxLines].choices[0].price = i;
        document.Change(next, "edit");
    }
    const long after = ResidentKiB();
    std::printf("sheet: %.1f MiB\n", double(sizeof(Sheet) + 392 * name.size()) / (1 << 20));
    std::printf("steps kept: %d of 100\n", document.History().count());
    std::printf("history snapshots: %.1f MiB\n", double(document.HistoryBytes()) / (1 << 20));
    std::printf("resident: %.1f MiB before the edits, %.1f MiB after\n", before / 1024.0,
                after / 1024.0);
    const struct mallinfo2 heap = mallinfo2();
    std::printf("heap in use: %.1f MiB\n", double(heap.uordblks + heap.hblkhd) / (1 << 20));

    // Steps that leave the lines alone (the settings' boxes, the address) hold no line at all.
    document.Reset(big);
    for (int i = 1; i <= 100; ++i) {
        Sheet next = document.Data();
        next.withTax = i % 2 == 0;
        document.Change(next, "tax");
    }
    std::printf("settings only: %d of 100 steps kept, %.1f KiB\n", document.History().count(),
                double(document.HistoryBytes()) / 1024);
    return 0;
}
