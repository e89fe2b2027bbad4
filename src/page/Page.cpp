#include "page/Page.h"

#include <algorithm>
#include <cstring>

#include "page/ClassicPage.h"
#include "page/ModernPage.h"
#include "page/ModernText.h"

namespace {

// Text with every LF turned into CR LF, the way a text-mode stream ends the lines of a page on
// every platform.
std::string WithCrLf(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() +
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    const char* next = text.data();
    const char* const end = next + text.size();
    while (next < end) {
        const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next));
        const char* const stop = found != nullptr ? static_cast<const char*>(found) : end;
        bytes.append(next, stop);
        if (found == nullptr) {
            break;
        }
        bytes += "\r\n";
        next = stop + 1;
    }
    return bytes;
}

std::string PageText(const Sheet& data, PageKind kind) {
    switch (kind) {
        case PageKind::modern:
            return ModernPage(data);
        case PageKind::embed:
            return EmbedBlock(data);
        case PageKind::classic:
            break;
    }
    return ClassicPage(data);
}

}  // namespace

PageKind PageKindOf(const Sheet& data) {
    // The classic page cannot express price rules.
    const bool modern = data.pageStyle == PageStyle::modern || data.HasRules();
    return modern ? PageKind::modern : PageKind::classic;
}

std::string PageBytes(const Sheet& data, PageKind kind) {
    return WithCrLf(PageText(data, kind));
}

std::string PageBytes(const Sheet& data) {
    return PageBytes(data, PageKindOf(data));
}

namespace {

// A file name as a relative URL: every byte but the unreserved ones percent-encoded.
std::string UrlOfName(std::string_view name) {
    return moderntext::PercentEncoded(name, "-._~");
}

}  // namespace

PageFilesBytes PageWithFilesBytes(const Sheet& data, std::string_view name) {
    const std::string base = UrlOfName(name);
    const ModernPageFiles files = ModernPageWithFiles(data, base + ".js", base + ".css");
    return {WithCrLf(files.html), WithCrLf(files.script), WithCrLf(files.style)};
}
