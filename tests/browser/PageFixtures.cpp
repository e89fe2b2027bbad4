// Writes the estimate pages that the browser tests drive, through the same page output as the
// program's export, into the folder given as the only argument.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "Estimates.h"
#include "document/QmkReader.h"
#include "document/Sheet.h"
#include "page/ModernPage.h"
#include "page/Page.h"
#include "platform/AtomicFile.h"

namespace {

// Tax on; a quantity shared by three lines; a line without quantity in a page with a quantity
// column; a line with one sub item; a line without sub items that owns a field; a Japanese name
// and a name with markup.
Sheet SharedWithTax() {
    Sheet d;
    d.lineCount = 5;
    d.withTax = true;
    SetLine(d, 0, "サイズ", 0, {{"S", 100}, {"M", 150}, {"L", 200}});
    SetLine(d, 1, "<b>Fee</b> & more", 0, {{"Flat", 20}});
    SetLine(d, 2, "Option", 0, {{"none", 0}, {"gift wrap", 35.5}});
    SetLine(d, 3, "送料", -1, {{"全国一律", 800}});
    SetLine(d, 4, "Empty", 4, {});
    return d;
}

// Tax off, no quantity column.
Sheet PlainWithoutTax() {
    Sheet d;
    d.lineCount = 2;
    SetLine(d, 0, "Basic", -1, {{"基本料金", 1980}});
    SetLine(d, 1, "Extras", -1, {{"a", 5}, {"b", 7.25}});
    return d;
}

// No lines in use, tax on; the lines beyond the count stay off the page.
Sheet NoLines() {
    Sheet d;
    d.withTax = true;
    SetLine(d, 0, "unused", 0, {{"x", 1}, {"y", 2}});
    return d;
}

Sheet WithMail() {
    Sheet d;
    d.lineCount = 2;
    d.sendMail = true;
    d.mailAddress = "shop@example.com";
    SetLine(d, 0, "Plan", 0, {{"Lite", 300}, {"Pro", 500}});
    SetLine(d, 1, "Setup", -1, {{"once", 1000}});
    return d;
}

// Float sums that are noisy in a script that adds doubles: 0.10 + 0.20, 1161.00 × 3.
Sheet NoisyPrices() {
    Sheet d;
    d.lineCount = 3;
    SetLine(d, 0, "A", -1, {{"a", 0.10}});
    SetLine(d, 1, "B", -1, {{"b", 0.20}});
    SetLine(d, 2, "C", 2, {{"c1", 1161.00}, {"c2", 0.7}});
    return d;
}

// Subtotals of exactly 6,050.00 and 7,450.00 yen whose float sums fall just below.
Sheet TaxEdgeAt10() {
    Sheet d;
    d.lineCount = 3;
    d.withTax = true;
    d.taxRate = 10;
    SetLine(d, 0, "X", 0, {{"x", 740.68}});
    SetLine(d, 1, "Y", -1, {{"y", 682.15}});
    SetLine(d, 2, "Z", 2, {{"z", 332.89}});
    return d;
}

Sheet TaxEdgeAt8() {
    Sheet d;
    d.lineCount = 4;
    d.withTax = true;
    d.taxRate = 8;
    SetLine(d, 0, "P", 0, {{"p", 636.03}});
    SetLine(d, 1, "Q", 0, {{"q", 936.27}});
    SetLine(d, 2, "R", 0, {{"r", 213.9}});
    SetLine(d, 3, "S", 3, {{"s", 522.85}});
    return d;
}

// Totals beyond 2^53 sen: eight lines of the highest price at the highest quantity.
Sheet HugeTotals() {
    Sheet d;
    d.lineCount = kMaxLines;
    d.withTax = true;
    d.taxRate = 10;
    for (int i = 0; i < kMaxLines; ++i) {
        SetLine(d, i, "L" + std::to_string(i), i, {{"max", 99999999}, {"none", 0}});
    }
    return d;
}

// The widest quote: eight lines at the highest price with sen, at 8%.
Sheet WidestQuote() {
    Sheet d;
    d.lineCount = kMaxLines;
    d.withTax = true;
    d.taxRate = 8;
    for (int i = 0; i < kMaxLines; ++i) {
        SetLine(d, i, "L" + std::to_string(i), i, {{"max", 99999998.99}, {"none", 0}});
    }
    return d;
}

Sheet Sample(bool tax, bool mail, int rate) {
    Sheet d;
    std::ifstream in(QMAKER_EXAMPLES "/sample.qmk", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (ReadQmk(text, d) != QmkReadResult::ok) {
        std::fprintf(stderr, "cannot read the example sheet\n");
        std::exit(1);
    }
    d.withTax = tax;
    d.sendMail = mail;
    d.taxRate = rate;
    return d;
}

Sheet Largest(bool taxAndMail) {
    Sheet d = LargestEstimate();
    d.withTax = taxAndMail;
    d.sendMail = taxAndMail;
    d.taxRate = 10;
    return d;
}

Sheet WithRate(Sheet d, int rate) {
    d.taxRate = rate;
    return d;
}

// Tax at a rate of today: four lines, each a choice of prices named by their own text (so the
// test reads the exact prices off the page) and a quantity field of its own.
Sheet TaxAtRate(int rate) {
    Sheet d;
    d.lineCount = 4;
    d.withTax = true;
    d.taxRate = rate;
    SetLine(d, 0, "A", 0, {{"0", 0}, {"740.68", 740.68}, {"636.03", 636.03}, {"0.10", 0.10}});
    SetLine(d, 1, "B", 1, {{"0", 0}, {"682.15", 682.15}, {"522.85", 522.85}, {"0.20", 0.20}});
    SetLine(d, 2, "C", 2, {{"0", 0}, {"332.89", 332.89}, {"936.27", 936.27}, {"1161.00", 1161}});
    SetLine(d, 3, "D", 3, {{"0", 0}, {"213.90", 213.90}, {"333.33", 333.33}, {"1.10", 1.10}});
    return d;
}

// Every price rule: a base fee, a minimum charge, order discount tiers, a field with a unit, a
// range and discount tiers shared by two lines, a field with only a unit, and conditions, one of
// them on a conditional line.
Sheet EveryRule() {
    Sheet d;
    d.lineCount = 5;
    d.withTax = true;
    d.taxRate = 10;
    d.sendMail = true;
    d.mailAddress = "estimate@example.com";
    d.baseFeeName = "基本料金";
    d.baseFee = 5000;
    d.minimumCharge = 20000;
    d.orderDiscounts = {{100000, 5}, {200000, 10}};
    SetLine(d, 0, "デザイン", -1,
            {{"相談のみ", 0},
             {"テンプレート", 30000},
             {"オリジナル", 80000},
             {"フルオーダー", 150000}});
    SetLine(d, 1, "ロゴ制作", -1, {{"シンプル", 20000}, {"こだわり", 50000}});
    d.lines[1].showIfLine = 0;
    d.lines[1].showIfChoices = {2, 3};
    SetLine(d, 2, "ページ", 2, {{"標準", 8000}, {"写真入り", 12000}});
    d.lines[2].unit = "ページ";
    d.lines[2].lowestQuantity = 1;
    d.lines[2].highestQuantity = 50;
    d.lines[2].quantityDiscounts = {{10, 10}, {30, 20}};
    SetLine(d, 3, "写真撮影", 2, {{"カメラマン", 4500}});
    SetLine(d, 4, "ロゴの展開", 4, {{"名刺・封筒", 3333}});
    d.lines[4].unit = "点";
    d.lines[4].showIfLine = 1;
    d.lines[4].showIfChoices = {1};
    return d;
}

// d with choice j of line i named and priced anew.
Sheet Changed(Sheet d, int i, int j, const std::string& name, double price) {
    d.lines[i].choices[j].name = name;
    d.lines[i].choices[j].price = price;
    return d;
}

// Every issuer setting, by default with a name a page must keep as text.
Sheet WithIssuer(Sheet d, const char* name = "<b>株式会社 見本</b> & Co.") {
    d.issuer.name = name;
    d.issuer.address = "東京都千代田区1-2-3";
    d.issuer.phone = "03-1234-5678";
    d.issuer.registrationNumber = "T1234567890123";
    d.issuer.validDays = 30;
    d.issuer.note = "納期はご注文から2週間です";
    return d;
}

// Only the issuer's name: no validity, no note.
Sheet WithIssuerName(Sheet d) {
    d.issuer.name = "見本商店";
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    const std::string folder = std::string(argv[1]) + "/";
    const struct {
        const char* file;
        Sheet data;
    } pages[] = {
        {"shared-tax.html", SharedWithTax()}, {"plain.html", PlainWithoutTax()},
        {"no-lines.html", NoLines()},         {"mail.html", WithMail()},
        {"rate10.html", TaxAtRate(10)},       {"rate8.html", TaxAtRate(8)},
        {"rate5.html", TaxAtRate(5)},
    };
    for (const auto& page : pages) {
        if (!WriteFileAtomically(folder + page.file, PageBytes(page.data))) {
            std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), page.file);
            return 1;
        }
    }
    const struct {
        const char* file;
        Sheet data;
        PageKind kind;
    } modern[] = {
        {"modern-shared.html", WithRate(SharedWithTax(), 10), PageKind::modern},
        {"modern-noisy.html", NoisyPrices(), PageKind::modern},
        {"modern-edge10.html", TaxEdgeAt10(), PageKind::modern},
        {"modern-edge8.html", TaxEdgeAt8(), PageKind::modern},
        {"modern-huge.html", HugeTotals(), PageKind::modern},
        {"modern-no-lines.html", NoLines(), PageKind::modern},
        {"modern-sample.html", Sample(true, true, 10), PageKind::modern},
        {"modern-sample-plain.html", Sample(false, false, 10), PageKind::modern},
        {"modern-largest.html", Largest(true), PageKind::modern},
        {"modern-largest-plain.html", Largest(false), PageKind::modern},
        {"classic-largest.html", Largest(true), PageKind::classic},
        {"embed-shared.html", WithRate(SharedWithTax(), 10), PageKind::embed},
        {"embed-noisy.html", NoisyPrices(), PageKind::embed},
        {"modern-rules.html", EveryRule(), PageKind::modern},
        {"embed-rules.html", EveryRule(), PageKind::embed},
        {"modern-widest.html", WidestQuote(), PageKind::modern},
        // The same sheet after an edit: a choice renamed.
        {"modern-shared-changed.html",
         Changed(WithRate(SharedWithTax(), 10), 2, 1, "gift box", 35.5), PageKind::modern},
        {"quote-shared.html", WithIssuer(WithRate(SharedWithTax(), 10)), PageKind::modern},
        {"quote-plain.html", WithIssuerName(PlainWithoutTax()), PageKind::modern},
        {"quote-rules.html", WithIssuer(EveryRule()), PageKind::modern},
        {"quote-rate8.html", WithIssuer(TaxAtRate(8)), PageKind::modern},
        {"quote-picture.html", WithIssuer(EveryRule(), "デザイン工房 見本"), PageKind::modern},
        {"embed-quote-shared.html", WithIssuer(WithRate(SharedWithTax(), 10)), PageKind::embed},
        {"embed-quote-rules.html", WithIssuerName(EveryRule()), PageKind::embed},
    };
    for (const auto& page : modern) {
        if (!WriteFileAtomically(folder + page.file, PageBytes(page.data, page.kind))) {
            std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), page.file);
            return 1;
        }
    }
    // The hash sources of --csp, and pages with their script and style as files beside them, as
    // --style=files writes them.
    bool written = WriteFileAtomically(folder + "csp.txt", CspSources());
    for (const auto& [name, data] : {std::pair{"files-shared", WithRate(SharedWithTax(), 10)},
                                     std::pair{"files-rules", EveryRule()}}) {
        const PageFilesBytes files = PageWithFilesBytes(data, name);
        const std::string base = folder + name;
        written = written && WriteFilesAtomically({{base + ".css", files.style},
                                                   {base + ".js", files.script},
                                                   {base + ".html", files.html}});
    }
    if (!written) {
        std::fprintf(stderr, "cannot write the files of the policy tests\n");
        return 1;
    }
    return 0;
}
