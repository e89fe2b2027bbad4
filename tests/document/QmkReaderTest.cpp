/*
 * Checks ReadQmk against the example fixture and against edited copies of it, and checks that
 * WriteQmk gives back the bytes it read. Most cases split the fixture into lines, apply a list of
 * edits addressed by the file's line numbers, and join the lines with a chosen line end. They then
 * compare the read result, and for some also the read sheet, with ExampleData changed by the case.
 * Further tests pin down what the two reserve lines mean, how negative zero is written and that
 * numbers are parsed and printed the same under a German process locale.
 */
#include "document/QmkReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>

#include "QmkTestFiles.h"
#include "document/QmkWriter.h"

namespace {

using qmktest::ExampleData;
using Lines = std::vector<std::string>;

// Line numbers as in the example file (1 = header, 10 = first item name, 57 = the quantity of
// the last block, 61 = end marker).
std::function<void(Lines&)> Set(std::size_t number, std::string text) {
    // The number is 1-based, as in the file. at() throws on a number past the end, which fails the
    // case instead of writing out of bounds.
    return [number, text = std::move(text)](Lines& lines) { lines.at(number - 1) = text; };
}
std::function<void(Lines&)> Insert(std::size_t before, std::string text) {
    return [before, text = std::move(text)](Lines& lines) {
        // Puts text at position `before`, so it becomes that line. before equal to lines.size() +
        // 1 appends at the end.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before - 1), text);
    };
}
std::function<void(Lines&)> KeepFirst(std::size_t count) {
    // Keeps the first count lines: 0 gives an empty file, 44 cuts the file inside the fifth block.
    return [=](Lines& lines) { lines.resize(count); };
}

// One read case. `edits` run in order on the fixture's lines. A non-null `expected` changes
// ExampleData into the sheet the read must give, and an empty lambda means the example unchanged.
// A null `expected` checks only the result, as for refused files. `eol` joins the lines, so a case
// can try LF or CR line ends.
struct ReadCase {
    const char* what;
    std::vector<std::function<void(Lines&)>> edits;
    QmkReadResult result;
    std::function<void(Sheet&)> expected = nullptr;  // the example's data, changed so
    const char* eol = "\r\n";
};

// Returns the sheet even when the read fails; callers look at the result before relying on it.
Sheet Read(const std::string& text, QmkReadResult& result) {
    Sheet data;
    result = ReadQmk(text, data);
    return data;
}

TEST(QmkReader, ReadsTheExampleAndWritesItBackByteForByte) {
    const std::string file = qmktest::Fixture("example.qmk");
    // The line numbers used by the edits refer to this 61-line layout: eight header lines, then
    // blocks of six lines plus their sub item lines (2, 1 and 0 in the first three blocks), then
    // the empty line and the end marker.
    ASSERT_EQ(qmktest::SplitCrLf(file).size(), 61u);
    QmkReadResult result;
    const Sheet data = Read(file, result);
    ASSERT_EQ(result, QmkReadResult::ok);
    EXPECT_EQ(data, ExampleData());
    EXPECT_EQ(WriteQmk(data), file);
}

// An empty sheet still writes every block: 8 header lines + 8 blocks × 6 lines + the empty line +
// the end marker = 58 lines.
TEST(QmkReader, NewDocumentIsFiftyEightLinesAndReadsBack) {
    const std::string text = WriteQmk(Sheet{});
    const Lines lines = qmktest::SplitCrLf(text);
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[0], "<quoletkun maker data format v1.0>");
    EXPECT_EQ(lines[1], "The number of items,0");
    EXPECT_EQ(lines[4], "mailaddr,");
    const Lines emptyBlock = {"",
                              "item name,",
                              "The number of sub items,0",
                              "The input of quantity,-1",
                              "k_reserve_1,0",
                              "k_reserve_2,0"};
    for (std::ptrdiff_t block = 0; block < kMaxLines; ++block) {
        // Block k fills indexes 8 + 6k through 13 + 6k, for example 50 to 55 for the last block. A
        // block without sub items is its empty separator line plus five key lines, with an
        // unlinked quantity of -1.
        EXPECT_EQ(Lines(lines.begin() + 8 + 6 * block, lines.begin() + 14 + 6 * block), emptyBlock);
    }
    EXPECT_EQ(lines[56], "");
    EXPECT_EQ(lines[57], "<__end__>");
    // The text ends with the CRLF after the end marker, while the split above still counts 58
    // lines, so that final line end does not show up as an extra empty line.
    EXPECT_EQ(text.back(), '\n');

    QmkReadResult result;
    EXPECT_EQ(Read(text, result), Sheet{});
    EXPECT_EQ(result, QmkReadResult::ok);
}

TEST(QmkReader, AcceptsAndRefusesAsTheFormatSays) {
    using R = QmkReadResult;
    // Values of thousands of bytes, to show that lines are not cut at a fixed length.
    const std::string longName(5000, 'x');
    const std::string longSubName(3000, 'y');
    const std::string longAddress = std::string(2000, 'm') + "@example.com";
    // The table has three groups. The first holds hand edits that still read as the example (or as
    // the example changed slightly). The second holds header mistakes, which give notQmk. The
    // third holds broken content. Base-section numbers are lenient: a plus sign or trailing text
    // after an integer is accepted, and blanks in a key match any run of white space or none. A
    // blank the key pattern does not have, though, is refused.
    const ReadCase cases[] = {
        // What hand-edited files may hold.
        {"comments and empty lines anywhere",
         {Insert(1, "# made by hand"), Insert(1, ""), Insert(10, "#"), Insert(10, ""),
          Insert(12, "")},
         R::ok,
         [](Sheet&) {}},
        {"LF-only line ends", {}, R::ok, [](Sheet&) {}, "\n"},
        {"CR-only line ends", {}, R::ok, [](Sheet&) {}, "\r"},
        {"blanks of a key match any white space, also none",
         {Set(2, "Thenumber of\t\titems,2"), Set(3, "tax  calculation, 1"),
          Set(11, "The number of sub items,\t2")},
         R::ok,
         [](Sheet&) {}},
        {"text after a number is ignored, a plus sign is read",
         {Set(11, "The number of sub items,2 lines"), Set(12, "The input of quantity,+0")},
         R::ok,
         [](Sheet&) {}},
        {"a count of 3 keeps the lines that follow",
         {Set(2, "The number of items,3")},
         R::ok,
         [](Sheet& d) { d.lineCount = 3; }},
        {"the last block may own its quantity field",
         {Set(57, "The input of quantity,7")},
         R::ok,
         [](Sheet& d) { d.lines[7].quantityLink = 7; }},
        {"only the last comma separates the price",
         {Set(15, "A,B,1500.000000")},
         R::ok,
         [](Sheet& d) { d.lines[0].choices[0].name = "A,B"; }},
        {"an item name is everything after the key",
         {Set(10, "item name, a, b ")},
         R::ok,
         [](Sheet& d) { d.lines[0].name = " a, b "; }},
        {"the mail address is the first word",
         {Set(4, "sendmail,1"), Set(5, "mailaddr,  shop@example.com sales")},
         R::ok,
         [](Sheet& d) {
             d.sendMail = true;
             d.mailAddress = "shop@example.com";
         }},
        {"prices in other decimal forms",
         {Set(15, "Aコース, 12345678.91"), Set(16, "Bコース,1.5e3xyz"), Set(23, "ギフト包装,.25")},
         R::ok,
         [](Sheet& d) {
             // Decimal and exponent forms are read, and text after the number is ignored:
             // "1.5e3xyz" gives 1500 and ".25" gives 0.25. Nan, inf and hexadecimal prices are
             // refused by cases further down.
             d.lines[0].choices[0].price = 12345678.91;
             d.lines[0].choices[1].price = 1500;
             d.lines[1].choices[0].price = 0.25;
         }},
        {"prices too small for a double read as zero",
         {Set(15, "Aコース,1e-400"), Set(16, "Bコース,0." + std::string(400, '0') + "1"),
          Set(23, "ギフト包装,-0.5e-99999999999999999999")},
         R::ok,
         [](Sheet& d) {
             // Underflow reads as zero rather than as a broken file: 400 leading zeros, 1e-400 and
             // even a negative value with a huge negative exponent. That last one becomes zero and
             // is not refused as negative.
             d.lines[0].choices[0].price = 0;
             d.lines[0].choices[1].price = 0;
             d.lines[1].choices[0].price = 0;
         }},
        {"the highest price and negative zero",
         {Set(15, "Aコース,100000000.000000"), Set(16, "Bコース,-0")},
         R::ok,
         [](Sheet& d) {
             // 100000000 is the highest price accepted, and "-0" is taken as zero, although
             // "-0.01" is refused.
             d.lines[0].choices[0].price = 100000000;
             d.lines[0].choices[1].price = 0;
         }},
        {"char_code 1 and reserve values at the ends of the range",
         {Set(6, "char_code,1"), Set(7, "reserve_1,-2147483648"), Set(8, "reserve_2,2147483647"),
          Set(13, "k_reserve_1,12")},
         R::ok,
         [](Sheet&) {}},
        {"nothing after the eighth block is examined",
         {KeepFirst(59), Insert(60, "garbage"), Insert(61, "<__end__>")},
         R::ok,
         [](Sheet&) {}},
        {"long lines are read whole",
         {Set(10, "item name," + longName), Set(15, longSubName + ",1500"),
          Set(5, "mailaddr," + longAddress)},
         R::ok,
         [&](Sheet& d) {
             // The lambda captures the long strings by reference; they outlive the loop that calls
             // it.
             d.lines[0].name = longName;
             d.lines[0].choices[0].name = longSubName;
             d.mailAddress = longAddress;
         }},

        // Not an estimate file at all.
        {"a header with a trailing blank",
         {Set(1, "<quoletkun maker data format v1.0> ")},
         R::notQmk},
        {"some other text first", {Insert(1, "<html>")}, R::notQmk},

        // Broken files.
        {"an empty file", {KeepFirst(0)}, R::broken},
        {"nothing but comments", {KeepFirst(0), Insert(1, "# only a comment")}, R::broken},
        {"an item count of 9", {Set(2, "The number of items,9")}, R::broken},
        {"an item count of -1", {Set(2, "The number of items,-1")}, R::broken},
        {"a tax flag of 2", {Set(3, "tax calculation,2")}, R::broken},
        {"a char_code of 2", {Set(6, "char_code,2")}, R::broken},
        {"a flag that is no number", {Set(4, "sendmail,yes")}, R::broken},
        {"a misspelt key", {Set(2, "The number of item,2")}, R::broken},
        {"a key with a blank where the pattern has none",
         {Set(3, "tax calculation ,1")},
         R::broken},
        {"a missing mailaddr key", {Set(5, "mail,shop@example.com")}, R::broken},
        {"a reserve value that is no number", {Set(7, "reserve_1,")}, R::broken},
        {"an integer beyond 32 bits", {Set(8, "reserve_2,2147483648")}, R::broken},
        {"a block that does not start with its name", {Set(10, "name,コース")}, R::broken},
        {"49 sub items", {Set(11, "The number of sub items,49")}, R::broken},
        {"a link of 1 in the first block", {Set(12, "The input of quantity,1")}, R::broken},
        {"a link of -2", {Set(20, "The input of quantity,-2")}, R::broken},
        {"a sub item line without comma", {Set(16, "Bコース 2980.5")}, R::broken},
        {"a price that is no number", {Set(16, "Bコース,abc")}, R::broken},
        {"a price of nan", {Set(16, "Bコース,nan")}, R::broken},
        {"an infinite price", {Set(16, "Bコース,inf")}, R::broken},
        {"a hexadecimal price", {Set(16, "Bコース,0x10")}, R::broken},
        {"a price beyond double range", {Set(16, "Bコース,1e999")}, R::broken},
        {"a long price beyond double range despite its exponent",
         {Set(16, "Bコース,1" + std::string(400, '0') + ".5e-10")},
         R::broken},
        {"a small-looking price beyond double range",
         {Set(16, "Bコース,0." + std::string(400, '0') + "1e800")},
         R::broken},

        {"a negative price", {Set(16, "Bコース,-0.01")}, R::broken},
        {"a price above 100000000", {Set(16, "Bコース,100000000.010000")}, R::broken},
        {"an empty sub item name", {Set(23, ",300.000000")}, R::broken},
        {"a sub item name that begins with #", {Set(15, "#Aコース,1500.000000")}, R::broken},
        {"a file that ends inside the block of line 5", {KeepFirst(44)}, R::broken},
        {"a NUL byte ends the text", {Set(10, std::string("item name,ab\0cd", 15))}, R::broken},
    };

    const Lines example = qmktest::SplitCrLf(qmktest::Fixture("example.qmk"));
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = example;
        for (const auto& edit : c.edits) {
            edit(lines);
        }
        QmkReadResult result;
        const Sheet data = Read(qmktest::Join(lines, c.eol), result);
        EXPECT_EQ(result, c.result);
        // Refused reads compare no sheet; what a failed read leaves in `data` is not part of the
        // contract tested here.
        if (c.expected) {
            Sheet expected = ExampleData();
            c.expected(expected);
            EXPECT_EQ(data, expected);
        }
    }
}

// The two reserve lines carry the tax rate and the page style. Every file written before them
// holds 0 in both, and must come back byte for byte.
TEST(QmkReader, ReserveLinesCarryTheTaxRateAndThePageStyle) {
    // Each case replaces one reserve line and gives the tax rate and page style expected after
    // reading, plus the line the writer must produce for them.
    const struct {
        const char* line;
        int rate;
        PageStyle style;
        const char* written;
    } cases[] = {
        {"reserve_2,0", 5, PageStyle::classic, "reserve_2,0"},
        {"reserve_2,5", 5, PageStyle::classic, "reserve_2,0"},
        {"reserve_2,8", 8, PageStyle::classic, "reserve_2,8"},
        {"reserve_2,10", 10, PageStyle::classic, "reserve_2,10"},
        {"reserve_2,1", 1, PageStyle::classic, "reserve_2,1"},
        {"reserve_2,99", 99, PageStyle::classic, "reserve_2,99"},
        {"reserve_2,100", 5, PageStyle::classic, "reserve_2,0"},
        {"reserve_2,-1", 5, PageStyle::classic, "reserve_2,0"},
        {"reserve_2,-2147483648", 5, PageStyle::classic, "reserve_2,0"},
        {"reserve_1,0", 5, PageStyle::classic, "reserve_1,0"},
        {"reserve_1,1", 5, PageStyle::modern, "reserve_1,1"},
        {"reserve_1,2", 5, PageStyle::classic, "reserve_1,0"},
        {"reserve_1,-1", 5, PageStyle::classic, "reserve_1,0"},
    };
    const Lines example = qmktest::SplitCrLf(qmktest::Fixture("example.qmk"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Lines lines = example;
        const std::size_t at = std::string_view(c.line).starts_with("reserve_1,") ? 6 : 7;
        lines[at] = c.line;
        QmkReadResult result;
        const Sheet data = Read(qmktest::Join(lines), result);
        ASSERT_EQ(result, QmkReadResult::ok);
        EXPECT_EQ(data.taxRate, c.rate);
        EXPECT_EQ(data.pageStyle, c.style);
        // The expected file is the fixture with the normalised line. Rates 1 to 99 are kept. 0, 5
        // and anything out of range read as 5 and are written as 0, so older files holding 0 save
        // unchanged. reserve_1 is 1 for the modern style, and any other value is classic, written
        // as 0.
        lines[at] = c.written;
        EXPECT_EQ(WriteQmk(data), qmktest::Join(lines));
    }
}

TEST(QmkReader, NegativeZeroIsWrittenAsZero) {
    QmkReadResult result;
    Lines lines = qmktest::SplitCrLf(qmktest::Fixture("example.qmk"));
    lines[14] = "Aコース,-0.0";
    const Sheet data = Read(qmktest::Join(lines), result);
    ASSERT_EQ(result, QmkReadResult::ok);
    // The reader must store +0, since printing -0.0 with "%f" gives "-0.000000".
    EXPECT_FALSE(std::signbit(data.lines[0].choices[0].price));
    EXPECT_EQ(qmktest::SplitCrLf(WriteQmk(data))[14], "Aコース,0.000000");
}

TEST(QmkReader, NumbersIgnoreTheProcessLocale) {
    // Qt takes the C locale from the environment; a German one writes "%f" with a comma.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        // setlocale returns null when the locale is not installed, and the test is skipped rather
        // than failed.
        GTEST_SKIP() << "no German locale on this machine";
    }
    const std::string file = qmktest::Fixture("example.qmk");
    QmkReadResult result;
    const Sheet data = Read(file, result);
    // Both the read and the write run under the German locale, so neither may depend on the
    // locale's decimal separator.
    const std::string written = WriteQmk(data);
    // The C locale is restored before any check, so a failing expectation cannot leave the German
    // locale set for later tests.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(result, QmkReadResult::ok);
    EXPECT_EQ(data, ExampleData());
    EXPECT_EQ(written, file);
}

}  // namespace
