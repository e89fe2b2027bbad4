#pragma once

#include <string_view>

#include "document/Sheet.h"

// Orders of the sub items of one line, as the item editor's column headers sort them.

// Compares two Shift_JIS names character by character: a double-byte character is valued
// lead byte * 256 + second byte, any other byte by itself; a lead byte without its second byte
// ends the name. Returns <0, 0 or >0; the shorter of two names that agree so far comes first.
int CompareSjis(std::string_view a, std::string_view b);

enum class ChoiceKey { Name, Price };

// Sorts sub items 0..choiceCount-1 ascending by the key with a plain quicksort (middle pivot,
// not stable: the order of equal keys is the one this procedure gives, and it is what gets
// saved). Names and prices move together.
void SortChoices(Line& group, ChoiceKey key);

// Reverses the order of sub items 0..choiceCount-1.
void ReverseChoices(Line& group);
