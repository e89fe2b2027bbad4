/*
 * Checks ClassicPage, which turns a Sheet into one HTML page. The page holds a script function
 * keisan and a form table with one row per line in use. keisan adds each line's price, times a
 * quantity field where the line has one, plus an optional floored tax. The head, banner and
 * closing are fixed, so whole-page tests build the expected text around them, while other tests
 * look for pieces in order or for their absence. Further tests cover the tax statement per rate, a
 * row longer than 2048 bytes and number output under a decimal-comma locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "Estimates.h"
#include "page/ClassicPage.h"

namespace {

// The page's head up to its script: the same on every page.
const std::string kHead = R"page(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">
<title>クオレットくん</title>
<!--  quoletkun maker v1.0.2 -->

<script language="javascript">
<!--
)page";

// The banner and the opening of the item table: the same on every page.
const std::string kBanner = R"page(<table cellspacing="0" cellpadding="16"><tr><td>
<table cellspacing="0" cellpadding="0" align="center" bgcolor="#404040" border="0" width="100%">
<tr><td><div align="center">
<font color="#C0C0C0" face="Courier New, Courier, mono" size="-1">quoletkun</font></div>
</td></tr><tr><td>
<div align="center">
<font color="#F0F0F0" size="+3" face="ＭＳ Ｐ明朝, 細明朝体"><b><font size="+2">ク オ レ ッ ト く ん</font> </b></font></div>
</td></tr></table>
<br>
<table cellspacing="0" cellpadding="8" border="1" bordercolor="#FFA828">
)page";

// Everything from the result box's initial text to the end: the same on every page.
const std::string kClosing = R"page(ここに計算結果が表示されます
</textarea>
</form>
<table><tr><td>
<p align="left"><font size="-1" color="#404040">
JavaScriptをサポートしていないブラウザでは動作しませんのでご了承ください。<br>Internet Explorer4.0とNetscape Navigator4.0以降での動作を確認しています。 
</font></p>
</td></tr></table>
<hr>
<table><tr><td>
<p align="left"><font size="-1" color="#404040"><DIV ID="KRDT">
このスクリプトは<a href="https://qmaker.example.com/" target="_blank">かるねあ</a>のクオレットくんメーカーによって作成されました。
</DIV></font></p>
</td></tr></table>
</center>
</body>
</html><!-- このスクリプトはクオレットくんメーカーによって作成されました。 https://qmaker.example.com/  -->
)page";

// A size with two choices and its own quantity field, and a flat fee that shares it.
Sheet SizeAndFee() {
    Sheet d;
    d.lineCount = 2;
    SetLine(d, 0, "Size", 0, {{"S", 100}, {"M", 150}});
    SetLine(d, 1, "Fee", 0, {{"Flat", 20}});
    return d;
}

// Without tax the script writes a single total and the result box has one row. Without mail the
// form has no action and the button only runs the script.
TEST(EstimatePage, SharedQuantityWithoutTaxOrMail) {
    const std::string expected = kHead + R"page(n_table0 = new Array( 100.00, 150.00 );
function keisan(obj) {
var outStr="";
var total=0.00;
total = total + n_table0[document.form1.koumoku0.selectedIndex] * document.form1.kazu0.value;
total = total + 20.00 * document.form1.kazu0.value;
outStr = "合計 : ￥" + total ; document.form2.outbox.value=outStr;
}

// -->
</script>
</head>
<body bgcolor="#FFFFE0" text="#000000">
<center>
<br><p><form name="form1" METHOD="POST">
)page" + kBanner + R"page(    <tr>
        <td>Size</td>
        <td>
            <select NAME="koumoku0">
                <option>S
                <option>M
            </select>
        </td>
        <td rowspan="2">数量 
            <input type="text" name="kazu0" size="8" maxlength="12" value="0">
        </td>
    </tr>
    <tr>
        <td>Fee</td>
        <td>Flat</td>
    </tr>
</table>
</td></tr></table>
<p>
<input type="button" value="計算する" onClick="keisan(this.form)">
</form><p><br>
<p><p>
<form name="form2">
<TEXTAREA NAME="outbox" rows=1 cols=36 wrap="soft">
)page" + kClosing;

    EXPECT_EQ(ClassicPage(SizeAndFee()), expected);
}

TEST(EstimatePage, TaxMailAndOddLinesTakenAsStored) {
    Sheet d;
    d.lineCount = 3;
    d.withTax = true;
    d.sendMail = true;
    d.mailAddress = "shop@example.com";
    // An empty name becomes &nbsp, and a line with no choices gets an empty select.
    SetLine(d, 0, "", -1, {});
    d.lines[0].choices[0].price = 0.5;  // a price left in the first slot still counts
    SetLine(d, 1, "<b>Paper & Ink</b>", 1, {{"A4", 100000000}, {"A3", 0}, {"B5<i>", 12.5}});
    // A single-choice line without a field adds its price as a literal and shows &nbsp in the
    // quantity column, since another line owns a field.
    SetLine(d, 2, "送料", -1, {{"全国一律", 800}});
    SetLine(d, 3, "beyond the count", 3, {{"x", 1}, {"y", 2}});

    // With tax the result shows subtotal, tax and total over three rows. With an address the form
    // mails to it as plain text and the button submits.
    const std::string expected = kHead + R"page(n_table1 = new Array( 100000000.00, 0.00, 12.50 );
function keisan(obj) {
var outStr="";
var total=0.00;
var tax=0.00;
total = total + 0.50;
total = total + n_table1[document.form1.koumoku1.selectedIndex] * document.form1.kazu1.value;
total = total + 800.00;
tax = Math.floor(total*0.05);
outStr="小　計 : " + total + "\n" + "消費税 : " + tax + "\n" + "合　計 : ￥" + (total+tax) ; document.form2.outbox.value=outStr;
}

// -->
</script>
</head>
<body bgcolor="#FFFFE0" text="#000000">
<center>
<br><p><form name="form1" METHOD="POST" ENCTYPE="text/plain" action="mailto:shop@example.com?subject=quolet">
)page" + kBanner + R"page(    <tr>
        <td>&nbsp</td>
        <td>
            <select NAME="koumoku0">
            </select>
        </td>
        <td>&nbsp</td>
    </tr>
    <tr>
        <td><b>Paper & Ink</b></td>
        <td>
            <select NAME="koumoku1">
                <option>A4
                <option>A3
                <option>B5<i>
            </select>
        </td>
        <td>数量 
            <input type="text" name="kazu1" size="8" maxlength="12" value="0">
        </td>
    </tr>
    <tr>
        <td>送料</td>
        <td>全国一律</td>
        <td>&nbsp</td>
    </tr>
</table>
</td></tr></table>
<p>
<input type="submit" value="計算する" onClick="keisan(this.form)">
</form><p><br>
<p><p>
<form name="form2">
<TEXTAREA NAME="outbox" rows=3 cols=36 wrap="soft">
)page" + kClosing;

    EXPECT_EQ(ClassicPage(d), expected);
}

// Only the tax statement depends on the rate: any rate but 5 floors a whole number of sen, and
// a page without tax is the same whatever the rate.
TEST(EstimatePage, TheTaxRateChangesOnlyTheTaxStatement) {
    Sheet d = SizeAndFee();
    d.withTax = true;
    // A default Sheet with tax writes the 5% statement. Finding it lets each rate's page be built
    // by swapping that one statement.
    const std::string legacy = ClassicPage(d);
    const std::string statement = "tax = Math.floor(total*0.05);\n";
    const std::size_t at = legacy.find(statement);
    ASSERT_NE(at, std::string::npos);

    // Other rates first take the total to whole sen: a total of 123.45 at 8 gives
    // Math.round(12345)*8/10000 = 9.876, floored to 9.
    const struct {
        int rate;
        const char* statement;
    } cases[] = {
        {10, "tax = Math.floor(Math.round(total*100)*10/10000);\n"},
        {8, "tax = Math.floor(Math.round(total*100)*8/10000);\n"},
        {1, "tax = Math.floor(Math.round(total*100)*1/10000);\n"},
        {99, "tax = Math.floor(Math.round(total*100)*99/10000);\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        d.taxRate = c.rate;
        EXPECT_EQ(ClassicPage(d), std::string(legacy).replace(at, statement.size(), c.statement));
    }

    // Without tax the page must not depend on the rate, whether it is the legacy rate or 10.
    d.withTax = false;
    d.taxRate = kLegacyTaxRate;
    const std::string untaxed = ClassicPage(d);
    d.taxRate = 10;
    EXPECT_EQ(ClassicPage(d), untaxed);
}

// setUp edits a default Sheet before the page is built; absent lists text that must appear nowhere
// on the page.
struct PieceCase {
    const char* what;
    std::function<void(Sheet&)> setUp;
    std::vector<std::string> inOrder;  // each found after the one before
    std::vector<std::string> absent;
};

TEST(EstimatePage, PiecesForEachKindOfLine) {
    const PieceCase cases[] = {
        {"no lines in use: whole script, empty item table",
         [](Sheet& d) {
             // The line is filled in, but the count stays at its default, so neither its script
             // nor its row appears.
             SetLine(d, 0, "unused", 0, {{"a", 1}, {"b", 2}});
         },
         {"<!--\nfunction keisan(obj) {\nvar outStr=\"\";\nvar total=0.00;\n"
          "outStr = \"合計 : ￥\" + total ; document.form2.outbox.value=outStr;\n}\n",
          "bordercolor=\"#FFA828\">\n</table>\n</td></tr></table>\n"},
         {"n_table", "total = total", "<tr>\n", "kazu", "unused"}},
        {"one sub item: a literal price and plain text, no quantity column",
         [](Sheet& d) {
             d.lineCount = 1;
             SetLine(d, 0, "Fee", -1, {{"Flat", 20}});
         },
         {"<!--\nfunction keisan", "total = total + 20.00;\n",
          "    <tr>\n        <td>Fee</td>\n        <td>Flat</td>\n    </tr>\n</table>\n"},
         {"n_table", "select", "&nbsp", "数量"}},
        {"an owner with two sharers spans three rows; sharers use its field",
         [](Sheet& d) {
             d.lineCount = 4;
             SetLine(d, 0, "A", -1, {{"a", 1}});
             SetLine(d, 1, "B", 1, {{"b1", 2}, {"b2", 3}});
             SetLine(d, 2, "C", 1, {{"c", 5}});
             SetLine(d, 3, "D", 1, {});
         },
         {"total = total + 1.00;\n",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): long lines are split on purpose
          "total = total + n_table1[document.form1.koumoku1.selectedIndex]"
          " * document.form1.kazu1.value;\n",
          "total = total + 5.00 * document.form1.kazu1.value;\n",
          "total = total + 0.00 * document.form1.kazu1.value;\n",
          "<td>a</td>\n        <td>&nbsp</td>\n    </tr>\n",
          "        <td rowspan=\"3\">数量 \n"
          "            <input type=\"text\" name=\"kazu1\" size=\"8\" maxlength=\"12\" "
          "value=\"0\">\n        </td>\n    </tr>\n",
          "<td>C</td>\n        <td>c</td>\n    </tr>\n",
          "<td>D</td>\n        <td>\n            <select NAME=\"koumoku3\">\n"
          "            </select>\n        </td>\n    </tr>\n</table>\n"},
         {"kazu2", "kazu3", "n_table2", "n_table3"}},
        {"links without any owner: factors stay, no quantity column",
         [](Sheet& d) {
             d.lineCount = 2;
             SetLine(d, 0, "A", -1, {{"a", 1}});
             SetLine(d, 1, "B", 0, {{"b", 3}});
         },
         {"total = total + 1.00;\n", "total = total + 3.00 * document.form1.kazu0.value;\n",
          "<td>b</td>\n    </tr>\n</table>\n"},
         {"数量", "&nbsp", "<input type=\"text\""}},
        {"mail flag without an address: the page without mail",
         [](Sheet& d) { d.sendMail = true; },
         {"<br><p><form name=\"form1\" METHOD=\"POST\">\n",
          "<input type=\"button\" value=\"計算する\""},
         {"mailto:", "submit", "ENCTYPE"}},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet d;
        c.setUp(d);
        const std::string page = ClassicPage(d);
        std::size_t at = 0;
        for (const std::string& piece : c.inOrder) {
            const std::size_t found = page.find(piece, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << piece;
            // A missing piece leaves the search start where it was, so the pieces after it are
            // still looked for.
            at = found == std::string::npos ? at : found + piece.size();
        }
        for (const std::string& piece : c.absent) {
            EXPECT_EQ(page.find(piece), std::string::npos) << "unexpected: " << piece;
        }
    }
}

TEST(EstimatePage, LongestRowIsWrittenWhole) {
    Sheet d;
    d.lineCount = 1;
    Line& line = d.lines[0];
    line.name = "L";
    line.choiceCount = kMaxChoices;
    std::string row =
        "    <tr>\n        <td>L</td>\n        <td>\n"
        "            <select NAME=\"koumoku0\">\n";
    for (int j = 0; j < kMaxChoices; ++j) {
        // Each name is 46 copies of one letter, cycling through A to Z, followed by two more
        // bytes. The row holding every choice therefore runs past 2048 bytes.
        line.choices[j].name = std::string(46, static_cast<char>('A' + j % 26)) + "\x82\xa0";
        row += "                <option>" + line.choices[j].name + "\n";
    }
    row += "            </select>\n        </td>\n    </tr>\n</table>\n";
    ASSERT_GT(row.size(), 2048u);  // longer than a line buffer of any usual size

    // The whole row, up to the table's end, must appear unbroken.
    EXPECT_NE(ClassicPage(d).find(row), std::string::npos);
}

TEST(EstimatePage, PricesIgnoreTheProcessLocale) {
    // The name is copied because later setlocale calls may overwrite the string it points to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    // A failed setlocale leaves the locale unchanged, so skipping here needs no restore.
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string page = ClassicPage(SizeAndFee());
    // The locale goes back before the checks so later tests run as before. The prices must still
    // use a decimal point.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_NE(page.find("n_table0 = new Array( 100.00, 150.00 );\n"), std::string::npos) << chosen;
    EXPECT_NE(page.find("total = total + 20.00 * "), std::string::npos) << chosen;
}

}  // namespace
