#include "page/ModernPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Estimates.h"
#include "page/ContentHash.h"
#include "page/ModernText.h"
#include "page/Page.h"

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

// Text of the sheet or of a page becomes a JSON string that no script element can be ended,
// commented or broken by, and a double-byte character whose second byte is \\ or | stays one
// character.
TEST(ModernTextTest, JsonStringsAreAsciiAndCannotLeaveTheirScriptElement) {
    const struct {
        std::string utf8;
        std::string json;
    } cases[] = {
        {"plain text", "\"plain text\""},
        {"</script><script>alert(1)</script>",
         "\"\\u003c/script\\u003e\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\""},
        {"<!-- x -->", "\"\\u003c!-- x --\\u003e\""},
        {"a & b", "\"a \\u0026 b\""},
        {"say \"hi\" 'x'", "\"say \\\"hi\\\" 'x'\""},
        {"C:\\dir\\", "\"C:\\\\dir\\\\\""},
        {"tab\tline\nend\x7F", "\"tab\\u0009line\\u000aend\\u007f\""},
        {std::string(U8(u8"a\u2028b\u2029c")), "\"a\\u2028b\\u2029c\""},
        {std::string(U8(u8"円\U0001F600")), "\"\\u5186\\ud83d\\ude00\""},
        // A stray byte that starts no UTF-8 character.
        {"x\x80y", "\"x\\ufffdy\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moderntext::JsonString(c.utf8), c.json) << c.utf8;
    }
    const struct {
        std::string cp932;
        std::string json;
    } names[] = {
        // ソ 表 能 end in 0x5C, ポ in 0x7C.
        {"\x83\x5C\x95\x5C\x94\x5C\x83\x7C", "\"\\u30bd\\u8868\\u80fd\\u30dd\""},
        {"\x83\x5C\"", "\"\\u30bd\\\"\""},
        // Half-width katakana, a lead byte at the end.
        {"\xBF\xDE\x81", "\"\\uff7f\\uff9e\\ufffd\""},
    };
    for (const auto& c : names) {
        EXPECT_EQ(moderntext::JsonText(c.cp932), c.json) << c.json;
    }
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
    EXPECT_NE(page.find("<script type=\"application/json\">{\"rate\":8,\"dec\":true}</script>"),
              std::string::npos);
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
    EXPECT_EQ(whole.find("\"dec\""), std::string::npos);
    EXPECT_NE(whole.find(U8(u8"a（1,000円）")), std::string::npos);
    d.lineCount = 2;
    const std::string sen = ModernPage(d);
    EXPECT_NE(sen.find("{\"dec\":true}"), std::string::npos);
    EXPECT_NE(sen.find(U8(u8"a（1,000.00円）")), std::string::npos);
}

TEST(ModernPageTest, TaxOffHasNoRateAndOnlyTheTotalLine) {
    Sheet d = MarkupSheet();
    d.withTax = false;
    const std::string page = ModernPage(d);
    EXPECT_EQ(page.find("\"rate\""), std::string::npos);
    EXPECT_EQ(page.find(U8(u8">小計</th>")), std::string::npos);
    EXPECT_EQ(Count(page, U8(u8">合計</th>")), 1u);
    d.withTax = true;
    d.taxRate = 0;  // not a rate a sheet can have: the old 5%
    EXPECT_NE(ModernPage(d).find("{\"rate\":5,"), std::string::npos);
}

// Every rule as the page carries it, and nothing of them on a sheet without rules.
TEST(ModernPageTest, PriceRulesBecomeDataOnlyWhereTheSheetHasThem) {
    Sheet d;
    d.lineCount = 4;
    SetLine(d, 0, "A", -1, {{"a", 100}, {"b", 200}, {"c", 300}});
    SetLine(d, 1, "B", 1, {{"d", 10}});
    SetLine(d, 2, "C", 1, {{"e", 20}});
    SetLine(d, 3, "D", 3, {{"f", 30}});
    const std::string plain = ModernPage(d);
    for (const std::string_view rule : {"\"fee\"", "\"least\"", "\"tiers\"", "data-if", "data-lo",
                                        "class=\"u\"", "data-t=", "class=\"s\"", "reckon"}) {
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
    EXPECT_NE(page.find("{\"dec\":true,\"fee\":\"50050\",\"fn\":\"\\u003cFee\\u003e\","
                        "\"least\":\"200000\",\"tiers\":[[\"1000000\",5],[\"2000025\",10]]}"),
              std::string::npos);
    EXPECT_EQ(Count(page, "<div class=\"r\" data-q=\"1\" data-if=\"0 0 2\">"), 2u);
    EXPECT_EQ(Count(page, "data-if="), 2u);
    EXPECT_NE(page.find(U8(u8"value=\"1\" data-i=\"1\" data-lo=\"1\" data-hi=\"50\" "
                           u8"data-t=\"10:10 30:20\" aria-label=\"数量（B、C）\"><span "
                           u8"class=\"u\">枚</span></label><span class=\"e\" "
                           u8"hidden>1〜50で入力してください</span>")),
              std::string::npos);
    // The field without rules of its own keeps the plain field; a unit alone shows after it.
    EXPECT_NE(page.find("value=\"0\" data-i=\"3\" aria-label="), std::string::npos);
    EXPECT_EQ(Count(page, "class=\"u\""), 1u);
    d.lines[3].unit = "pc";
    EXPECT_NE(ModernPage(d).find(
                  U8(u8"data-i=\"3\" aria-label=\"数量（D）\"><span class=\"u\">pc</span>")),
              std::string::npos);
    EXPECT_EQ(Count(page, "<p class=\"s\"></p>"), 1u);
    // The rules' script, which reads the conditions, in place of the plain one (the scripts are
    // minified, so their data names are what shows which one a page carries).
    EXPECT_EQ(Count(page, "dataset.if"), 2u);
    EXPECT_EQ(Count(ModernPage(MarkupSheet()), "dataset.if"), 0u);
    EXPECT_TRUE(IsUtf8(page));
}

// The issuer of the printed quote travels as data, only what is set; the classic page, the
// script and the style stay what they are without it.
TEST(ModernPageTest, IssuerSettingsBecomeDataOnlyWhereSet) {
    const Sheet plain = MarkupSheet();
    Sheet d = plain;
    d.issuer.name = "</script><b>見本</b>";
    d.issuer.address = "東京都";
    d.issuer.phone = "03-1234-5678";
    d.issuer.registrationNumber = "T1234567890123";
    d.issuer.validDays = 30;
    d.issuer.note = "\"備考\"";
    const std::string page = ModernPage(d);
    EXPECT_NE(page.find("<script type=\"application/json\">{\"rate\":8,\"dec\":true,"
                        "\"by\":\"\\u003c/script\\u003e\\u003cb\\u003e\\u898b\\u672c"
                        "\\u003c/b\\u003e\",\"at\":\"\\u6771\\u4eac\\u90fd\","
                        "\"tel\":\"03-1234-5678\",\"reg\":\"T1234567890123\",\"days\":30,"
                        "\"note\":\"\\\"\\u5099\\u8003\\\"\"}</script>"),
              std::string::npos);
    Sheet some = plain;
    some.issuer.note = "x";
    EXPECT_NE(ModernPage(some).find("{\"rate\":8,\"dec\":true,\"note\":\"x\"}"), std::string::npos);
    for (const std::string_view key : {"\"by\"", "\"at\"", "\"tel\"", "\"reg\"", "\"days\""}) {
        EXPECT_EQ(ModernPage(some).find(key), std::string::npos) << key;
    }
    EXPECT_EQ(PageBytes(d, PageKind::classic), PageBytes(plain, PageKind::classic));
    for (const PageKind kind : {PageKind::modern, PageKind::embed}) {
        const std::string with = PageBytes(d, kind);
        const std::string without = PageBytes(plain, kind);
        ASSERT_NE(with.find("<script>"), std::string::npos);
        EXPECT_EQ(with.substr(with.find("<script>")), without.substr(without.find("<script>")));
        EXPECT_EQ(with.substr(0, with.find("<script type=")),
                  without.substr(0, without.find("<script type=")));
    }
}

}  // namespace

namespace {

// The text of every element named tag in html (after the first '>' of its start tag, up to its
// end tag), as a browser reads it: CR LF as LF.
std::vector<std::string> ElementTexts(std::string html, std::string_view start,
                                      std::string_view end) {
    for (std::size_t at = html.find("\r\n"); at != std::string::npos; at = html.find("\r\n", at)) {
        html.erase(at, 1);
    }
    std::vector<std::string> texts;
    for (std::size_t at = html.find(start); at != std::string::npos; at = html.find(start, at)) {
        const std::size_t from = at + start.size();
        const std::size_t to = html.find(end, from);
        texts.push_back(html.substr(from, to - from));
        at = to;
    }
    return texts;
}

// text with each escape \uXXXX or \xXX of a script as the UTF-8 of its character, so that a
// script and its ASCII form read the same.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t digits = text.compare(i, 2, "\\u") == 0   ? 4
                                   : text.compare(i, 2, "\\x") == 0 ? 2
                                                                    : 0;
        if (digits == 0 || i + 2 + digits > text.size()) {
            out += text[i];
            continue;
        }
        const auto c = static_cast<unsigned>(std::stoul(text.substr(i + 2, digits), nullptr, 16));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        i += 1 + digits;
    }
    return out;
}

// Whether html has an attribute " onNAME=".
bool HasEventHandler(const std::string& html) {
    for (std::size_t at = html.find(" on"); at != std::string::npos;
         at = html.find(" on", at + 1)) {
        std::size_t end = at + 3;
        while (end < html.size() && html[end] >= 'a' && html[end] <= 'z') {
            ++end;
        }
        if (end > at + 3 && end < html.size() && html[end] == '=') {
            return true;
        }
    }
    return false;
}

// A sheet unlike MarkupSheet in every setting the block carries.
Sheet OtherSheet() {
    Sheet d = LargestEstimate();
    d.withTax = false;
    d.sendMail = false;
    return d;
}

Sheet RulesSheet() {
    Sheet d = MarkupSheet();
    d.baseFeeName = "</script><!--";
    d.baseFee = 100;
    d.lines[0].unit = "\x83\x5C";  // ソ
    return d;
}

}  // namespace

TEST(ContentHashTest, Sha256OfKnownMessages) {
    const struct {
        std::string bytes;
        const char* source;
    } cases[] = {
        {"", "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"},
        {"abc", "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='"},
        // 56 bytes: the length no longer fits the first padding block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "'sha256-JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE='"},
        {std::string(1000, 'a'), "'sha256-Qe3s5C1j6Nm/UVqbppMuHCDLyfWl0TRkWttdsblzfqM='"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sha256Source(c.bytes), c.source) << c.bytes.size();
    }
}

// Whatever the sheet, the block's script and style are the same text, and the hash sources
// printed for a host's policy are those of the bytes the pages and blocks actually carry.
TEST(ModernPageTest, ScriptAndStyleAreTheSameForEverySheetAndMatchTheirHashes) {
    const std::string sources = CspSources();
    const auto allowed = [&sources](std::string_view directive, const std::string& text) {
        const std::size_t line = sources.find(std::string(directive) + " ");
        const std::size_t end = sources.find('\n', line);
        return line != std::string::npos &&
               sources.substr(line, end - line).find(Sha256Source(text)) != std::string::npos;
    };
    const Sheet sheets[] = {MarkupSheet(), OtherSheet(), RulesSheet()};
    std::vector<std::string> scripts;
    for (const Sheet& d : sheets) {
        for (const PageKind kind : {PageKind::modern, PageKind::embed}) {
            const std::string bytes = PageBytes(d, kind);
            const auto styles = ElementTexts(bytes, "<style>", "</style>");
            const auto script = ElementTexts(bytes, "<script>", "</script>");
            ASSERT_EQ(script.size(), 1u);
            ASSERT_EQ(styles.size(), kind == PageKind::modern ? 2u : 1u);
            for (const std::string& style : styles) {
                EXPECT_TRUE(allowed("style-src", style));
            }
            EXPECT_EQ(styles.back(),
                      ElementTexts(PageBytes(MarkupSheet(), kind), "<style>", "</style>").back());
            EXPECT_TRUE(allowed("script-src", script[0]));
            scripts.push_back(script[0]);
            // Nothing inline that a policy without 'unsafe-inline' would stop.
            EXPECT_EQ(bytes.find(" style="), std::string::npos);
            EXPECT_FALSE(HasEventHandler(bytes));
            EXPECT_EQ(bytes.find("javascript:"), std::string::npos);
        }
    }
    // Pages then blocks: the same script for sheets without rules, the rules' one for a sheet
    // with them; a block's is the same program with its Japanese text escaped to ASCII.
    EXPECT_EQ(scripts[0], scripts[2]);
    EXPECT_EQ(scripts[1], scripts[3]);
    EXPECT_NE(scripts[0], scripts[4]);
    EXPECT_NE(scripts[1], scripts[5]);
    for (const int page : {0, 4}) {
        const std::string& block = scripts[page + 1];
        EXPECT_TRUE(std::all_of(block.begin(), block.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        EXPECT_LT(scripts[page].size(), block.size());
        EXPECT_EQ(Unescaped(scripts[page]), Unescaped(block));
    }
    // The rules' text stays data: the script element is not ended by it.
    EXPECT_NE(
        PageBytes(RulesSheet(), PageKind::embed).find("\"fn\":\"\\u003c/script\\u003e\\u003c!--\""),
        std::string::npos);
    EXPECT_EQ(std::count(sources.begin(), sources.end(), '\n'), 2);
}

// A page whose script and style are files beside it carries neither inline, and the files hold
// the same text the page would have carried.
TEST(ModernPageTest, PageWithFilesRefersToThemAndCarriesNoScriptOrStyle) {
    for (const Sheet& d : {MarkupSheet(), RulesSheet()}) {
        const ModernPageFiles files = ModernPageWithFiles(d, "my%20quote.js", "my%20quote.css");
        EXPECT_NE(files.html.find("<link rel=\"stylesheet\" href=\"my%20quote.css\">\n</head>"),
                  std::string::npos);
        EXPECT_NE(files.html.find("<script src=\"my%20quote.js\"></script>\n</div>"),
                  std::string::npos);
        EXPECT_EQ(files.html.find("<style"), std::string::npos);
        EXPECT_EQ(files.html.find("<script>"), std::string::npos);
        const std::string page = ModernPage(d);
        // The script of the block to embed: in ASCII, whatever charset a server gives the file.
        EXPECT_EQ("\n" + files.script,
                  ElementTexts(PageBytes(d, PageKind::embed), "<script>", "</script>")[0]);
        const auto styles = ElementTexts(page, "<style>", "</style>");
        // The block's style scoped to the block's element, which holds no style element now.
        EXPECT_EQ("\n" + files.style,
                  styles[0] + "@scope (.qmaker-estimate) {" + styles[1].substr(9));
        // The rest of the page is the page as it always is.
        EXPECT_EQ(files.html.substr(0, files.html.find("<link")),
                  page.substr(0, page.find("<style>")));
    }
}
