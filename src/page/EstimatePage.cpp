/*
 * Writes the same page as ClassicPage, but as a list of PageSegments instead of one string. Each
 * Add starts a segment and returns its string, which the helpers extend with names, and with
 * numbers and prices formatted through one PageScratch. Every returned reference is finished with
 * before the next Add. At the end the segments go to the stream together, and the call reports 1.
 */
#include <algorithm>
#include <array>

#include "document/SheetDocument.h"
#include "page/PageScratch.h"
#include "page/PageSegments.h"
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

// Counts, for each owner index, the lines reading that owner's field, and turns on the quantity
// column as soon as some line links to itself. A link of -1 or outside the array adds no count.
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

// Sub item counts outside 0..kMaxChoices would reach past the arrays; treat them as the
// nearest count that exists.
int SubCount(const Line& line) {
    // Used for every loop over choices here, so a bad choiceCount cannot index past choices.
    return std::clamp(line.choiceCount, 0, kMaxChoices);
}

void AddPriceTable(PageSegments& page, PageScratch& scratch, int i, const Line& line) {
    std::string& segment = page.Add("n_table");
    // Room for the index and 16 bytes per price: three choices reserve 80 bytes.
    segment.reserve(32 + 16 * static_cast<std::size_t>(SubCount(line)));
    scratch.AppendNumber(segment, i);
    segment += " = new Array( ";
    for (int j = 0; j < SubCount(line); ++j) {
        if (j > 0) {
            segment += ", ";
        }
        scratch.AppendPrice(segment, line.choices[j].price);
    }
    segment += " );\n";
}

void AddTotalLine(PageSegments& page, PageScratch& scratch, int i, const Line& line) {
    std::string& segment = page.Add("total = total + ");
    // Zero or one choice gives a constant price from choices[0]; several choices index n_table by
    // the select's selectedIndex, whose option order matches the table.
    if (SubCount(line) <= 1) {
        scratch.AppendPrice(segment, line.choices[0].price);
    } else {
        segment += "n_table";
        scratch.AppendNumber(segment, i);
        segment += "[document.form1.koumoku";
        scratch.AppendNumber(segment, i);
        segment += ".selectedIndex]";
    }
    // The quantity field is the owner's, named by the link, so shared lines multiply by the
    // owner's value.
    if (line.quantityLink != -1) {
        segment += " * document.form1.kazu";
        scratch.AppendNumber(segment, line.quantityLink);
        segment += ".value";
    }
    segment += ";\n";
}

void AddRowStart(PageSegments& page, PageScratch& scratch, int i, const Line& line) {
    const int subCount = SubCount(line);
    std::string& segment = page.Add(kRowStart);
    // Two choices of 6 bytes under a 10-byte name reserve 10 + 60 + 96 = 166 bytes.
    if (subCount > 1) {
        // Room for every option up front: this is the one segment that can grow large.
        std::size_t names = 0;
        for (int j = 0; j < subCount; ++j) {
            names += line.choices[j].name.size() + 24;
        }
        segment.reserve(line.name.size() + names + 96);
    }
    // An empty name becomes "&nbsp", so the cell is never empty.
    if (line.name.empty()) {
        segment += "&nbsp";
    } else {
        segment += line.name;
    }
    segment += kRowMiddle;
    // Only exactly one choice is shown as text; zero choices still produce an empty select.
    if (subCount == 1) {
        segment += line.choices[0].name;
        segment += "</td>\n";
        return;
    }
    segment += "\n            <select NAME=\"koumoku";
    scratch.AppendNumber(segment, i);
    segment += "\">\n";
    for (int j = 0; j < subCount; ++j) {
        segment += "                <option>";
        segment += line.choices[j].name;
        segment += '\n';
    }
    segment += "            </select>\n        </td>\n";
}

void AddQuantityCell(PageSegments& page, PageScratch& scratch, int i, const Line& line,
                     const QuantityPlan& plan) {
    const int link = line.quantityLink;
    // An unlinked line needs a blank cell while the column exists; a sharing line adds none, since
    // the owner's cell spans it.
    if (link == -1) {
        page.Add("        <td>&nbsp</td>\n");
        return;
    }
    if (link != i) {
        return;  // a sharing line: the owner's cell spans this row
    }
    if (plan.ownerCount[i] >= 2) {
        std::string& cell = page.Add("        <td rowspan=\"");
        scratch.AppendNumber(cell, plan.ownerCount[i]);
        cell += "\">数量 \n";
    } else {
        page.Add("        <td>数量 \n");
    }
    std::string& field = page.Add("            <input type=\"text\" name=\"kazu");
    scratch.AppendNumber(field, i);
    field += "\" size=\"8\" maxlength=\"12\" value=\"0\">\n        </td>\n";
}

}  // namespace

int SheetDocument::WriteEstimatePage(std::FILE* stream, int itemCount, bool tax,
                                     const std::array<Line, kMaxLines>& items, bool sendMail,
                                     const std::string& mailAddr, int taxRate) {
    // The clamp bounds every loop below to the items array whatever itemCount says.
    const int count = std::clamp(itemCount, 0, kMaxLines);
    // Without an address there is nowhere to send to: such a page is the page without mail.
    const bool mail = sendMail && !mailAddr.empty();
    const QuantityPlan plan = PlanQuantities(count, items);

    PageSegments page;
    PageScratch scratch;

    page.Add(kHead);
    page.Add(kScriptStart);
    // Price tables are written before kKeisanStart, so the calculation that reads them follows
    // them in the script.
    for (int i = 0; i < count; ++i) {
        if (SubCount(items[i]) > 1) {
            AddPriceTable(page, scratch, i, items[i]);
        }
    }
    page.Add(kKeisanStart);
    if (tax) {
        page.Add(kTaxVariable);
    }
    for (int i = 0; i < count; ++i) {
        AddTotalLine(page, scratch, i, items[i]);
    }
    // At the legacy rate the fixed tax text is kept; any other rate is written as its number
    // between the two rate texts.
    if (tax && taxRate == kLegacyTaxRate) {
        page.Add(kTaxLine);
    } else if (tax) {
        std::string& line = page.Add(kTaxRateLineStart);
        scratch.AppendNumber(line, taxRate);
        line += kTaxRateLineEnd;
    }
    // The result text and kShowResult share one segment.
    page.Add(tax ? kResultTax : kResultNoTax) += kShowResult;
    page.Add(kKeisanEnd);
    page.Add(kScriptEnd);
    page.Add(kBodyStart);
    if (mail) {
        std::string& form = page.Add(kFormMailStart);
        form += mailAddr;
        form += kFormMailEnd;
    } else {
        page.Add(kFormNoMail);
    }
    page.Add(kTableStart);
    for (int i = 0; i < count; ++i) {
        AddRowStart(page, scratch, i, items[i]);
        // Without any owner line there is no quantity column, so no row writes a quantity cell.
        if (plan.column) {
            AddQuantityCell(page, scratch, i, items[i], plan);
        }
        page.Add(kRowEnd);
    }
    page.Add(mail ? kTableEndMail : kTableEndNoMail);
    page.Add(kForm2);
    page.Add(tax ? kOutboxTax : kOutboxNoTax);
    page.Add(kOutboxEnd);
    page.Add(kNotice);
    std::string& credit = page.Add(kCreditStart);
    credit += kMakerSite;
    credit += kCreditEnd;
    page.Add(kPageEnd);
    std::string& comment = page.Add(kCommentStart);
    comment += kMakerSite;
    comment += kCommentEnd;

    // The page reaches the stream only here, after every segment is built; the return value is 1
    // whatever happened on the stream.
    page.WriteTo(stream);
    return 1;
}
