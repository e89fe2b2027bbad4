#include "page/ModernPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "Estimates.h"
#include "page/ModernText.h"

namespace {

using moderntext::U8;

// True when text is well-formed UTF-8 (no stray continuation bytes, no truncated sequences).
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(ModernTextTest, NamesBecomeEscapedUtf8) {
    const struct {
        std::string cp932;
        std::string html;
    } cases[] = {
        {"<b>Fee</b> & \"more\" 'x'", "&lt;b&gt;Fee&lt;/b&gt; &amp; &quot;more&quot; &#39;x&#39;"},
        {"サイズ", std::string(U8(u8"サイズ"))},
        // A lead byte at the end and a byte with no meaning in code page 932.
        {"A\x81", std::string(U8(u8"A\uFFFD"))},
        {"\xA0"
         "B",
         std::string(U8(u8"\uFFFDB"))},
        // Control characters are not allowed in an HTML page.
        {"a\x01"
         "b\x7F",
         std::string(U8(u8"a\uFFFDb\uFFFD"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moderntext::HtmlText(c.cp932), c.html) << c.html;
    }
}

TEST(ModernTextTest, PricesBecomeWholeSenAsTheClassicPageWritesThem) {
    const struct {
        double price;
        const char* sen;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.05, "5"},
        {-0.05, "-5"},
        {12.3, "1230"},
        {0.1 + 0.2, "30"},
        {1161.00, "116100"},
        {35.5, "3550"},
        {1234567.89, "123456789"},
        {99999999, "9999999900"},
        {1e20, "10000000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moderntext::SenText(c.price), c.sen) << c.price;
    }
}

TEST(ModernTextTest, AmountsShowThousandsSeparatorsAndYen) {
    const struct {
        const char* sen;
        bool twoDecimals;
        std::u8string_view text;
    } cases[] = {
        {"0", false, u8"0円"},
        {"0", true, u8"0.00円"},
        {"5", true, u8"0.05円"},
        {"100000", false, u8"1,000円"},
        {"123456789", true, u8"1,234,567.89円"},
        {"12345678900", false, u8"123,456,789円"},
        {"-150", true, u8"-1.50円"},
        {"-100000", false, u8"-1,000円"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moderntext::YenText(c.sen, c.twoDecimals), U8(c.text)) << c.sen;
    }
    EXPECT_FALSE(moderntext::HasSen("0"));
    EXPECT_FALSE(moderntext::HasSen("-300"));
    EXPECT_TRUE(moderntext::HasSen("5"));
    EXPECT_TRUE(moderntext::HasSen("-1050"));
}

TEST(ModernTextTest, TaxRateAndItsLabel) {
    EXPECT_EQ(moderntext::TaxLabel(10), U8(u8"消費税（10%）"));
    EXPECT_EQ(moderntext::TaxLabel(8), U8(u8"消費税（8%）"));
    for (const auto& [sheet, page] :
         {std::pair{10, 10}, {8, 8}, {1, 1}, {99, 99}, {0, 5}, {100, 5}, {-1, 5}}) {
        EXPECT_EQ(moderntext::PageTaxRate(sheet), page) << sheet;
    }
}

TEST(ModernTextTest, MailAddressIsPercentEncodedWhereAUrlNeedsIt) {
    EXPECT_EQ(moderntext::MailtoAddress("shop+quote@example.com"), "shop+quote@example.com");
    EXPECT_EQ(moderntext::MailtoAddress("a b\"?&#@例.jp"), "a%20b%22%3F%26%23@%E4%BE%8B.jp");
}

Sheet MarkupSheet() {
    Sheet d;
    d.lineCount = 3;
    d.withTax = true;
    d.taxRate = 8;
    d.sendMail = true;
    d.mailAddress = "shop@example.com";
    SetLine(d, 0, "<i>サイズ</i>", 0, {{"S\x81", 100}, {"M&L", 150.25}});
    SetLine(d, 1, "", 0, {{"\"quoted\"", 20}});
    SetLine(d, 2, "Empty", -1, {});
    return d;
}

TEST(ModernPageTest, FullPageIsUtf8WithEscapedTextAndPricesInSen) {
    const std::string page = ModernPage(MarkupSheet());
    EXPECT_TRUE(IsUtf8(page));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ja\">\n", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find(U8(u8"&lt;i&gt;サイズ&lt;/i&gt;")), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_NE(page.find(U8(u8"<option value=\"10000\">S\uFFFD（100.00円）</option>")),
              std::string::npos);
    EXPECT_NE(page.find(U8(u8"<option value=\"15025\">M&amp;L（150.25円）</option>")),
              std::string::npos);
    EXPECT_NE(page.find(U8(u8"data-p=\"2000\">&quot;quoted&quot;（20.00円）")), std::string::npos);
    // A nameless line is called by its number, so its controls still have a name.
    EXPECT_NE(page.find(U8(u8"aria-label=\"数量（&lt;i&gt;サイズ&lt;/i&gt;、項目2）\"")),
              std::string::npos);
    EXPECT_NE(page.find("data-rate=\"8\" data-dec>"), std::string::npos);
    EXPECT_NE(page.find("href=\"mailto:shop@example.com\""), std::string::npos);
    EXPECT_EQ(Count(page, "https://qmaker.example.com/"), 1u);
}

TEST(ModernPageTest, EmbedBlockIsOneAsciiElementWithoutCredit) {
    for (const Sheet& d : {MarkupSheet(), LargestEstimate()}) {
        const std::string block = EmbedBlock(d);
        for (const char c : block) {
            ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "non-ASCII byte in the block";
        }
        EXPECT_EQ(block.rfind("<div class=\"qmaker-estimate\"", 0), 0u);
        EXPECT_EQ(block.substr(block.size() - 7), "</div>\n");
        EXPECT_EQ(block.find("qmaker.example.com"), std::string::npos);
        EXPECT_EQ(block.find("<html"), std::string::npos);
        EXPECT_NE(block.find("<style>\n@scope {"), std::string::npos);
    }
    // サイズ as character references, and U+FFFD as one too.
    const std::string block = EmbedBlock(MarkupSheet());
    EXPECT_NE(block.find("&lt;i&gt;&#12469;&#12452;&#12474;&lt;/i&gt;"), std::string::npos);
    EXPECT_NE(block.find("S&#65533;"), std::string::npos);
}

TEST(ModernPageTest, QuantityFieldsFollowTheLinksThatExist) {
    Sheet d;
    d.lineCount = 5;
    SetLine(d, 0, "A", 0, {{"a", 1}, {"b", 2}});
    SetLine(d, 1, "B", 0, {{"c", 1}});
    SetLine(d, 2, "C", -1, {{"d", 1}});
    // A link to a line without a field of its own, and one past the line itself: neither has
    // a field to count with.
    SetLine(d, 3, "D", 2, {{"e", 1}});
    SetLine(d, 4, "E", 7, {{"f", 1}});
    const std::string page = ModernPage(d);
    EXPECT_EQ(Count(page, "data-i=\""), 1u);
    EXPECT_EQ(Count(page, "<div class=\"r\" data-q=\"0\">"), 2u);
    EXPECT_EQ(Count(page, "<div class=\"r\">"), 3u);
    EXPECT_NE(page.find(U8(u8"数量は「A」と共通")), std::string::npos);
    EXPECT_NE(page.find(U8(u8"aria-label=\"数量（A、B）\"")), std::string::npos);
}

TEST(ModernPageTest, TwoDecimalsOnlyWhenAChoiceInUseHasSen) {
    Sheet d;
    d.lineCount = 1;
    SetLine(d, 0, "A", -1, {{"a", 1000}, {"b", 20}});
    SetLine(d, 1, "unused", -1, {{"c", 0.5}});
    const std::string whole = ModernPage(d);
    EXPECT_EQ(whole.find("data-dec>"), std::string::npos);
    EXPECT_NE(whole.find(U8(u8"a（1,000円）")), std::string::npos);
    d.lineCount = 2;
    const std::string sen = ModernPage(d);
    EXPECT_NE(sen.find("data-dec>"), std::string::npos);
    EXPECT_NE(sen.find(U8(u8"a（1,000.00円）")), std::string::npos);
}

TEST(ModernPageTest, TaxOffHasNoRateAndOnlyTheTotalLine) {
    Sheet d = MarkupSheet();
    d.withTax = false;
    const std::string page = ModernPage(d);
    EXPECT_EQ(page.find("data-rate"), std::string::npos);
    EXPECT_EQ(page.find(U8(u8"小計")), std::string::npos);
    EXPECT_EQ(Count(page, U8(u8">合計</th>")), 1u);
    d.withTax = true;
    d.taxRate = 0;  // not a rate a sheet can have: the old 5%
    EXPECT_NE(ModernPage(d).find("data-rate=\"5\""), std::string::npos);
}

// Every rule as the page carries it, and nothing of them on a sheet without rules.
TEST(ModernPageTest, PriceRulesBecomeDataAttributesOnlyWhereTheSheetHasThem) {
    Sheet d;
    d.lineCount = 4;
    SetLine(d, 0, "A", -1, {{"a", 100}, {"b", 200}, {"c", 300}});
    SetLine(d, 1, "B", 1, {{"d", 10}});
    SetLine(d, 2, "C", 1, {{"e", 20}});
    SetLine(d, 3, "D", 3, {{"f", 30}});
    const std::string plain = ModernPage(d);
    for (const std::string_view rule : {"data-fee", "data-least", "data-tiers", "data-if",
                                        "data-lo", "data-u", "data-t=", "class=\"s\"", "reckon"}) {
        EXPECT_EQ(plain.find(rule), std::string::npos) << rule;
    }

    d.baseFeeName = "<Fee>";
    d.baseFee = 500.5;
    d.minimumCharge = 2000;
    d.orderDiscounts = {{10000, 5}, {20000.25, 10}};
    d.lines[1].unit = "枚";
    d.lines[1].lowestQuantity = 1;
    d.lines[1].highestQuantity = 50;
    d.lines[1].quantityDiscounts = {{10, 10}, {30, 20}};
    d.lines[1].showIfLine = 0;
    d.lines[1].showIfChoices = {0, 2};
    d.lines[2].showIfLine = 1;  // ignored: the line follows its field's line
    d.lines[3].showIfLine = 3;  // not an earlier line
    const std::string page = ModernPage(d);
    EXPECT_NE(page.find(" data-dec data-fee=\"50050\" data-fn=\"&lt;Fee&gt;\" "
                        "data-least=\"200000\" data-tiers=\"1000000:5 2000025:10\">"),
              std::string::npos);
    EXPECT_EQ(Count(page, "<div class=\"r\" data-q=\"1\" data-if=\"0 0 2\">"), 2u);
    EXPECT_EQ(Count(page, "data-if="), 2u);
    EXPECT_NE(page.find(U8(u8"value=\"1\" data-i=\"1\" data-lo=\"1\" data-hi=\"50\" data-u=\"枚\" "
                           u8"data-t=\"10:10 30:20\" aria-label=\"数量（B、C）\"><span "
                           u8"class=\"u\">枚</span></label><span class=\"e\" "
                           u8"hidden>1〜50で入力してください</span>")),
              std::string::npos);
    // The field without rules of its own keeps the plain field.
    EXPECT_NE(page.find("value=\"0\" data-i=\"3\" aria-label="), std::string::npos);
    EXPECT_EQ(Count(page, "<p class=\"s\"></p>"), 1u);
    EXPECT_EQ(Count(page, "reckon"), 2u);
    EXPECT_EQ(Count(page, "const update"), 1u);
    EXPECT_TRUE(IsUtf8(page));
}

}  // namespace
