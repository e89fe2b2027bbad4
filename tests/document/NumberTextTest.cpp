// Numbers in files: written as "%f" writes them, read as strtod reads them, in any locale.
#include "document/FixedDecimal.h"
#include "document/LineScanner.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::string Formatted(double value) {
    char out[kFixedDecimalSize];
    return std::string(out, FormatFixed6(value, out));
}

std::string Printf(double value) {
    char out[kFixedDecimalSize + 10];
    std::snprintf(out, sizeof out, "%f", value);  // the test runs in the C locale
    return out;
}

TEST(NumberText, WritesWhatPrintfWrites) {
    const double values[] = {
        0.0,
        -0.0,
        1500,
        2980.5,
        12345678.91,
        100000000,
        0.01,
        0.1,
        1e-7,
        5e-7,
        -1e-9,
        0.0078125,  // exactly half a millionth above 0.007812: ties go to the even digit
        0.0234375,
        999999.9999995,
        999999999999.9999,
        1e12,
        123456789012345.678,
        DBL_MAX,
        DBL_MIN,
        4.9e-324,
        -2980.5,
        INFINITY,
        -INFINITY,
        NAN};
    for (const double value : values) {
        EXPECT_EQ(Formatted(value), Printf(value)) << value;
    }
    std::mt19937_64 random(42);
    for (int i = 0; i < 200000; ++i) {
        const double cents = std::uniform_real_distribution<double>(0, 1e8)(random);
        const double scaled =
            std::ldexp(cents, std::uniform_int_distribution<int>(-60, 10)(random));
        ASSERT_EQ(Formatted(scaled), Printf(scaled)) << scaled;
        const double price = std::round(cents * 100) / 100;
        ASSERT_EQ(Formatted(price), Printf(price)) << price;
    }
}

TEST(NumberText, ReadsDecimalsAsStrtodDoes) {
    std::mt19937_64 random(43);
    auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += static_cast<char>('0' + random() % 10);
        }
        return text;
    };
    for (int i = 0; i < 200000; ++i) {
        // Short forms (up to 15 digits) as well as longer ones and exponents.
        std::string text = digits(1 + static_cast<int>(random() % 12));
        if (random() % 4 != 0) {
            text += "." + digits(static_cast<int>(random() % 9));
        }
        if (random() % 8 == 0) {
            text += "e" + std::to_string(static_cast<int>(random() % 40) - 20);
        }
        const auto value = ScanDecimal(text);
        ASSERT_TRUE(value) << text;
        ASSERT_EQ(*value, std::strtod(text.c_str(), nullptr)) << text;
    }
}

}  // namespace
