#pragma once

#include <initializer_list>
#include <string>

#include "document/QuoletDoc.h"

// Estimates for tests, fixtures and benchmarks.

struct Sub {
    std::string name;
    double price;
};

// Sets up item line i: its name, quantity link and (name, price) sub items.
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

// The largest estimate there is: 8 lines of 48 sub items with 48-byte names (24 double-byte
// characters), tax and mail on, every other line sharing the quantity of the line before.
inline QuoletData LargestEstimate() {
    QuoletData d;
    d.m_nItemCount = MAX_ITEMS;
    d.m_bTax = true;
    d.m_bSendMail = true;
    d.m_strMailAddr = "estimate@example.com";
    const std::string name = "見積り項目の名前はちょうど四十八バイトになります";
    for (int i = 0; i < MAX_ITEMS; ++i) {
        ItemGroup& line = d.m_items[i];
        line.m_strName = "項目" + std::to_string(i + 1);
        line.m_nQuantityLink = i % 2 == 0 ? i : i - 1;
        line.m_nSubCount = MAX_SUB_ITEMS;
        for (int j = 0; j < MAX_SUB_ITEMS; ++j) {
            line.m_strSubName[j] = name;
            line.m_dSubPrice[j] = 1234567.89 + j * 1000.25;
        }
    }
    return d;
}
