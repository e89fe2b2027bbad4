#pragma once

#include <cstdio>
#include <string>

#include "document/SheetDocument.h"

// Which text a page file holds: the classic page, the modern page for today's browsers, or the
// modern estimate as one block to paste into a page of the owner's own site.
enum class PageKind { classic, modern, embed };

// The kind the sheet asks for with its page style.
PageKind PageKindOf(const Sheet& data);

// Writes the page of the given kind to an open stream (see WritePage below).
bool WritePage(std::FILE* target, const Sheet& data, PageKind kind);
bool WritePageFile(const std::string& path, const Sheet& data, PageKind kind);

// Writes the sheet's own kind of page (PageKindOf) to an open stream, every line feed of the page
// text reaching the stream as CR LF. False when any write failed. The stream stays open.
bool WritePage(std::FILE* target, const Sheet& data);

// Writes the sheet's own kind of page to path, replacing it whole or not at all. False when the
// page could not be written; the file at path is then as it was.
bool WritePageFile(const std::string& path, const Sheet& data);

// What the user is told when a page file could not be written.
inline constexpr char kPageWriteFailed[] = "htmlファイルを書き込みできません";
