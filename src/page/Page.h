#pragma once

#include <string>
#include <string_view>

#include "document/Sheet.h"

// Which text a page file holds: the classic page, the modern page for today's browsers, or the
// modern estimate as one block to paste into a page of the owner's own site.
enum class PageKind { classic, modern, embed };

// The kind the sheet asks for with its page style.
PageKind PageKindOf(const Sheet& data);

// The bytes of the page of the given kind as they go into a file or onto the clipboard: the
// page's text with every line ending in CR LF.
std::string PageBytes(const Sheet& data, PageKind kind);

// The bytes of the sheet's own kind of page (PageKindOf).
std::string PageBytes(const Sheet& data);

// The modern page of data with its script and style in files of their own beside it, for a site
// whose Content-Security-Policy allows only its own files: the bytes of NAME.html, NAME.js and
// NAME.css, the page referring to the other two by their names. name is the page's file name
// without its extension.
struct PageFilesBytes {
    std::string html;
    std::string script;
    std::string style;
};
PageFilesBytes PageWithFilesBytes(const Sheet& data, std::string_view name);

// What the user is told when a page file could not be written.
inline constexpr char kPageWriteFailed[] = "htmlファイルを書き込みできません";
