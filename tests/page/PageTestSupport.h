#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/QuoletDoc.h"

// Runs the page writer into memory and returns exactly what it wrote.
inline std::string PageText(const QuoletData& d) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    CQuoletDoc::WriteEstimatePage(stream, d.m_nItemCount, d.m_bTax, d.m_items, d.m_bSendMail,
                                  d.m_strMailAddr);
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// Sets up one item line: its name, quantity link and (name, price) sub items.
struct Sub {
    std::string name;
    double price;
};
inline void SetLine(QuoletData& d, int i, std::string name, int link,
                    std::initializer_list<Sub> subs) {
    ItemGroup& line = d.m_items[i];
    line.m_strName = std::move(name);
    line.m_nQuantityLink = link;
    line.m_nSubCount = 0;
    for (const Sub& sub : subs) {
        line.m_strSubName[line.m_nSubCount] = sub.name;
        line.m_dSubPrice[line.m_nSubCount] = sub.price;
        ++line.m_nSubCount;
    }
}
