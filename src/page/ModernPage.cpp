#include "page/ModernPage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "page/ContentHash.h"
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

// The data attributes of a field's range and discount tiers (empty where it has none); the
// script reads the unit from the label after the field.
std::string FieldRules(const Line& item) {
    std::string out;
    if (item.lowestQuantity != 0) {
        out += " data-lo=\"" + std::to_string(item.lowestQuantity) + "\"";
    }
    if (item.highestQuantity != kHighestQuantity) {
        out += " data-hi=\"" + std::to_string(item.highestQuantity) + "\"";
    }
    if (!item.quantityDiscounts.empty()) {
        out += " data-t=\"";
        for (const QuantityDiscount& tier : item.quantityDiscounts) {
            if (&tier != &item.quantityDiscounts.front()) {
                out += ' ';
            }
            out += std::to_string(tier.from) + ':' + std::to_string(tier.percent);
        }
        out += '"';
    }
    return out;
}

std::string Quantity(const PageSheet& sheet, const Sheet& data, int i) {
    const PageLine& line = sheet.lines[i];
    if (line.field == -1) {
        return "";  // the grid leaves the line's third cell empty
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
    const std::string unit =
        sheet.rules && !item.unit.empty() ? Fill(webassets::kUnitLabel, {HtmlText(item.unit)}) : "";
    if (rules.empty() && unit.empty()) {
        return Fill(webassets::kQuantityField, {std::to_string(i), counted});
    }
    const std::string lowest = std::to_string(item.lowestQuantity);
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
        out += ' ';
        out += std::to_string(choice);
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

// The text of the block's style element: the same for every sheet.
std::string StyleText() {
    return "\n" + std::string(webassets::kStyle) + "\n";
}

// The text of the block's script element: the same for every sheet without price rules, and for
// every sheet with them (which gets the rules' update in place of the plain one). A page of ours
// is UTF-8 and carries the script's Japanese text as it is; a block pasted into someone's page,
// whose encoding we cannot know, carries it in ASCII escapes.
std::string ScriptText(bool rules, bool ascii) {
    const std::string_view script =
        ascii ? (rules ? webassets::kScriptWithRulesAscii : webassets::kScriptAscii)
              : (rules ? webassets::kScriptWithRules : webassets::kScript);
    return "\n" + std::string(script);
}

// The sheet's settings as the script reads them (see estimate.js): JSON in ASCII, which no text
// of the sheet can end or turn into markup.
std::string SheetData(const Sheet& data, const PageSheet& sheet) {
    std::string out;
    const auto add = [&out](std::string_view key, const std::string& value) {
        out += out.empty() ? "{\"" : ",\"";
        out += key;
        out += "\":";
        out += value;
    };
    const auto sen = [](double amount) { return '"' + moderntext::SenText(amount) + '"'; };
    if (data.withTax) {
        add("rate", std::to_string(moderntext::PageTaxRate(data.taxRate)));
    }
    if (sheet.twoDecimals) {
        add("dec", "true");
    }
    if (sheet.rules) {
        if (!data.baseFeeName.empty()) {
            add("fee", sen(data.baseFee));
            add("fn", moderntext::JsonText(data.baseFeeName));
        }
        if (data.minimumCharge != 0) {
            add("least", sen(data.minimumCharge));
        }
        if (!data.orderDiscounts.empty()) {
            std::string tiers;
            for (const OrderDiscount& tier : data.orderDiscounts) {
                tiers += tiers.empty() ? "[[" : ",[";
                tiers += sen(tier.from) + "," + std::to_string(tier.percent) + "]";
            }
            add("tiers", tiers + "]");
        }
    }
    // The issuer of the printed 見積書, only what is set.
    const Issuer& issuer = data.issuer;
    for (const auto& [key, text] :
         {std::pair<std::string_view, const std::string&>{"by", issuer.name},
          {"at", issuer.address},
          {"tel", issuer.phone},
          {"reg", issuer.registrationNumber}}) {
        if (!text.empty()) {
            add(key, moderntext::JsonText(text));
        }
    }
    if (issuer.validDays > 0) {
        add("days", std::to_string(issuer.validDays));
    }
    if (!issuer.note.empty()) {
        add("note", moderntext::JsonText(issuer.note));
    }
    return out.empty() ? "{}" : out + "}";
}

// Where the style and the script of a page stand: in it, or in files it names.
struct Assets {
    std::string_view styleUrl;  // empty: in the page
    std::string_view scriptUrl;
    bool ascii = false;  // the script in ASCII: a block for a page of any encoding
};

// The estimate block: form, quote, buttons, the sheet's settings, style and script in one element.
std::string EstimateBlock(const Sheet& data, const Assets& assets) {
    const PageSheet sheet = ReadSheet(data);
    const bool mail = data.sendMail && !data.mailAddress.empty();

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
    // The page's style file holds the block's style too.
    const std::string style =
        assets.styleUrl.empty() ? Fill(webassets::kStyleElement, {StyleText()}) : "";
    const std::string script =
        assets.scriptUrl.empty()
            ? Fill(webassets::kScriptElement, {ScriptText(sheet.rules, assets.ascii)})
            : Fill(webassets::kScriptFile, {assets.scriptUrl});
    return Fill(webassets::kBlock,
                {style, lines, taxRows, sheet.rules ? webassets::kStatusNote[0] : "", mailLink,
                 SheetData(data, sheet), script});
}

std::string FullPage(const Sheet& data, const Assets& assets) {
    const std::string style = assets.styleUrl.empty()
                                  ? Fill(webassets::kStyleElement, {webassets::kPageStyleText[0]})
                                  : Fill(webassets::kStyleLink, {assets.styleUrl});
    return Fill(webassets::kPage, {style, EstimateBlock(data, assets), pagetext::kMakerSite});
}

}  // namespace

std::string ModernPageText(const Sheet& data, bool embed) {
    if (embed) {
        return moderntext::AsciiMarkup(
            EstimateBlock(data, {.styleUrl = {}, .scriptUrl = {}, .ascii = true}));
    }
    return FullPage(data, {});
}

ModernPageFiles ModernPageWithFiles(const Sheet& data, std::string_view scriptUrl,
                                    std::string_view styleUrl) {
    ModernPageFiles files;
    files.html = FullPage(data, {styleUrl, scriptUrl});
    // A server may send the script file without a charset, and some send their own default.
    files.script = ScriptText(data.HasRules(), true).substr(1);
    // A style file has no element in the block to be scoped to: it names the block's element.
    constexpr std::string_view kScope = "@scope {";
    static_assert(webassets::kStyle.starts_with(kScope),
                  "the block's style is one @scope rule, which a style file names the block in");
    std::string block(webassets::kStyle);
    block.replace(0, kScope.size(), "@scope (.qmaker-estimate) {");
    files.style = std::string(webassets::kPageStyleText[0]).substr(1) + block + "\n";
    return files;
}

std::string CspSources() {
    // The page's two scripts, then the block's.
    std::string out = "script-src";
    for (const bool ascii : {false, true}) {
        for (const bool rules : {false, true}) {
            out += ' ';
            out += Sha256Source(ScriptText(rules, ascii));
        }
    }
    return out + "\nstyle-src " + Sha256Source(StyleText()) + " " +
           Sha256Source(webassets::kPageStyleText[0]) + "\n";
}
