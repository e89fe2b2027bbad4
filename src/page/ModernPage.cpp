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

std::string Price(const Sheet& sheet, const std::string& sen) {
    return moderntext::YenText(sen, sheet.twoDecimals);
}

std::string Choices(const Sheet& sheet, const QuoletData& data, int i) {
    const Line& line = sheet.lines[i];
    const ItemGroup& item = data.m_items[i];
    if (line.subCount == 0) {
        return std::string(webassets::kNoChoice[0]);
    }
    if (line.subCount == 1) {
        return Fill(webassets::kOneChoice,
                    {line.sen[0], HtmlText(item.m_strSubName[0]), Price(sheet, line.sen[0])});
    }
    std::string options;
    for (int j = 0; j < line.subCount; ++j) {
        options += Fill(webassets::kChoiceOption,
                        {line.sen[j], HtmlText(item.m_strSubName[j]), Price(sheet, line.sen[j])});
    }
    return Fill(webassets::kChoiceList, {line.name, options});
}

std::string Quantity(const Sheet& sheet, int i) {
    const Line& line = sheet.lines[i];
    if (line.field == -1) {
        return std::string(webassets::kNoQuantity[0]);
    }
    if (line.field != i) {
        return Fill(webassets::kSharedQuantity, {sheet.lines[line.field].name});
    }
    std::string counted;
    for (int k = i; k < sheet.count; ++k) {
        if (sheet.lines[k].field == i) {
            if (!counted.empty()) {
                counted += U8(u8"、");
            }
            counted += sheet.lines[k].name;
        }
    }
    return Fill(webassets::kQuantityField, {std::to_string(i), counted});
}

void AddLine(std::string& out, const Sheet& sheet, const QuoletData& data, int i) {
    const Line& line = sheet.lines[i];
    const std::string link =
        line.field == -1 ? "" : Fill(webassets::kQuantityLink, {std::to_string(line.field)});
    out += Fill(webassets::kLine, {link, line.name, Choices(sheet, data, i), Quantity(sheet, i)});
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
    const std::string taxRows =
        data.m_bTax ? Fill(webassets::kTaxRows,
                           {moderntext::TaxLabel(moderntext::PageTaxRate(data.m_nTaxRate))})
                    : "";
    const std::string mailLink =
        mail ? Fill(webassets::kMailLink, {moderntext::MailtoAddress(data.m_strMailAddr)}) : "";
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
