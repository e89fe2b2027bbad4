#pragma once

#include <string_view>

// The fixed texts of the estimate page, in page order. Line breaks are single line feeds; the
// output stream turns them into CR LF. Japanese text compiles to Shift_JIS.
namespace pagetext {

// The maker's web site, linked from the credit paragraph and named in the closing comment.
inline constexpr std::string_view kMakerSite = "https://qmaker.example.com/";

// Document head up to the title and the version comment.
inline constexpr std::string_view kHead =
    "<html>\n"
    "<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
    "<title>クオレットくん</title>\n"
    "<!--  quoletkun maker v1.0.2 -->\n";

inline constexpr std::string_view kScriptStart =
    "\n"
    "<script language=\"javascript\">\n"
    "<!--\n";

inline constexpr std::string_view kKeisanStart =
    "function keisan(obj) {\n"
    "var outStr=\"\";\n"
    "var total=0.00;\n";

inline constexpr std::string_view kTaxVariable = "var tax=0.00;\n";

inline constexpr std::string_view kTaxLine = "tax = Math.floor(total*0.05);\n";

// The tax statement for any other rate: the subtotal is rounded to whole sen first, so the floor
// works on an exact integer and float noise in the sum cannot cost the visitor a yen. The rate's
// digits go between the two parts.
inline constexpr std::string_view kTaxRateLineStart = "tax = Math.floor(Math.round(total*100)*";
inline constexpr std::string_view kTaxRateLineEnd = "/10000);\n";

// Three result lines: subtotal, tax, total with the yen sign.
inline constexpr std::string_view kResultTax =
    "outStr=\"小　計 : \" + total + \"\\n\" + "
    "\"消費税 : \" + tax + \"\\n\" + "
    "\"合　計 : ￥\" + (total+tax) ; ";

// One result line: the total with the yen sign.
inline constexpr std::string_view kResultNoTax = "outStr = \"合計 : ￥\" + total ; ";

// Ends the result line of either kind.
inline constexpr std::string_view kShowResult = "document.form2.outbox.value=outStr;\n";

inline constexpr std::string_view kKeisanEnd =
    "}\n"
    "\n";

inline constexpr std::string_view kScriptEnd =
    "// -->\n"
    "</script>\n"
    "</head>\n";

// Ends without a line feed: the first form tag continues the line.
inline constexpr std::string_view kBodyStart =
    "<body bgcolor=\"#FFFFE0\" text=\"#000000\">\n"
    "<center>\n"
    "<br><p>";

// Mail on: the form posts as plain text to the address between these two.
inline constexpr std::string_view kFormMailStart =
    "<form name=\"form1\" METHOD=\"POST\" ENCTYPE=\"text/plain\" action=\"mailto:";

inline constexpr std::string_view kFormMailEnd = "?subject=quolet\">\n";

inline constexpr std::string_view kFormNoMail = "<form name=\"form1\" METHOD=\"POST\">\n";

// The banner and the start of the item table.
inline constexpr std::string_view kTableStart =
    "<table cellspacing=\"0\" cellpadding=\"16\"><tr><td>\n"
    "<table cellspacing=\"0\" cellpadding=\"0\" align=\"center\" bgcolor=\"#404040\" "
    "border=\"0\" width=\"100%\">\n"
    "<tr><td><div align=\"center\">\n"
    "<font color=\"#C0C0C0\" face=\"Courier New, Courier, mono\" size=\"-1\">"
    "quoletkun</font></div>\n"
    "</td></tr><tr><td>\n"
    "<div align=\"center\">\n"
    "<font color=\"#F0F0F0\" size=\"+3\" face=\"ＭＳ Ｐ明朝, 細明朝体\">"
    "<b><font size=\"+2\">ク オ レ ッ ト く ん</font> </b></font></div>\n"
    "</td></tr></table>\n"
    "<br>\n"
    "<table cellspacing=\"0\" cellpadding=\"8\" border=\"1\" bordercolor=\"#FFA828\">\n";

// Start of an item row: the name cell, then the choice cell.
inline constexpr std::string_view kRowStart =
    "    <tr>\n"
    "        <td>";

inline constexpr std::string_view kRowMiddle =
    "</td>\n"
    "        <td>";

inline constexpr std::string_view kRowEnd = "    </tr>\n";

// Mail on: the button also submits the form.
inline constexpr std::string_view kTableEndMail =
    "</table>\n"
    "</td></tr></table>\n"
    "<p>\n"
    "<input type=\"submit\" value=\"計算する\" onClick=\"keisan(this.form)\">\n"
    "</form><p><br>\n"
    "<p><p>\n";

inline constexpr std::string_view kTableEndNoMail =
    "</table>\n"
    "</td></tr></table>\n"
    "<p>\n"
    "<input type=\"button\" value=\"計算する\" onClick=\"keisan(this.form)\">\n"
    "</form><p><br>\n"
    "<p><p>\n";

inline constexpr std::string_view kForm2 = "<form name=\"form2\">\n";

inline constexpr std::string_view kOutboxTax =
    "<TEXTAREA NAME=\"outbox\" rows=3 cols=36 wrap=\"soft\">\n";

inline constexpr std::string_view kOutboxNoTax =
    "<TEXTAREA NAME=\"outbox\" rows=1 cols=36 wrap=\"soft\">\n";

inline constexpr std::string_view kOutboxEnd =
    "ここに計算結果が表示されます\n"
    "</textarea>\n"
    "</form>\n";

// Notice for browsers without JavaScript.
inline constexpr std::string_view kNotice =
    "<table><tr><td>\n"
    "<p align=\"left\"><font size=\"-1\" color=\"#404040\">\n"
    "JavaScriptをサポートしていないブラウザでは動作しませんのでご了承ください。<br>"
    "Internet Explorer4.0とNetscape Navigator4.0以降での動作を確認しています。 \n"
    "</font></p>\n"
    "</td></tr></table>\n"
    "<hr>\n";

// Credit paragraph; the maker's site address goes between these two.
inline constexpr std::string_view kCreditStart =
    "<table><tr><td>\n"
    "<p align=\"left\"><font size=\"-1\" color=\"#404040\"><DIV ID=\"KRDT\">\n"
    "このスクリプトは<a href=\"";

inline constexpr std::string_view kCreditEnd =
    "\" target=\"_blank\">かるねあ</a>"
    "のクオレットくんメーカーによって作成されました。\n"
    "</DIV></font></p>\n"
    "</td></tr></table>\n";

// Ends without a line feed: the closing comment follows on the same line.
inline constexpr std::string_view kPageEnd =
    "</center>\n"
    "</body>\n"
    "</html>";

// Closing comment; the maker's site address goes between these two.
inline constexpr std::string_view kCommentStart =
    "<!-- このスクリプトはクオレットくんメーカーによって作成されました。 ";

inline constexpr std::string_view kCommentEnd = "  -->\n";

}  // namespace pagetext
