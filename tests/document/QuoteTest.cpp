// The quote's money for the visitor's choices, every amount worked out by hand in sen.
#include "document/Quote.h"

#include <gtest/gtest.h>

#include <functional>

#include "Estimates.h"

namespace {

using Kind = QuoteRow::Kind;

// Line 0 has its own field with discount tiers; line 2 shows only when line 1 is 「q」, and
// line 3 shares line 2's field, so it shows and hides with it.
Sheet PriceList() {
    Sheet d;
    d.lineCount = 4;
    d.withTax = true;
    d.taxRate = 10;
    SetLine(d, 0, "A", 0, {{"x", 1000}, {"y", 123.45}});
    SetLine(d, 1, "B", -1, {{"p", 300}, {"q", 700}});
    SetLine(d, 2, "C", 2, {{"z", 2000}});
    SetLine(d, 3, "D", 2, {{"w", 50}});
    // With these tiers, 10 or more units take 10% off and 20 or more take 15%, so 25 units get
    // only the 15% tier.
    d.lines[0].quantityDiscounts = {{10, 10}, {20, 15}};
    d.lines[2].showIfLine = 1;
    d.lines[2].showIfChoices = {1};
    d.lines[2].lowestQuantity = 1;
    d.lines[2].highestQuantity = 5;
    return d;
}

// Holds the QuoteRow fields compared per case, so a whole list of rows is checked at once; choice
// and quantity are checked in RowsNameTheirChoiceAndQuantity.
struct Row {
    Kind kind;
    int line;
    int percent;
    std::int64_t amount;

    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << "{kind " << static_cast<int>(row.kind) << ", line " << row.line << ", " << row.percent
         << "%, " << row.amount << "}";
}

// chosen and quantities are indexed by line, and unlisted entries are 0. Amounts are in sen, so
// 3000'00 is 3000 yen.
struct Case {
    const char* what;
    std::function<void(Sheet&)> change;
    std::array<int, kMaxLines> chosen;
    std::array<int, kMaxLines> quantities;
    std::vector<Row> rows;
    std::int64_t subtotal;
    std::int64_t tax;
    std::int64_t total;
};

// Also serves as the line of rows that belong to no line, such as the base fee.
constexpr int n = -1;  // no choice

TEST(Quote, FollowsTheStepsInWholeSen) {
    const auto none = [](Sheet&) {};
    const Case cases[] = {
        {"below the first tier; line 2 and 3 hidden, their field not checked",
         none,
         {0, 0, 0, 0},
         {3, 0, 0},
         {{Kind::line, 0, 0, 3000'00}, {Kind::line, 1, 0, 300'00}},
         3300'00,
         330'00,
         3630'00},
        {"a tier exactly at its quantity",
         none,
         {0, 0, n, n},
         {10},
         {{Kind::line, 0, 10, 9000'00}, {Kind::line, 1, 0, 300'00}},
         9300'00,
         930'00,
         10230'00},
        {"the highest tier reached",
         none,
         {0, n, n, n},
         {25},
         {{Kind::line, 0, 15, 21250'00}},
         21250'00,
         2125'00,
         23375'00},
        {"a discount of sen prices is whole yen",
         none,
         {1, n, n, n},
         {10},
         {{Kind::line, 0, 10, 1111'50}},
         1111'50,
         111'00,
         1222'50},
        {"a shown group: the shared line takes the field's quantity",
         none,
         {n, 1, 0, 0},
         {0, 0, 2, 9},
         {{Kind::line, 1, 0, 700'00}, {Kind::line, 2, 0, 4000'00}, {Kind::line, 3, 0, 100'00}},
         4800'00,
         480'00,
         5280'00},
        {"a condition on a hidden line hides its line too",
         [](Sheet& d) {
             d.lines[2].quantityLink = -1;
             d.lines[3].quantityLink = -1;
             d.lines[3].showIfLine = 2;
             d.lines[3].showIfChoices = {0};
         },
         {n, 0, 0, 0},
         {},
         {{Kind::line, 1, 0, 300'00}},
         300'00,
         30'00,
         330'00},
        {"base fee only",
         [](Sheet& d) {
             d.baseFeeName = "基本料金";
             d.baseFee = 5000;
         },
         {n, n, n, n},
         {},
         {{Kind::baseFee, n, 0, 5000'00}},
         5000'00,
         500'00,
         5500'00},
        {"no minimum adjustment when nothing is chosen",
         [](Sheet& d) { d.minimumCharge = 3000; },
         {n, n, n, n},
         {},
         {},
         0,
         0,
         0},
        {"the minimum makes up the difference",
         [](Sheet& d) { d.minimumCharge = 3000; },
         {n, 0, n, n},
         {},
         {{Kind::line, 1, 0, 300'00}, {Kind::minimumAdjustment, n, 0, 2700'00}},
         3000'00,
         300'00,
         3300'00},
        {"at the minimum no adjustment",
         [](Sheet& d) { d.minimumCharge = 300; },
         {n, 0, n, n},
         {},
         {{Kind::line, 1, 0, 300'00}},
         300'00,
         30'00,
         330'00},
        {"the order discount pushes below the minimum",
         [](Sheet& d) {
             // 1000 + 700 = 1700 reaches the 1500 tier, and half comes off to leave 850. Then 150
             // makes up the 1000 minimum, so the adjustment follows the discount.
             d.minimumCharge = 1000;
             d.orderDiscounts = {{1500, 50}};
         },
         {0, 1, n, n},
         {1, 0, 1},
         {{Kind::line, 0, 0, 1000'00},
          {Kind::line, 1, 0, 700'00},
          {Kind::orderDiscount, n, 50, -850'00},
          {Kind::minimumAdjustment, n, 0, 150'00}},
         1000'00,
         100'00,
         1100'00},
        {"an order tier exactly at its amount, floored, at 8%",
         [](Sheet& d) {
             d.taxRate = 8;
             // 123.45 + 700 = 823.45 meets the 823.45 tier but not 823.46. 3% of it is 24.7035,
             // floored to 24, and 8% of 799.45 is 63.956, floored to 63.
             d.orderDiscounts = {{500, 1}, {823.45, 3}, {823.46, 4}};
         },
         {1, 1, n, n},
         {1, 0, 1},
         {{Kind::line, 0, 0, 123'45},
          {Kind::line, 1, 0, 700'00},
          {Kind::orderDiscount, n, 3, -24'00}},
         799'45,
         63'00,
         862'45},
        {"the base fee counts towards the order discount, no tax",
         [](Sheet& d) {
             d.withTax = false;
             d.baseFeeName = "基本料金";
             // 0.55 yen is 55 sen. 1000 + 300 + 0.55 = 1300.55 reaches the tier, and 10% of it,
             // 130.055, is floored to 130.
             d.baseFee = 0.55;
             d.orderDiscounts = {{1000, 10}};
         },
         {0, 0, n, n},
         {1},
         {{Kind::line, 0, 0, 1000'00},
          {Kind::line, 1, 0, 300'00},
          {Kind::baseFee, n, 0, 55},
          {Kind::orderDiscount, n, 10, -130'00}},
         1170'55,
         0,
         1170'55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh price list, so one case's change never reaches the next.
        Sheet sheet = PriceList();
        c.change(sheet);
        const Quote quote = ComputeQuote(sheet, c.chosen, c.quantities);
        EXPECT_TRUE(quote.inRange);
        std::vector<Row> rows;
        for (const QuoteRow& row : quote.rows) {
            rows.push_back({row.kind, row.line, row.percent, row.amount});
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(quote.subtotal, c.subtotal);
        EXPECT_EQ(quote.tax, c.tax);
        EXPECT_EQ(quote.total, c.total);
    }
}

TEST(Quote, AShownQuantityOutsideItsRangeGivesNoTotal) {
    const Sheet sheet = PriceList();
    for (const int q : {0, 6}) {
        const Quote quote = ComputeQuote(sheet, {n, 1, 0, 0}, {0, 0, q});
        EXPECT_FALSE(quote.inRange) << q;
        EXPECT_TRUE(quote.rows.empty());
    }
    EXPECT_TRUE(ComputeQuote(sheet, {n, 1, 0, 0}, {0, 0, 5}).inRange);
}

TEST(Quote, RowsNameTheirChoiceAndQuantity) {
    const Quote quote = ComputeQuote(PriceList(), {n, 1, 0, 0}, {0, 0, 2});
    ASSERT_EQ(quote.rows.size(), 3u);
    EXPECT_EQ(quote.rows[0].choice, 1);
    EXPECT_EQ(quote.rows[0].quantity, -1);
    EXPECT_EQ(quote.rows[2].line, 3);
    EXPECT_EQ(quote.rows[2].quantity, 2);
}

}  // namespace
