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
    // A sheet with price rules gets their markup and script; one without keeps its bytes.
    bool rules = false;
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
    sheet.rules = data.HasRules();
    if (sheet.rules) {
        sheet.twoDecimals =
            sheet.twoDecimals ||
            (!data.baseFeeName.empty() && moderntext::HasSen(moderntext::SenText(data.baseFee))) ||
            moderntext::HasSen(moderntext::SenText(data.minimumCharge));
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

// The data attributes of a field's range, unit and discount tiers (empty where it has none).
std::string FieldRules(const Line& item) {
    std::string out;
    if (item.lowestQuantity != 0) {
        out += " data-lo=\"" + std::to_string(item.lowestQuantity) + "\"";
    }
    if (item.highestQuantity != kHighestQuantity) {
        out += " data-hi=\"" + std::to_string(item.highestQuantity) + "\"";
    }
    if (!item.unit.empty()) {
        out += " data-u=\"" + HtmlText(item.unit) + "\"";
    }
    if (!item.quantityDiscounts.empty()) {
        out += " data-t=\"";
        for (const QuantityDiscount& tier : item.quantityDiscounts) {
            out += (&tier == &item.quantityDiscounts.front() ? "" : " ") +
                   std::to_string(tier.from) + ":" + std::to_string(tier.percent);
        }
        out += '"';
    }
    return out;
}

std::string Quantity(const PageSheet& sheet, const Sheet& data, int i) {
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
    const Line& item = data.lines[i];
    const std::string rules = sheet.rules ? FieldRules(item) : "";
    if (rules.empty()) {
        return Fill(webassets::kQuantityField, {std::to_string(i), counted});
    }
    const std::string lowest = std::to_string(item.lowestQuantity);
    const std::string unit =
        item.unit.empty() ? "" : Fill(webassets::kUnitLabel, {HtmlText(item.unit)});
    return Fill(webassets::kRulesQuantityField, {lowest, std::to_string(i), rules, counted, unit,
                                                 lowest, std::to_string(item.highestQuantity)});
}

// The display condition of line i as data-if="line choice ...": a line that shares a field
// follows the condition of the field's line. Empty for a line that always shows.
std::string Condition(const PageSheet& sheet, const Sheet& data, int i) {
    const int owner = sheet.lines[i].field >= 0 ? sheet.lines[i].field : i;
    const Line& item = data.lines[owner];
    if (!sheet.rules || item.showIfLine < 0 || item.showIfLine >= owner) {
        return "";
    }
    std::string out = " data-if=\"" + std::to_string(item.showIfLine);
    for (const int choice : item.showIfChoices) {
        out += " " + std::to_string(choice);
    }
    return out + '"';
}

void AddLine(std::string& out, const PageSheet& sheet, const Sheet& data, int i) {
    const PageLine& line = sheet.lines[i];
    const std::string link =
        (line.field == -1 ? "" : Fill(webassets::kQuantityLink, {std::to_string(line.field)})) +
        Condition(sheet, data, i);
    out += Fill(webassets::kLine,
                {link, line.name, Choices(sheet, data, i), Quantity(sheet, data, i)});
}

// The data attributes of the order's rules: base fee and its name, minimum charge, order
// discount tiers (amounts in sen).
std::string OrderRules(const Sheet& data) {
    std::string out;
    if (!data.baseFeeName.empty()) {
        out += " data-fee=\"" + moderntext::SenText(data.baseFee) + "\" data-fn=\"" +
               HtmlText(data.baseFeeName) + "\"";
    }
    if (data.minimumCharge != 0) {
        out += " data-least=\"" + moderntext::SenText(data.minimumCharge) + "\"";
    }
    if (!data.orderDiscounts.empty()) {
        out += " data-tiers=\"";
        for (const OrderDiscount& tier : data.orderDiscounts) {
            out += (&tier == &data.orderDiscounts.front() ? "" : " ") +
                   moderntext::SenText(tier.from) + ":" + std::to_string(tier.percent);
        }
        out += '"';
    }
    return out;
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
    if (sheet.rules) {
        attributes += OrderRules(data);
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
    if (!sheet.rules) {
        return Fill(webassets::kBlock, {attributes, webassets::kStyle, lines, taxRows, "", mailLink,
                                        webassets::kScript});
    }
    const std::string style =
        std::string(webassets::kStyle) + "\n" + std::string(webassets::kRulesStyle);
    const std::string script = std::string(webassets::kScriptAround[0]) +
                               std::string(webassets::kRulesScript) +
                               std::string(webassets::kScriptAround[1]);
    return Fill(webassets::kBlock,
                {attributes, style, lines, taxRows, webassets::kStatusNote[0], mailLink, script});
}

}  // namespace

std::string ModernPageText(const Sheet& data, bool embed) {
    if (embed) {
        return moderntext::AsciiMarkup(EstimateBlock(data));
    }
    return Fill(webassets::kPage, {EstimateBlock(data), pagetext::kMakerSite});
}
