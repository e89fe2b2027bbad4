#pragma once

#include <string>
#include <string_view>

#include "document/Sheet.h"

// The modern estimate page of data: UTF-8 HTML5 for today's browsers, lines ending in LF. With
// embed, only the estimate block that an owner pastes into a page of their own (pure ASCII).
std::string ModernPageText(const Sheet& data, bool embed);

// The modern page of data.
inline std::string ModernPage(const Sheet& data) {
    return ModernPageText(data, false);
}

// The estimate block of data to embed in a page of the owner's own site.
inline std::string EmbedBlock(const Sheet& data) {
    return ModernPageText(data, true);
}

// The modern page with its script and style in files of their own, for a site whose
// Content-Security-Policy allows only its own files: the page refers to them by the URLs given
// (relative, ready for an attribute). Lines end in LF.
struct ModernPageFiles {
    std::string html;
    std::string script;
    std::string style;
};
ModernPageFiles ModernPageWithFiles(const Sheet& data, std::string_view scriptUrl,
                                    std::string_view styleUrl);

// The hash sources that let a host page's Content-Security-Policy run the block's script and
// style without 'unsafe-inline', for every sheet: the line "script-src" with those of the script
// without and with price rules, the line "style-src" with those of the block's style and of the
// full page's own, each line ending in LF.
std::string CspSources();
