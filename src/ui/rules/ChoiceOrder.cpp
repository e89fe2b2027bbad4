/*
 * Orders the first choiceCount sub items of a line by Shift_JIS name or by price, or reverses
 * them. CompareSjis reads both names through NextCharacter, which folds a lead byte and its
 * follower into one value; SortChoices runs a recursive middle-pivot quicksort that compares
 * group.choices in place and swaps name and price together through SwapChoices.
 */
#include "ui/rules/ChoiceOrder.h"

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
    if (!textcodec::IsLeadByte(first)) {
        ++pos;
        return first;
    }
    if (pos + 1 >= text.size()) {
        pos = text.size();
        return -1;
    }
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    pos += 2;
    // Bytes 0x82 then 0xA0 give 0x82A0; a nonzero lead byte puts every double-byte value above any
    // single byte.
    return first * 256 + second;
}

void SwapChoices(Line& group, int a, int b) {
    std::swap(group.choices[a].name, group.choices[b].name);
    std::swap(group.choices[a].price, group.choices[b].price);
}

bool NameLess(const Choice& a, const Choice& b) {
    return CompareSjis(a.name, b.name) < 0;
}
bool PriceLess(const Choice& a, const Choice& b) {
    return a.price < b.price;
}

template <typename Keys, typename Less>
void QuickSort(Line& group, Keys& keys, Less less, int lo, int hi) {
    // The pivot is copied, so swaps that move its element do not change it.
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
            SwapChoices(group, i, j);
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
            return ca < cb ? -1 : 1;  // the end (-1) sorts before every character
        }
        if (ca < 0) {
            return 0;
        }
    }
}

void SortChoices(Line& group, ChoiceKey key) {
    // With fewer than two there is nothing to sort.
    if (group.choiceCount < 2) {
        return;
    }
    const int hi = group.choiceCount - 1;
    if (key == ChoiceKey::Name) {
        QuickSort(group, group.choices, NameLess, 0, hi);
    } else {
        QuickSort(group, group.choices, PriceLess, 0, hi);
    }
}

void ReverseChoices(Line& group) {
    // Swaps from both ends inward: with 5 items, 0↔4 and 1↔3, and 2 stays.
    for (int lo = 0, hi = group.choiceCount - 1; lo < hi; ++lo, --hi) {
        SwapChoices(group, lo, hi);
    }
}
