#pragma once

#include <string_view>
#include <vector>

#include "document/Sheet.h"

// What a price rule may hold, one rule for the file reader, the writer and the editors: the
// writer leaves out what the reader would refuse, so a saved file always opens again.
namespace pricerules {

// A unit fills at most 16 bytes (8 double-byte characters).
inline constexpr std::size_t kMaxUnitBytes = 16;

// A discount's percent: kMinPercent..kMaxPercent.
inline constexpr int kMinPercent = 1;
inline constexpr int kMaxPercent = 99;
bool ValidPercent(int percent);
bool ValidQuantity(int quantity);  // 0..kHighestQuantity
// An amount of 価格 rules: 0..Choice::kHighestPrice in whole sen.
bool ValidAmount(double amount);
// The 基本料金's name: given, no control characters, at most Choice::kMaxNameBytes.
bool ValidFeeName(std::string_view name);
// A unit: given, no control characters, at most kMaxUnitBytes.
bool ValidUnit(std::string_view unit);

// Whether line g owns its quantity field, the only place a unit, range or quantity discount
// applies.
bool OwnsQuantity(const Sheet& data, int g);
// Whether line g's 表示条件 can stand: it names an earlier line and existing choices of it in
// ascending order, and g is not a line that shares the field of a line before it (the first of
// a shared group carries the condition).
bool ConditionValid(const Sheet& data, int g);

// Removes every condition that no longer stands (see ConditionValid); true when one was removed.
bool DropBrokenConditions(Sheet& data);

// The choices of line `line` were reordered, removed or added: oldIndexOfNew[k] is the index
// choice k had before (-1 for a new one). Conditions naming that line follow their choices; one
// whose choices are all gone is removed. True when a condition was removed.
bool RemapConditions(Sheet& data, int line, const std::vector<int>& oldIndexOfNew);

// Where each choice of `after` was in `before`, by name (the editor keeps names unique; a name
// said twice matches in order), -1 for a new one: the oldIndexOfNew of RemapConditions.
std::vector<int> ChoiceOrigins(const Line& before, const Line& after);

// After the item editor replaced line `line` (it was `before`): conditions follow its choices,
// and any condition that no longer stands is removed (true when one was); a line left without
// its own quantity field drops the field's unit, range and discounts.
bool FollowLineEdit(Sheet& data, int line, const Line& before);

}  // namespace pricerules
