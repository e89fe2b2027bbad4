#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Estimates.h"
#include "document/SheetDocument.h"

// Runs the page writer into memory and returns exactly what it wrote.
inline std::string PageText(const Sheet& d) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    SheetDocument::WriteEstimatePage(stream, d.lineCount, d.withTax, d.lines, d.sendMail,
                                     d.mailAddress, d.taxRate);
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}
