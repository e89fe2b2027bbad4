#pragma once

#include <array>
#include <string>

#include "platform/Charset.h"

inline constexpr int MAX_ITEMS = 8;
inline constexpr int MAX_SUB_ITEMS = 48;

// One item line of an estimate: a name, up to 48 priced choices and its quantity link.
// Quantity link of line i: -1 no quantity field, i its own field, k < i shares line k's field.
struct ItemGroup {
    std::string m_strName;
    int m_nSubCount = 0;
    int m_nQuantityLink = -1;
    std::array<std::string, MAX_SUB_ITEMS> m_strSubName{};
    std::array<double, MAX_SUB_ITEMS> m_dSubPrice{};

    bool operator==(const ItemGroup&) const = default;
};
