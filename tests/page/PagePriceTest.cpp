// Prices on the page read as "%-.2f" writes them, whatever the value.
#include "page/PagePrice.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

// Starts from an empty string, so the result holds only what AppendPagePrice appends.
std::string Page(double price) {
    std::string out;
    AppendPagePrice(out, price);
    return out;
}

// 400 bytes hold the longest case: DBL_MAX has 309 integer digits, plus ".00" and the terminating
// NUL makes 313.
std::string Printf(double price) {
    char out[400];
    std::snprintf(out, sizeof out, "%-.2f", price);  // the test runs in the C locale
    return out;
}

TEST(PagePrice, WritesWhatPrintfWrites) {
    // Includes -0.0, which printf writes with its sign, values such as 0.125 and 0.375 that are
    // exact binary ties at the third decimal, and values such as 2.675 and 1.005 that are stored
    // just off their decimal spelling.
    const double values[] = {0,
                             -0.0,
                             0.5,
                             100,
                             1500,
                             0.125,
                             0.375,
                             2.675,
                             1.005,
                             0.0049,
                             0.005,
                             0.015,
                             99999999.99,
                             1e8,
                             1e13 + 0.125,
                             1e15,
                             123456789012345.67,
                             DBL_MAX,
                             DBL_MIN,
                             -2980.5};
    for (const double value : values) {
        EXPECT_EQ(Page(value), Printf(value)) << value;
    }
    // A fixed seed makes every run draw the same 200000 values, so a failure repeats.
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        const double any = std::uniform_real_distribution<double>(0, 1e8)(random);
        // ASSERT stops at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(Page(any), Printf(any)) << any;
        // Whole-cent values, the usual shape of a price.
        const double cents = std::round(any * 100) / 100;
        ASSERT_EQ(Page(cents), Printf(cents)) << cents;
        const double halves = std::round(any * 8) / 8;  // exact ties at x.125, x.375, ...
        ASSERT_EQ(Page(halves), Printf(halves)) << halves;
    }
}

}  // namespace
