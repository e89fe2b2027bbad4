/*
 * Supplies the windowless platform's message box and folder lookups. Environment folders count
 * only when the variable is set and non-empty, and they come back through WithSlash. The temp
 * folder and the executable folder fall back to fixed paths.
 */
#include "app/cli/TerminalPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/PathText.h"
#include "platform/TextCodec.h"

namespace {

std::optional<std::string> FolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return WithSlash(value);
}

}  // namespace

// The message is written to the error stream in UTF-8 without waiting, and the answer is whatever
// buttons.WayOut() picks, since no one can press a button.
Button TerminalPlatform::MessageBox(const std::string& text, Buttons buttons, Icon /*icon*/) {
    m_err << "qmaker: " << textcodec::ToUtf8(text) << '\n';
    return buttons.WayOut();
}

std::optional<std::string> TerminalPlatform::TempFolder() {
    if (auto folder = FolderFromEnvironment("TMPDIR")) {
        return folder;
    }
    return "/tmp/";
}

std::optional<std::string> TerminalPlatform::RuntimeFolder() {
    return FolderFromEnvironment("XDG_RUNTIME_DIR");
}

std::string TerminalPlatform::ExecutableFolder() {
    std::error_code error;
    // On Linux, /proc/self/exe links to the running program; when it cannot be read, the current
    // folder is returned instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "./";
    }
    return exe.parent_path().string() + '/';
}
