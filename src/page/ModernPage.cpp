#include "page/ModernPage.h"

#include <algorithm>
#include <array>

#include "page/ModernAssets.h"
#include "page/ModernText.h"
#include "page/PageText.h"

namespace {

using moderntext::HtmlText;
using moderntext::U8;

// The lines in use as the page shows them: names ready for HTML, prices in sen, and which
// quantity field each line counts with.
struct PageLine {
    std::string name;  // never empty: a nameless line is called by its number
    int subCount = 0;
    std::array<std::string, kMaxChoices> sen;
    // The line whose field gives this line's quantity, or -1 for none.
    int field = -1;
};

struct PageSheet {
    std::array<PageLine, kMaxLines> lines;
    int count = 0;
    bool twoDecimals = false;
};

PageSheet ReadSheet(const Sheet& data) {
    PageSheet sheet;
    sheet.count = std::clamp(data.lineCount, 0, kMaxLines);
    for (int i = 0; i < sheet.count; ++i) {
        const Line& item = data.lines[i];
        PageLine& line = sheet.lines[i];
        line.name = HtmlText(item.name);
        if (line.name.empty()) {
            line.name = std::string(U8(u8"項目")) + std::to_string(i + 1);
        }
        line.subCount = std::clamp(item.choiceCount, 0, kMaxChoices);
        for (int j = 0; j < line.subCount; ++j) {
            line.sen[j] = moderntext::SenText(item.choices[j].price);
            sheet.twoDecimals = sheet.twoDecimals || moderntext::HasSen(line.sen[j]);
        }
        // Only a field that exists counts: a link to a line without its own field means none.
        const int link = item.quantityLink;
        if (link == i || (link >= 0 && link < i && sheet.lines[link].field == link)) {
            line.field = link;
        }
    }
    return sheet;
}

void AddPrice(std::string& out, const PageSheet& sheet, const std::string& sen) {
    out += U8(u8"（");
    out += moderntext::YenText(sen, sheet.twoDecimals);
    out += U8(u8"）");
}

void AddChoices(std::string& out, const PageSheet& sheet, const Sheet& data, int i) {
    const PageLine& line = sheet.lines[i];
    const Line& item = data.lines[i];
    if (line.subCount == 0) {
        out += "<span class=\"c\"></span>";
        return;
    }
    if (line.subCount == 1) {
        out += "<span class=\"c\" data-p=\"" + line.sen[0] + "\">";
        out += HtmlText(item.choices[0].name);
        AddPrice(out, sheet, line.sen[0]);
        out += "</span>";
        return;
    }
    out += "<span class=\"c\"><select aria-label=\"" + line.name + "\">";
    for (int j = 0; j < line.subCount; ++j) {
        out += "\n<option value=\"" + line.sen[j] + "\">";
        out += HtmlText(item.choices[j].name);
        AddPrice(out, sheet, line.sen[j]);
        out += "</option>";
    }
    out += "\n</select></span>";
}

void AddQuantity(std::string& out, const PageSheet& sheet, int i) {
    const PageLine& line = sheet.lines[i];
    if (line.field == -1) {
        out += "<span class=\"q\"></span>";
        return;
    }
    if (line.field != i) {
        out += "<span class=\"q\">";
        out += U8(u8"数量は「");
        out += sheet.lines[line.field].name;
        out += U8(u8"」と共通</span>");
        return;
    }
    // The field's name says every line it counts.
    std::string counted;
    for (int k = i; k < sheet.count; ++k) {
        if (sheet.lines[k].field == i) {
            if (!counted.empty()) {
                counted += U8(u8"、");
            }
            counted += sheet.lines[k].name;
        }
    }
    out += "<span class=\"q\"><label>";
    out += U8(u8"数量");
    out += "<input type=\"text\" inputmode=\"numeric\" autocomplete=\"off\" value=\"0\" data-i=\"" +
           std::to_string(i) + "\" aria-label=\"";
    out += U8(u8"数量（");
    out += counted;
    out += U8(
        u8"）\"></label><span class=\"e\" hidden>0～99999の整数を入力してください</span></span>");
}

void AddLine(std::string& out, const PageSheet& sheet, const Sheet& data, int i) {
    const PageLine& line = sheet.lines[i];
    out += "<div class=\"r\"";
    if (line.field != -1) {
        out += " data-q=\"" + std::to_string(line.field) + "\"";
    }
    out += "><span class=\"n\">" + line.name + "</span>";
    AddChoices(out, sheet, data, i);
    AddQuantity(out, sheet, i);
    out += "</div>\n";
}

// The estimate block: form, quote, buttons, style and script in one element.
std::string EstimateBlock(const Sheet& data) {
    const PageSheet sheet = ReadSheet(data);
    const bool mail = data.sendMail && !data.mailAddress.empty();
    std::string out;
    out.reserve(4096 + static_cast<std::size_t>(sheet.count) * kMaxChoices * 128);

    out += "<div class=\"qmaker-estimate\"";
    if (data.withTax) {
        out += " data-rate=\"" + std::to_string(moderntext::PageTaxRate(data.taxRate)) + "\"";
    }
    if (sheet.twoDecimals) {
        out += " data-dec";
    }
    out += ">\n<style>\n";
    out += modernassets::kStyle;
    out += "\n</style>\n<noscript><p>";
    out +=
        U8(u8"この見積りの計算にはJavaScriptが必要です。ブラウザの設定でJavaScriptを有効にしてくだ"
           u8"さい。");
    out += "</p></noscript>\n<div class=\"f\">\n";
    for (int i = 0; i < sheet.count; ++i) {
        AddLine(out, sheet, data, i);
    }
    out += "</div>\n<div class=\"o\" aria-live=\"polite\">\n<p class=\"d\">";
    out +=
        U8(u8"お見積り日：<span></span></p>\n<table><caption>お見積り内容</caption>\n"
           u8"<thead><tr><th scope=\"col\">項目</th><th scope=\"col\">内容</th>"
           u8"<th scope=\"col\">数量</th><th scope=\"col\">金額</th></tr></thead>\n"
           u8"<tbody></tbody>\n<tfoot>\n");
    if (data.withTax) {
        out += U8(u8"<tr><th scope=\"row\" colspan=\"3\">小計</th><td></td></tr>\n");
        out += "<tr><th scope=\"row\" colspan=\"3\">" +
               moderntext::TaxLabel(moderntext::PageTaxRate(data.taxRate)) +
               "</th><td></td></tr>\n";
    }
    out +=
        U8(u8"<tr class=\"t\"><th scope=\"row\" colspan=\"3\">合計</th><td></td></tr>\n"
           u8"</tfoot></table>\n"
           u8"<p class=\"x\" hidden>数量を直すと合計が表示されます。</p>\n</div>\n"
           u8"<div class=\"b\"><button type=\"button\" class=\"k\">計算する</button>"
           u8"<button type=\"button\" class=\"p\">印刷</button>");
    if (mail) {
        out +=
            "<a class=\"m\" href=\"mailto:" + moderntext::MailtoAddress(data.mailAddress) + "\">";
        out += U8(u8"この内容をメールで送る</a>");
    }
    out += "</div>\n<script>\n";
    out += modernassets::kScript;
    out += "</script>\n</div>\n";
    return out;
}

// The page around the block: a plain background, the heading and the maker's credit.
constexpr std::u8string_view kPageHead =
    u8"<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
    u8"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    u8"<title>お見積り</title>\n<style>\n"
    u8"body{margin:0;padding:16px 8px;background:#fffff0;color:#1a1a1a;"
    u8"font:16px/1.5 system-ui,sans-serif}\n"
    u8"h1{font-size:1.5rem;text-align:center;margin:0 0 16px}\n"
    u8"footer{text-align:center;font-size:14px;margin-top:24px}\n"
    u8"a{color:#0b5394}\n@media print{footer{display:none}body{background:#fff}}\n"
    u8"</style>\n</head>\n<body>\n<main>\n<h1>お見積り</h1>\n";

}  // namespace

std::string ModernPageText(const Sheet& data, bool embed) {
    if (embed) {
        return moderntext::AsciiMarkup(EstimateBlock(data));
    }
    std::string page(U8(kPageHead));
    page += EstimateBlock(data);
    page += U8(u8"</main>\n<footer><p>このページは<a href=\"");
    page += pagetext::kMakerSite;
    page +=
        U8(u8"\">かるねあ</a>のクオレットくんメーカーで作成されました。</p></footer>\n"
           u8"</body>\n</html>\n");
    return page;
}
