// Saving the largest estimate as the program does (atomic replacement with fsync), beside the
// least any safe save must do with the same bytes: write a new file, fsync it, rename it over the
// old one. The ratio of the two is the cost of the program's own work; both are dominated by the
// disk, so compare them in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Estimates.h"
#include "document/QmkWriter.h"
#include "document/SheetFile.h"

namespace {

// A private folder beside the build, so that the disk measured is the one the user works on
// rather than a memory file system.
class Folder {
  public:
    Folder() {
        std::string pattern = (std::filesystem::current_path() / "save-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~Folder() {
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path);
        }
    }
    std::string File(const char* name) const { return m_path + '/' + name; }
    bool Ok() const { return !m_path.empty(); }

  private:
    std::string m_path;
};

void BM_SaveLargest(benchmark::State& state) {
    Folder folder;
    const Sheet sheet = LargestEstimate();
    const std::string path = folder.File("largest.qmk");
    for (auto _ : state) {
        if (!folder.Ok() || !SaveSheet(path, sheet).empty()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveLargest)->UseRealTime();

void BM_WriteFsyncRenameBaseline(benchmark::State& state) {
    Folder folder;
    const std::string text = WriteQmk(LargestEstimate());
    const std::string path = folder.File("largest.qmk");
    const std::string temporary = folder.File(".largest.tmp");
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok =
            fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("the write failed");
            break;
        }
    }
}
BENCHMARK(BM_WriteFsyncRenameBaseline)->UseRealTime();

}  // namespace
