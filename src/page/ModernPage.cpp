#include "page/ModernPage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "page/ModernText.h"
#include "page/PageText.h"
#include "page/WebAssets.h"

namespace {

using moderntext::HtmlText;
using moderntext::U8;

// The lines in use as the page shows them: names ready for HTML, prices in sen, and which
// quantity field each line counts with.
struct Line {
    std::string name;  // never empty: a nameless line is called by its number
    int subCount = 0;
    std::array<std::string, MAX_SUB_ITEMS> sen;
    // The line whose field gives this line's quantity, or -1 for none.
    int field = -1;
};

struct Sheet {
    std::array<Line, MAX_ITEMS> lines;
    int count = 0;
    bool twoDecimals = false;
};

Sheet ReadSheet(const QuoletData& data) {
    Sheet sheet;
    sheet.count = std::clamp(data.m_nItemCount, 0, MAX_ITEMS);
    for (int i = 0; i < sheet.count; ++i) {
        const ItemGroup& item = data.m_items[i];
        Line& line = sheet.lines[i];
        line.name = HtmlText(item.m_strName);
        if (line.name.empty()) {
            line.name = std::string(U8(u8"項目")) + std::to_string(i + 1);
        }
        line.subCount = std::clamp(item.m_nSubCount, 0, MAX_SUB_ITEMS);
        for (int j = 0; j < line.subCount; ++j) {
            line.sen[j] = moderntext::SenText(item.m_dSubPrice[j]);
            sheet.twoDecimals = sheet.twoDecimals || moderntext::HasSen(line.sen[j]);
        }
        // Only a field that exists counts: a link to a line without its own field means none.
        const int link = item.m_nQuantityLink;
        if (link == i || (link >= 0 && link < i && sheet.lines[link].field == link)) {
            line.field = link;
        }
    }
    return sheet;
}

void AddPrice(std::string& out, const Sheet& sheet, const std::string& sen) {
    out += U8(u8"（");
    out += moderntext::YenText(sen, sheet.twoDecimals);
    out += U8(u8"）");
}

void AddChoices(std::string& out, const Sheet& sheet, const QuoletData& data, int i) {
    const Line& line = sheet.lines[i];
    const ItemGroup& item = data.m_items[i];
    if (line.subCount == 0) {
        out += "<span class=\"c\"></span>";
        return;
    }
    if (line.subCount == 1) {
        out += "<span class=\"c\" data-p=\"" + line.sen[0] + "\">";
        out += HtmlText(item.m_strSubName[0]);
        AddPrice(out, sheet, line.sen[0]);
        out += "</span>";
        return;
    }
    out += "<span class=\"c\"><select aria-label=\"" + line.name + "\">";
    for (int j = 0; j < line.subCount; ++j) {
        out += "\n<option value=\"" + line.sen[j] + "\">";
        out += HtmlText(item.m_strSubName[j]);
        AddPrice(out, sheet, line.sen[j]);
        out += "</option>";
    }
    out += "\n</select></span>";
}

void AddQuantity(std::string& out, const Sheet& sheet, int i) {
    const Line& line = sheet.lines[i];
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

void AddLine(std::string& out, const Sheet& sheet, const QuoletData& data, int i) {
    const Line& line = sheet.lines[i];
    out += "<div class=\"r\"";
    if (line.field != -1) {
        out += " data-q=\"" + std::to_string(line.field) + "\"";
    }
    out += "><span class=\"n\">" + line.name + "</span>";
    AddChoices(out, sheet, data, i);
    AddQuantity(out, sheet, i);
    out += "</div>\n";
}

// A markup template of web/ with its slots filled in order.
template <std::size_t N>
std::string Fill(const std::array<std::string_view, N>& parts,
                 const std::array<std::string_view, N - 1>& slots) {
    std::string out(parts[0]);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        out += slots[i];
        out += parts[i + 1];
    }
    return out;
}

// The estimate block: form, quote, buttons, style and script in one element.
std::string EstimateBlock(const QuoletData& data) {
    const Sheet sheet = ReadSheet(data);
    const bool mail = data.m_bSendMail && !data.m_strMailAddr.empty();

    std::string attributes;
    if (data.m_bTax) {
        attributes +=
            " data-rate=\"" + std::to_string(moderntext::PageTaxRate(data.m_nTaxRate)) + "\"";
    }
    if (sheet.twoDecimals) {
        attributes += " data-dec";
    }
    std::string lines;
    lines.reserve(static_cast<std::size_t>(sheet.count) * MAX_SUB_ITEMS * 128);
    for (int i = 0; i < sheet.count; ++i) {
        AddLine(lines, sheet, data, i);
    }
    std::string taxRows;
    if (data.m_bTax) {
        taxRows += U8(u8"<tr><th scope=\"row\" colspan=\"3\">小計</th><td></td></tr>\n");
        taxRows += "<tr><th scope=\"row\" colspan=\"3\">" +
                   moderntext::TaxLabel(moderntext::PageTaxRate(data.m_nTaxRate)) +
                   "</th><td></td></tr>\n";
    }
    std::string mailLink;
    if (mail) {
        mailLink =
            "<a class=\"m\" href=\"mailto:" + moderntext::MailtoAddress(data.m_strMailAddr) + "\">";
        mailLink += U8(u8"この内容をメールで送る</a>");
    }
    return Fill(webassets::kBlock,
                {attributes, webassets::kStyle, lines, taxRows, mailLink, webassets::kScript});
}

}  // namespace

std::string ModernPageText(const QuoletData& data, bool embed) {
    if (embed) {
        return moderntext::AsciiMarkup(EstimateBlock(data));
    }
    return Fill(webassets::kPage, {EstimateBlock(data), pagetext::kMakerSite});
}
