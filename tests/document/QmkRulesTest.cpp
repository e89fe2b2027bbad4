// Sheets with price rules: the file version 1.1, its extension lines and what the reader refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Estimates.h"
#include "QmkTestFiles.h"
#include "document/QmkReader.h"
#include "document/QmkWriter.h"

namespace {

using qmktest::SplitCrLf;

// A web studio's sheet that uses every kind of rule.
Sheet StudioSheet() {
    Sheet d;
    d.lineCount = 4;
    d.withTax = true;
    d.taxRate = 10;
    SetLine(d, 0, "デザイン", -1,
            {{"テンプレート", 30000}, {"オリジナル", 80000}, {"フルオーダー", 150000}});
    SetLine(d, 1, "ページ数", 1, {{"ページ", 5000}});
    SetLine(d, 2, "ロゴ制作", -1, {{"ロゴ", 20000}});
    SetLine(d, 3, "名刺印刷", 3, {{"名刺", 12.5}});
    d.lines[1].unit = "ページ";
    d.lines[1].lowestQuantity = 1;
    d.lines[1].highestQuantity = 50;
    d.lines[1].quantityDiscounts = {{10, 10}, {30, 20}};
    d.lines[2].showIfLine = 0;
    d.lines[2].showIfChoices = {1, 2};
    d.lines[3].unit = "枚";
    d.baseFeeName = "基本料金, 税別";
    d.baseFee = 5000;
    d.minimumCharge = 30000.5;
    d.orderDiscounts = {{100000, 5}, {200000, 10}};
    return d;
}

// The writer's order: count, base fee, minimum charge, order tiers by threshold, line discounts,
// units, ranges, then conditions. Line and choice indexes are 0-based, and condition choices are
// separated by single blanks. The fee name keeps its comma because the price follows the last
// comma.
const std::vector<std::string> kStudioExtensions = {
    "The number of extensions,10",
    "base fee,基本料金, 税別,5000.000000",
    "minimum charge,30000.500000",
    "order discount,100000.000000,5",
    "order discount,200000.000000,10",
    "line discount,1,10,10",
    "line discount,1,30,20",
    "unit,1,ページ",
    "unit,3,枚",
    "quantity range,1,1,50",
    "show if,2,0,1 2",
};

// Only the first occurrence is replaced. A missing `from` is reported as a failure, since the
// unchanged text would otherwise read as the good file and could pass a case by accident.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(QmkRules, ASheetWithRulesIsVersionOneOneWithItsExtensionsAfterTheLastBlock) {
    const Sheet sheet = StudioSheet();
    const std::string text = WriteQmk(sheet);
    const std::vector<std::string> lines = SplitCrLf(text);
    EXPECT_EQ(lines.front(), "<quoletkun maker data format v1.1>");
    ASSERT_GT(lines.size(), kStudioExtensions.size() + 2);
    // The extension block ends two lines before the end: the empty line and the end marker follow
    // it.
    const auto extensions = lines.end() - static_cast<std::ptrdiff_t>(kStudioExtensions.size() + 2);
    EXPECT_EQ(std::vector<std::string>(extensions, lines.end() - 2), kStudioExtensions);
    EXPECT_EQ(*(extensions - 1), "k_reserve_2,0");  // the eighth block ends right before
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "<__end__>");

    // Without its rules the same sheet is the v1.0 file it always was.
    Sheet plain = sheet;
    // Every rule field is reset to its default, including highestQuantity at kHighestQuantity and
    // showIfLine at -1; the tax rate stays.
    plain.baseFeeName.clear();
    plain.baseFee = 0;
    plain.minimumCharge = 0;
    plain.orderDiscounts.clear();
    for (Line& line : plain.lines) {
        line.unit.clear();
        line.lowestQuantity = 0;
        line.highestQuantity = kHighestQuantity;
        line.quantityDiscounts.clear();
        line.showIfLine = -1;
        line.showIfChoices.clear();
    }
    ASSERT_FALSE(plain.HasRules());
    std::string old = text;
    old = Replaced(old, "v1.1>", "v1.0>");
    // The v1.0 text is the v1.1 text with the header changed and the extension lines removed, so
    // rules leave every byte of the base section alone.
    old = Replaced(old, qmktest::Join(kStudioExtensions), "");
    EXPECT_EQ(WriteQmk(plain), old);

    Sheet back;
    ASSERT_EQ(ReadQmk(text, back), QmkReadResult::ok);
    EXPECT_EQ(back, sheet);
    EXPECT_EQ(WriteQmk(back), text);
}

// The writer leaves out what the reader would refuse, so a saved file always opens again.
TEST(QmkRules, RulesThatCannotStandAreNotWritten) {
    Sheet sheet = StudioSheet();
    sheet.lines[3].quantityLink = 1;        // now shares line 1's field: its unit has no place
    sheet.lines[2].showIfChoices = {1, 5};  // line 0 has no choice 5
    // The tiers are out of order, with a duplicate threshold and a 0% tier. The text below keeps
    // 100000/5 and 200000/10: sorted, with the first-listed 100000 tier kept and the 0% tier
    // dropped. The line tiers lose their 100% entry the same way.
    sheet.orderDiscounts = {{200000, 10}, {100000, 5}, {100000, 7}, {50000, 0}};
    sheet.lines[1].quantityDiscounts = {{30, 20}, {10, 10}, {20, 100}};
    const std::string text = WriteQmk(sheet);
    EXPECT_EQ(text.find("unit,3,"), std::string::npos);
    EXPECT_EQ(text.find("show if"), std::string::npos);
    EXPECT_NE(text.find("order discount,100000.000000,5\r\norder discount,200000.000000,10\r\n"
                        "line discount,1,10,10\r\nline discount,1,30,20\r\n"),
              std::string::npos);
    Sheet back;
    ASSERT_EQ(ReadQmk(text, back), QmkReadResult::ok);
    EXPECT_EQ(WriteQmk(back), text);

    // Nothing left that can stand: the file stays v1.0.
    Sheet inert = qmktest::ExampleData();
    inert.lines[1].unit = "枚";  // line 1 shares line 0's field
    EXPECT_EQ(WriteQmk(inert), WriteQmk(qmktest::ExampleData()));
}

TEST(QmkRules, ExtensionLinesAreReadStrictly) {
    const std::string good = WriteQmk(StudioSheet());
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        QmkReadResult result = QmkReadResult::broken;
    };
    // A fee name of this length is refused, as the case using it shows.
    const std::string fortyNine(49, 'x');
    // The count and the lines up to the last order discount, with tiers added up to `tiers`.
    const std::string ordersFrom = qmktest::Join(
        std::vector<std::string>(kStudioExtensions.begin(), kStudioExtensions.begin() + 5));
    const auto ninthTier = [&](int tiers) {
        // Keeps the count, the fee, the minimum and the two tiers, then adds tiers 3 through
        // `tiers` at 200003, 200004 and so on, at 1%. The count rises by tiers - 2, so it stays
        // right: nine tiers give a count of 17 and are refused, eight give 16 and read.
        std::vector<std::string> lines(kStudioExtensions.begin(), kStudioExtensions.begin() + 5);
        lines[0] = "The number of extensions," + std::to_string(10 + tiers - 2);
        for (int k = 3; k <= tiers; ++k) {
            lines.push_back("order discount,20000" + std::to_string(k) + ",1");
        }
        return qmktest::Join(lines);
    };
    // Each case replaces one substring of a good v1.1 file. Unlike base-section numbers, extension
    // values are read strictly: an extra blank, a missing choice, three decimals, out-of-order or
    // repeated lines, an index past the last line and a rule on a line without its own quantity
    // field are all refused. An unknown version in the header gives notQmk, while a v1.0 header
    // with extensions still reads.
    const Case cases[] = {
        {"comments and empty lines between them", "unit,1,", "# note\r\n\r\nunit,1,",
         QmkReadResult::ok},
        {"no extension at all", "The number of extensions,10\r\n",
         "The number of extensions,0\r\n"
         "# the rest is not read\r\n",
         QmkReadResult::ok},
        {"one line missing", "The number of extensions,10", "The number of extensions,11"},
        {"the count missing", "The number of extensions,10\r\n", ""},
        {"an unknown kind", "unit,3,枚", "colour,3,red"},
        {"a v1.0 header", "v1.1>", "v1.0>", QmkReadResult::ok},
        {"an unknown version", "v1.1>", "v1.2>", QmkReadResult::notQmk},
        {"out of order", "unit,1,ページ\r\nunit,3,枚", "unit,3,枚\r\nunit,1,ページ"},
        {"said twice", "unit,3,枚", "unit,1,ページ"},
        {"percent 0", "order discount,100000.000000,5", "order discount,100000.000000,0"},
        {"percent 100", "line discount,1,30,20", "line discount,1,30,100"},
        {"a tier said twice", "order discount,200000.000000", "order discount,100000.000000"},
        {"nine order tiers", ordersFrom, ninthTier(9)},
        {"eight order tiers", ordersFrom, ninthTier(8), QmkReadResult::ok},
        {"a quantity above 99999", "line discount,1,30,20", "line discount,1,100000,20"},
        {"a lowest above the highest", "quantity range,1,1,50", "quantity range,1,51,50"},
        {"a negative quantity", "quantity range,1,1,50", "quantity range,1,-1,50"},
        {"a line index 8", "unit,3,枚", "unit,8,枚"},
        {"a unit of 17 bytes", "unit,3,枚", "unit,3,12345678901234567"},
        {"a unit of 16 bytes", "unit,3,枚", "unit,3,ページページ枚枚", QmkReadResult::ok},
        {"an empty unit", "unit,3,枚", "unit,3,"},
        {"a unit with a tab", "unit,3,枚", "unit,3,\t枚"},
        {"a fee without a name", "base fee,基本料金, 税別,", "base fee,,"},
        {"a fee name of 49 bytes", "base fee,基本料金, 税別,", "base fee," + fortyNine + ","},
        {"a price with three decimals", "minimum charge,30000.500000", "minimum charge,0.005"},
        {"a price above the highest", "minimum charge,30000.500000", "minimum charge,100000000"},
        {"a negative price", "base fee,基本料金, 税別,5000.000000", "base fee,基本料金,-1"},
        {"a unit on a line without a field", "unit,3,枚", "unit,2,枚"},
        {"a range on a line without a field", "quantity range,1,1,50", "quantity range,0,1,50"},
        {"a discount on a line without a field", "line discount,1,30,20", "line discount,2,40,20"},
        {"a condition naming a later line", "show if,2,0,1 2", "show if,2,3,0"},
        {"a condition naming its own line", "show if,2,0,1 2", "show if,2,2,0"},
        {"a choice that does not exist", "show if,2,0,1 2", "show if,2,0,1 3"},
        {"choices not ascending", "show if,2,0,1 2", "show if,2,0,2 1"},
        {"no choice", "show if,2,0,1 2", "show if,2,0,"},
        {"a blank too many", "show if,2,0,1 2", "show if,2,0,1  2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet data;
        EXPECT_EQ(ReadQmk(Replaced(good, c.from, c.to), data), c.result);
    }

    // A condition on a line that shares the field of the line before belongs to the first.
    Sheet shared = StudioSheet();
    shared.lines[2].quantityLink = 1;
    shared.lines[2].showIfLine = -1;
    shared.lines[2].showIfChoices.clear();
    const std::string text = Replaced(WriteQmk(shared), "quantity range,1,1,50\r\n",
                                      "quantity range,1,1,50\r\nshow if,2,0,1\r\n");
    Sheet data;
    EXPECT_EQ(ReadQmk(Replaced(text, "extensions,9", "extensions,10"), data),
              QmkReadResult::broken);
}

// Random valid rules on random sheets come back unchanged and re-save byte for byte.
TEST(QmkRules, RandomRulesReadBackUnchanged) {
    std::mt19937_64 random(1811);
    const auto Int = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int n = 0; n < 300; ++n) {
        Sheet d;
        d.lineCount = Int(0, kMaxLines);
        // Rules are drawn only where the reader accepts them. Units, ranges and tiers go only on
        // lines that own their field (link == g). Conditions go only on lines that head a field
        // (link -1 or g), name an earlier line and list its choices in ascending order.
        for (int g = 0; g < kMaxLines; ++g) {
            Line& line = d.lines[g];
            line.name = "line" + std::to_string(g);
            line.quantityLink = Int(-1, g);
            line.choiceCount = Int(0, 5);
            for (int j = 0; j < line.choiceCount; ++j) {
                line.choices[j] = {"c" + std::to_string(j), Int(0, 9999999) / 100.0};
            }
            if (line.quantityLink == g && Int(0, 1) == 1) {
                line.unit = std::string(static_cast<std::size_t>(Int(1, 16)), 'u');
                line.lowestQuantity = Int(0, 100);
                line.highestQuantity = Int(line.lowestQuantity, kHighestQuantity);
                // Tiers start between 0 and 20 and rise by 1 to 30000, up to eight of them,
                // stopping past kHighestQuantity; percents run from 1 to 99.
                for (int from = Int(0, 20); from <= kHighestQuantity &&
                                            line.quantityDiscounts.size() < 8 && Int(0, 3) != 0;
                     from += Int(1, 30000)) {
                    line.quantityDiscounts.push_back({from, Int(1, 99)});
                }
            }
            const bool heads = line.quantityLink < 0 || line.quantityLink == g;
            if (heads && g > 0 && Int(0, 1) == 1) {
                const int m = Int(0, g - 1);
                for (int j = 0; j < d.lines[m].choiceCount; ++j) {
                    if (Int(0, 1) == 1) {
                        line.showIfChoices.push_back(j);
                    }
                }
                // A condition with no choice is refused, so the line stays unconditional when none
                // was drawn.
                line.showIfLine = line.showIfChoices.empty() ? -1 : m;
            }
        }
        if (Int(0, 1) == 1) {
            d.baseFeeName = "fee";
            d.baseFee = Int(0, 9999999) / 100.0;
        }
        // The minimum charge is zero half the time, otherwise 0.01 to 99999.99.
        d.minimumCharge = Int(0, 1) * Int(1, 9999999) / 100.0;
        for (double from = Int(0, 1000); d.orderDiscounts.size() < 8 && Int(0, 2) != 0;
             from += Int(1, 99999) / 100.0 + 1) {
            // Thresholds rise by more than 1 each time, so rounding the running double to cents
            // keeps them distinct and ascending.
            d.orderDiscounts.push_back({std::round(from * 100) / 100, Int(1, 99)});
        }
        const std::string text = WriteQmk(d);
        Sheet back;
        ASSERT_EQ(ReadQmk(text, back), QmkReadResult::ok) << text;
        ASSERT_EQ(back, d) << text;
        ASSERT_EQ(WriteQmk(back), text);
    }
}

}  // namespace

namespace {

// The reader's seed files with rules: the one as written re-saves byte for byte, the one made
// by hand reads and its save is stable.
TEST(QmkRules, SeedFilesWithRulesRead) {
    // The seed files sit in the fuzzer's corpus, found relative to the fixtures directory.
    const std::string corpus = std::string(QMAKER_FIXTURES) + "/../fuzz/corpus/";
    const std::string written = ReadFile(corpus + "rules.qmk");
    Sheet sheet;
    ASSERT_EQ(ReadQmk(written, sheet), QmkReadResult::ok);
    EXPECT_TRUE(sheet.lines[3].showIfLine == 0 && sheet.lines[4].unit == "か月");
    EXPECT_EQ(WriteQmk(sheet), written);

    Sheet byHand;
    // The hand-made file need not be in the writer's form, so only a stable save is required:
    // reading its save gives an equal sheet.
    ASSERT_EQ(ReadQmk(ReadFile(corpus + "rules_by_hand.qmk"), byHand), QmkReadResult::ok);
    EXPECT_EQ(byHand.minimumCharge, 3000);
    EXPECT_EQ(byHand.lines[0].lowestQuantity, 100);
    Sheet again;
    ASSERT_EQ(ReadQmk(WriteQmk(byHand), again), QmkReadResult::ok);
    EXPECT_EQ(again, byHand);
}

}  // namespace
