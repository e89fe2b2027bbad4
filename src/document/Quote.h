#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "document/Sheet.h"

// The quote of a sheet for the visitor's choices, in whole sen and integers only, the way the
// modern page computes it: the lines (each lowered by its quantity discount), 基本料金, まとめ割引,
// the adjustment up to 最低料金, then tax at the sheet's rate.

struct QuoteRow {
    enum class Kind { line, baseFee, orderDiscount, minimumAdjustment };
    Kind kind = Kind::line;
    int line = -1;  // a line row: the line and its chosen choice
    int choice = -1;
    int quantity = -1;        // -1: the line has no quantity field
    int percent = 0;          // a discounted line or the order discount: its percentage, else 0
    std::int64_t amount = 0;  // sen; the order discount is negative
};

struct Quote {
    // False when a shown quantity is outside its field's range: the page shows no total then,
    // and the quote has no rows.
    bool inRange = true;
    std::vector<QuoteRow> rows;
    std::int64_t subtotal = 0;  // the final amount before tax
    std::int64_t tax = 0;       // 0 when the sheet has no tax
    std::int64_t total = 0;
};

// A price of the sheet in whole sen.
std::int64_t Sen(double price);

// Which lines the visitor sees for the choices: a line in use whose condition's line is shown
// with one of the named choices; a line sharing the field of an earlier one follows the first
// line of the group. chosen[g] is line g's choice index, or -1 for none.
std::array<bool, kMaxLines> ShownLines(const Sheet& data, const std::array<int, kMaxLines>& chosen);

// quantities[k] is the value of line k's own quantity field; a line sharing a field takes the
// value of the line that owns it.
Quote ComputeQuote(const Sheet& data, const std::array<int, kMaxLines>& chosen,
                   const std::array<int, kMaxLines>& quantities);
