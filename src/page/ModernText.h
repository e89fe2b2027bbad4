#pragma once

#include <string>
#include <string_view>

// Text building blocks of the modern page. Everything here is UTF-8 except where a parameter
// says code page 932.
namespace moderntext {

// A UTF-8 string literal as the bytes the page is made of.
inline std::string_view U8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// Code page 932 text from the sheet as UTF-8 that is safe in HTML text and quoted attributes:
// markup characters become references, bytes without a code page 932 meaning and control
// characters become U+FFFD, so the page is always valid UTF-8 and valid HTML.
std::string HtmlText(std::string_view cp932);

// The price as a whole number of sen: the page's two-decimal text of the price read as an
// integer ("12.30" -> "1230", "-0.05" -> "-5"). A price that has no such text (not a number,
// infinite) is 0.
std::string SenText(double price);

// Whether a sen amount (as SenText gives it) has a fraction of a yen.
bool HasSen(std::string_view sen);

// A sen amount as the page shows it: "1,234,567円", or with two decimals "1,234.50円".
std::string YenText(std::string_view sen, bool twoDecimals);

// The tax rate the page applies: the sheet's whole percent, or the old 5% when the sheet's value
// is outside 1..99.
int PageTaxRate(int sheetRate);

// The label of the tax line, "消費税（10%）".
std::string TaxLabel(int rate);

// bytes with every byte but letters, digits and those of keep as %XX.
std::string PercentEncoded(std::string_view bytes, std::string_view keep);

// An address for a mailto: link, percent-encoded where a URL needs it.
std::string MailtoAddress(std::string_view cp932);

// UTF-8 text as a JSON string, quotes included, in ASCII alone: every character outside ASCII, the
// markup characters < > & and the line separators as \u escapes, so that the string can stand in
// a script element of any page without ending it or opening a comment, and survives being pasted
// into a page of any encoding.
std::string JsonString(std::string_view utf8);

// Code page 932 text from the sheet as such a JSON string; bytes without a code page 932 meaning
// become U+FFFD.
std::string JsonText(std::string_view cp932);

// Every character outside ASCII as an HTML character reference, for a block that must survive
// being pasted into a page of any encoding.
std::string AsciiMarkup(std::string_view utf8);

}  // namespace moderntext
