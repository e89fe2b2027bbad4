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

std::string Price(const PageSheet& sheet, const std::string& sen) {
    return moderntext::YenText(sen, sheet.twoDecimals);
}

std::string Choices(const PageSheet& sheet, const Sheet& data, int i) {
    const PageLine& line = sheet.lines[i];
    const Line& item = data.lines[i];
    if (line.subCount == 0) {
        return std::string(webassets::kNoChoice[0]);
    }
    if (line.subCount == 1) {
        return Fill(webassets::kOneChoice,
                    {line.sen[0], HtmlText(item.choices[0].name), Price(sheet, line.sen[0])});
    }
    std::string options;
    for (int j = 0; j < line.subCount; ++j) {
        options += Fill(webassets::kChoiceOption,
                        {line.sen[j], HtmlText(item.choices[j].name), Price(sheet, line.sen[j])});
    }
    return Fill(webassets::kChoiceList, {line.name, options});
}

std::string Quantity(const PageSheet& sheet, int i) {
    const PageLine& line = sheet.lines[i];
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

void AddLine(std::string& out, const PageSheet& sheet, const Sheet& data, int i) {
    const PageLine& line = sheet.lines[i];
    const std::string link =
        line.field == -1 ? "" : Fill(webassets::kQuantityLink, {std::to_string(line.field)});
    out += Fill(webassets::kLine, {link, line.name, Choices(sheet, data, i), Quantity(sheet, i)});
}

// The estimate block: form, quote, buttons, style and script in one element.
std::string EstimateBlock(const Sheet& data) {
    const PageSheet sheet = ReadSheet(data);
    const bool mail = data.sendMail && !data.mailAddress.empty();

    std::string attributes;
    if (data.withTax) {
        attributes +=
            " data-rate=\"" + std::to_string(moderntext::PageTaxRate(data.taxRate)) + "\"";
    }
    if (sheet.twoDecimals) {
        attributes += " data-dec";
    }
    std::string lines;
    lines.reserve(static_cast<std::size_t>(sheet.count) * kMaxChoices * 128);
    for (int i = 0; i < sheet.count; ++i) {
        AddLine(lines, sheet, data, i);
    }
    const std::string taxRows =
        data.withTax ? Fill(webassets::kTaxRows,
                            {moderntext::TaxLabel(moderntext::PageTaxRate(data.taxRate))})
                     : "";
    const std::string mailLink =
        mail ? Fill(webassets::kMailLink, {moderntext::MailtoAddress(data.mailAddress)}) : "";
    return Fill(webassets::kBlock,
                {attributes, webassets::kStyle, lines, taxRows, mailLink, webassets::kScript});
}

}  // namespace

std::string ModernPageText(const Sheet& data, bool embed) {
    if (embed) {
        return moderntext::AsciiMarkup(EstimateBlock(data));
    }
    return Fill(webassets::kPage, {EstimateBlock(data), pagetext::kMakerSite});
}
