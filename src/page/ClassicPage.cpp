/*
 * Builds the whole classic page in one reserved string, in page order. It first plans the quantity
 * links, then writes the head, price tables for lines with several choices, and the calculating
 * lines, tax and result. After that come the form, one table row per line with its optional
 * quantity cell, and the closing texts. The script's table names, select names and quantity field
 * names all carry the line index, so the parts written here must keep using the same index for the
 * same line.
 */
#include "page/ClassicPage.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "page/PagePrice.h"
#include "page/PageText.h"

namespace {

using namespace pagetext;

// What the whole page needs to know about the quantity links before any row is written.
struct QuantityPlan {
    // Lines using the field of line k (the owner included), by k.
    std::array<int, kMaxLines> ownerCount{};
    // Some line owns a field, so every row gets a quantity cell.
    bool column = false;
};

QuantityPlan PlanQuantities(int count, const std::array<Line, kMaxLines>& items) {
    QuantityPlan plan;
    for (int i = 0; i < count; ++i) {
        const int link = items[i].quantityLink;
        if (link >= 0 && link < kMaxLines) {
            ++plan.ownerCount[link];
        }
        if (link == i) {
            plan.column = true;
        }
    }
    return plan;
}

void AppendNumber(std::string& out, int number) {
    // An int needs at most 11 characters with its sign, so 16 always holds it.
    std::array<char, 16> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    out.append(buffer.data(), result.ptr);
}

// Sub item counts outside 0..kMaxChoices would reach past the arrays; treat them as the
// nearest count that exists.
int SubCount(const Line& line) {
    return std::clamp(line.choiceCount, 0, kMaxChoices);
}

void AddPriceTable(std::string& page, int i, const Line& line) {
    page += "n_table";
    AppendNumber(page, i);
    page += " = new Array( ";
    for (int j = 0; j < SubCount(line); ++j) {
        if (j > 0) {
            page += ", ";
        }
        AppendPagePrice(page, line.choices[j].price);
    }
    page += " );\n";
}

void AddTotalLine(std::string& page, int i, const Line& line) {
    page += "total = total + ";
    // With zero or one choice the price is written as a constant: choices[0] exists even when the
    // count is 0, because choices is a fixed array.
    if (SubCount(line) <= 1) {
        AppendPagePrice(page, line.choices[0].price);
    } else {
        page += "n_table";
        AppendNumber(page, i);
        page += "[document.form1.koumoku";
        AppendNumber(page, i);
        page += ".selectedIndex]";
    }
    // The factor reads the field of the owner line, not of this line, so every line sharing a
    // field is multiplied by the same quantity.
    if (line.quantityLink != -1) {
        page += " * document.form1.kazu";
        AppendNumber(page, line.quantityLink);
        page += ".value";
    }
    page += ";\n";
}

void AddRowStart(std::string& page, int i, const Line& line) {
    const int subCount = SubCount(line);
    page += kRowStart;
    if (line.name.empty()) {
        page += "&nbsp";
    } else {
        page += line.name;
    }
    page += kRowMiddle;
    // A single choice shows as plain text; every other count, 0 included, becomes a select, which
    // AddTotalLine reads through n_table.
    if (subCount == 1) {
        page += line.choices[0].name;
        page += "</td>\n";
        return;
    }
    page += "\n            <select NAME=\"koumoku";
    AppendNumber(page, i);
    page += "\">\n";
    for (int j = 0; j < subCount; ++j) {
        page += "                <option>";
        page += line.choices[j].name;
        page += '\n';
    }
    page += "            </select>\n        </td>\n";
}

void AddQuantityCell(std::string& page, int i, const Line& line, const QuantityPlan& plan) {
    const int link = line.quantityLink;
    if (link == -1) {
        page += "        <td>&nbsp</td>\n";
        return;
    }
    if (link != i) {
        return;  // a sharing line: the owner's cell spans this row
    }
    if (plan.ownerCount[i] >= 2) {
        page += "        <td rowspan=\"";
        AppendNumber(page, plan.ownerCount[i]);
        page += "\">数量 \n";
    } else {
        page += "        <td>数量 \n";
    }
    page += "            <input type=\"text\" name=\"kazu";
    AppendNumber(page, i);
    page += "\" size=\"8\" maxlength=\"12\" value=\"0\">\n        </td>\n";
}

// Room for the whole page up front: the fixed texts, and per line its name and its choices.
std::size_t PageSizeHint(const Sheet& data, int count) {
    // A size guess only; the string grows anyway if the page is longer.
    std::size_t size = 4096 + data.mailAddress.size();
    for (int i = 0; i < count; ++i) {
        const Line& line = data.lines[i];
        size += 320 + line.name.size();
        for (int j = 0; j < SubCount(line); ++j) {
            size += 48 + line.choices[j].name.size();
        }
    }
    return size;
}

}  // namespace

std::string ClassicPage(const Sheet& data) {
    // Clamping keeps every loop inside the fixed lines array, even for a negative or oversized
    // count.
    const int count = std::clamp(data.lineCount, 0, kMaxLines);
    const bool tax = data.withTax;
    const std::array<Line, kMaxLines>& items = data.lines;
    // Without an address there is nowhere to send to: such a page is the page without mail.
    const bool mail = data.sendMail && !data.mailAddress.empty();
    const QuantityPlan plan = PlanQuantities(count, items);

    std::string page;
    page.reserve(PageSizeHint(data, count));

    page += kHead;
    page += kScriptStart;
    // The price tables go ahead of kKeisanStart, so the calculation that indexes them comes after
    // their definitions in the script.
    for (int i = 0; i < count; ++i) {
        if (SubCount(items[i]) > 1) {
            AddPriceTable(page, i, items[i]);
        }
    }
    page += kKeisanStart;
    if (tax) {
        page += kTaxVariable;
    }
    for (int i = 0; i < count; ++i) {
        AddTotalLine(page, i, items[i]);
    }
    // The legacy rate keeps its fixed tax text; any other rate is written as a number between the
    // two rate texts.
    if (tax && data.taxRate == kLegacyTaxRate) {
        page += kTaxLine;
    } else if (tax) {
        page += kTaxRateLineStart;
        AppendNumber(page, data.taxRate);
        page += kTaxRateLineEnd;
    }
    page += tax ? kResultTax : kResultNoTax;
    page += kShowResult;
    page += kKeisanEnd;
    page += kScriptEnd;
    page += kBodyStart;
    if (mail) {
        page += kFormMailStart;
        page += data.mailAddress;
        page += kFormMailEnd;
    } else {
        page += kFormNoMail;
    }
    page += kTableStart;
    for (int i = 0; i < count; ++i) {
        AddRowStart(page, i, items[i]);
        // When no line owns a field, no row gets a quantity cell at all, and sharing lines stay
        // without one as well.
        if (plan.column) {
            AddQuantityCell(page, i, items[i], plan);
        }
        page += kRowEnd;
    }
    page += mail ? kTableEndMail : kTableEndNoMail;
    page += kForm2;
    page += tax ? kOutboxTax : kOutboxNoTax;
    page += kOutboxEnd;
    page += kNotice;
    page += kCreditStart;
    page += kMakerSite;
    page += kCreditEnd;
    page += kPageEnd;
    page += kCommentStart;
    page += kMakerSite;
    page += kCommentEnd;
    return page;
}
