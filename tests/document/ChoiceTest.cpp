/*
 * Table-driven checks of Choice: the item-name and price rule in its full and field-limited forms,
 * reading and formatting price text, and byte-limited shortening of names. Each table row runs
 * through the same assertions, and Message turns a null refusal into "accepted" so both outcomes
 * compare as strings. The refusal texts below must match Choice's messages byte for byte.
 */
#include "document/Choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const std::string kEmpty = "品名を入力してください";
const std::string kHash = "品名の先頭に#は使えません。";
const std::string kRange = "価格の範囲オーバー";
const std::string kControl = "品名に改行やタブなどの制御文字は使えません。";
const std::string kLong = "品名は48バイト(全角24文字)までです。";
const std::string kBadChars = "価格に半角数字以外の文字は入力できません。";
const std::string kTwoPoints = "エラー。小数点が2つあります。";
const std::string kDecimals = "小数点以下は２位までです。";

// Choice returns nullptr for accepted input; mapping that to "accepted" lets one EXPECT_EQ cover
// both outcomes and prints a readable value on failure.
std::string Message(const char* refusal) {
    return refusal == nullptr ? std::string("accepted") : std::string(refusal);
}

// 漢 is two bytes: after 47 one-byte characters it straddles the 48th byte.
const std::string k47 = std::string(47, 'a');

// One name/price pair with the expected result of each check. In the typed column the length and
// control-character rows are "accepted", so those cases are left to the field itself and only the
// empty-name, leading-# and price-range checks remain.
struct NameCase {
    const char* label;
    std::string name;
    double price;
    std::string full;   // the whole rule
    std::string typed;  // the checks 追加 makes on its limited field
};

TEST(ChoiceTest, NamesAndPricesFollowOneRule) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The "before" rows fix the order of checks. The 61-byte name ending in a carriage return
    // gives kControl, not kLong. "#a" with price -1 gives kHash, not kRange. "a\n" with price 1e9
    // gives kRange. So the order is hash, then price range, then control characters, then length.
    // 99999999 is the highest price accepted, so 99999999.99 is refused.
    const NameCase cases[] = {
        {"plain", "松", 1500, "accepted", "accepted"},
        {"exactly 48 bytes", std::string(48, 'a'), 1, "accepted", "accepted"},
        {"49 bytes", std::string(49, 'a'), 1, kLong, "accepted"},
        {"double-byte ending at 48", std::string(46, 'a') + "漢", 1, "accepted", "accepted"},
        {"double-byte straddling 48", k47 + "漢", 1, kLong, "accepted"},
        {"24 double-byte characters", "漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢", 1,
         "accepted", "accepted"},
        {"empty", "", 1, kEmpty, kEmpty},
        {"leading #", "#1", 1, kHash, kHash},
        {"# later", "a#", 1, "accepted", "accepted"},
        {"full-width ＃ first", "＃1", 1, "accepted", "accepted"},
        {"leading space", " a", 1, "accepted", "accepted"},
        {"tab", "a\tb", 1, kControl, "accepted"},
        {"line feed", "a\nb", 1, kControl, "accepted"},
        {"DEL", "a\x7F", 1, kControl, "accepted"},
        {"control before length", std::string(60, 'a') + "\r", 1, kControl, "accepted"},
        {"# before the price", "#a", -1, kHash, kHash},
        {"price 0", "a", 0, "accepted", "accepted"},
        {"price -0", "a", -0.0, "accepted", "accepted"},
        {"highest price", "a", 99999999, "accepted", "accepted"},
        {"99999999.99", "a", 99999999.99, kRange, kRange},
        {"100000000", "a", 100000000, kRange, kRange},
        {"negative", "a", -0.01, kRange, kRange},
        {"NaN", "a", nan, kRange, kRange},
        {"infinite", "a", inf, kRange, kRange},
        {"range before control", "a\n", 1e9, kRange, kRange},
    };
    // Every row is checked against both Refusal and TypedRefusal, so a change to one rule shows in
    // both columns.
    for (const NameCase& c : cases) {
        // Labels each failure with its row, since all rows share one test.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Message(Choice::Refusal(c.name, c.price)), c.full);
        EXPECT_EQ(Message(Choice::TypedRefusal(c.name, c.price)), c.typed);
    }
}

// value and shown are checked only for accepted texts; a null shown marks a refused text.
struct PriceCase {
    const char* text;
    std::string refusal;
    double value;  // when accepted
    const char* shown;
};

// An empty text and a lone "." both read as 0. Only plain ASCII digits and at most one point are
// taken: signs, spaces, separators, full-width digits, exponents, hex and "inf" are all kBadChars.
TEST(ChoiceTest, PriceTextsAreReadOrRefused) {
    const PriceCase cases[] = {
        {"", "accepted", 0, "0.00"},
        {".", "accepted", 0, "0.00"},
        {"0", "accepted", 0, "0.00"},
        {"007", "accepted", 7, "7.00"},
        {"5.", "accepted", 5, "5.00"},
        {".5", "accepted", 0.5, "0.50"},
        {"1.23", "accepted", 1.23, "1.23"},
        {"99999999.99", "accepted", 99999999.99, "99999999.99"},  // then out of range
        {"100000000", "accepted", 100000000, "100000000.00"},
        {"-0", kBadChars, 0, nullptr},
        {"+1", kBadChars, 0, nullptr},
        {" 1", kBadChars, 0, nullptr},
        {"1,000", kBadChars, 0, nullptr},
        {"１２", kBadChars, 0, nullptr},
        {"1e5", kBadChars, 0, nullptr},
        {"1E5", kBadChars, 0, nullptr},
        {"0x10", kBadChars, 0, nullptr},
        {"inf", kBadChars, 0, nullptr},
        {"1.2.3", kTwoPoints, 0, nullptr},
        {"..", kTwoPoints, 0, nullptr},
        {"1.234", kDecimals, 0, nullptr},
        {"0.001", kDecimals, 0, nullptr},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Message(Choice::PriceTextRefusal(c.text)), c.refusal);
        if (c.shown != nullptr) {
            // Exact double equality: "1.23" must read as the same double as the literal 1.23.
            EXPECT_EQ(Choice::PriceFromText(c.text), c.value);
            EXPECT_EQ(Choice::PriceText(Choice::PriceFromText(c.text)), c.shown);
        }
    }
    // More digits than a double holds is out of range, not zero.
    EXPECT_TRUE(std::isinf(Choice::PriceFromText("1" + std::string(400, '0'))));
    // The infinite price then fails the range check, so oversized text cannot pass as a small
    // price.
    EXPECT_EQ(Choice::Refusal("a", Choice::PriceFromText("1" + std::string(400, '0'))), kRange);
}

// Shortened(text, n) keeps only whole characters within n bytes and appends "…" when it cuts. Each
// of these three characters counts two bytes, as the 6-byte case shows. At 5 the third would
// straddle the limit, so 4 bytes remain plus "…".
TEST(ChoiceTest, ShortenedNamesKeepWholeCharacters) {
    EXPECT_EQ(Choice::Shortened("松竹梅", 6), "松竹梅");
    EXPECT_EQ(Choice::Shortened("松竹梅", 5), "松竹…");
    // 47 bytes plus a two-byte character would need 49, so the cut falls after the 47 single
    // bytes.
    EXPECT_EQ(Choice::Shortened(k47 + "漢漢", 48), k47 + "…");
    // A ten-million-byte name still gives 48 bytes plus "…".
    EXPECT_EQ(Choice::Shortened(std::string(10'000'000, 'x'), 48), std::string(48, 'x') + "…");
    // Half-width katakana are single bytes.
    EXPECT_EQ(Choice::Shortened("ｱｲｳｴ", 3), "ｱｲｳ…");
}

}  // namespace
