/*
 * Orders an ItemGroup's sub items by name or by price, in place, with a quicksort that moves each
 * name and its price together. Names compare character by character, reading a Shift_JIS lead byte
 * and the byte after it as one value. ReverseSubItems turns a sorted order around using the same
 * paired swap.
 */
#include "ui/rules/SubItemOrder.h"

#include <cstddef>
#include <utility>

#include "platform/TextCodec.h"

namespace {

// The value of the character at pos, advancing pos; -1 at the end of the name.
int NextCharacter(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        return -1;
    }
    const auto first = static_cast<unsigned char>(text[pos]);
    // A single byte is its own value, 0..255.
    if (!textcodec::IsLeadByte(first)) {
        ++pos;
        return first;
    }
    // A lead byte with nothing after it ends the name there.
    if (pos + 1 >= text.size()) {
        pos = text.size();
        return -1;
    }
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    pos += 2;
    // The pair as one number: bytes 0x82 0xA0 give 0x82*256+0xA0 = 33440.
    return first * 256 + second;
}

void SwapSubItems(ItemGroup& group, int a, int b) {
    std::swap(group.m_strSubName[a], group.m_strSubName[b]);
    std::swap(group.m_dSubPrice[a], group.m_dSubPrice[b]);
}

bool NameLess(const std::string& a, const std::string& b) {
    return CompareSjis(a, b) < 0;
}
bool PriceLess(double a, double b) {
    return a < b;
}

template <typename Keys, typename Less>
void QuickSort(ItemGroup& group, Keys& keys, Less less, int lo, int hi) {
    // The pivot is a copy, so it stays fixed while the swaps move the keys. The keys are the
    // group's own name or price array, so each SwapSubItems call also reorders them.
    const auto pivot = keys[static_cast<std::size_t>((lo + hi) / 2)];
    int i = lo;
    int j = hi;
    while (i <= j) {
        while (less(keys[static_cast<std::size_t>(i)], pivot)) {
            ++i;
        }
        while (less(pivot, keys[static_cast<std::size_t>(j)])) {
            --j;
        }
        if (i <= j) {
            SwapSubItems(group, i, j);
            ++i;
            --j;
        }
    }
    if (lo < j) {
        QuickSort(group, keys, less, lo, j);
    }
    if (i < hi) {
        QuickSort(group, keys, less, i, hi);
    }
}

}  // namespace

int CompareSjis(std::string_view a, std::string_view b) {
    std::size_t pa = 0;
    std::size_t pb = 0;
    for (;;) {
        const int ca = NextCharacter(a, pa);
        const int cb = NextCharacter(b, pb);
        if (ca != cb) {
            // "ab" against "abc" meets -1 against 'c', so the shorter name sorts first.
            return ca < cb ? -1 : 1;  // the end (-1) sorts before every character
        }
        if (ca < 0) {
            return 0;
        }
    }
}

void SortSubItems(ItemGroup& group, SubItemKey key) {
    // With fewer than two sub items there is nothing to order, and hi would be below 0.
    if (group.m_nSubCount < 2) {
        return;
    }
    const int hi = group.m_nSubCount - 1;
    if (key == SubItemKey::Name) {
        QuickSort(group, group.m_strSubName, NameLess, 0, hi);
    } else {
        QuickSort(group, group.m_dSubPrice, PriceLess, 0, hi);
    }
}

void ReverseSubItems(ItemGroup& group) {
    for (int lo = 0, hi = group.m_nSubCount - 1; lo < hi; ++lo, --hi) {
        SwapSubItems(group, lo, hi);
    }
}
