#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Estimates.h"
#include "document/QuoletDoc.h"

// Runs the page writer into memory and returns exactly what it wrote.
inline std::string PageText(const QuoletData& d) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    CQuoletDoc::WriteEstimatePage(stream, d.m_nItemCount, d.m_bTax, d.m_items, d.m_bSendMail,
                                  d.m_strMailAddr, d.m_nTaxRate);
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}
