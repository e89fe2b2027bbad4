#include "document/QmkWriter.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "document/FixedDecimal.h"
#include "document/PlainText.h"
#include "document/PriceRules.h"

namespace {

class LineWriter {
  public:
    explicit LineWriter(std::string& out) : m_out(out) {}

    void Line(std::string_view text) {
        m_out.append(text);
        m_out.append("\r\n");
    }
    void Line(std::string_view key, std::string_view value) {
        m_out.append(key);
        Line(value);
    }
    void Line(std::string_view key, int value) {
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        Line(key, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
    }
    // "%f": fixed notation with six decimals, always with a decimal point.
    void Line(std::string_view name, char separator, double price) {
        char digits[kFixedDecimalSize];
        const std::size_t length = FormatFixed6(price, digits);
        m_out.append(name);
        m_out.push_back(separator);
        Line(std::string_view(digits, length));
    }

  private:
    std::string& m_out;
};

std::string Number(int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string Price(double value) {
    char digits[kFixedDecimalSize];
    return std::string(digits, FormatFixed6(value, digits));
}

// The extension lines of the sheet's price rules in the file's order. What the reader would
// refuse is left out (a rule on a line that cannot hold it, a tier out of range or repeated), so
// that a saved file always opens again.
void AddRuleExtensions(const Sheet& data, std::vector<std::string>& out) {
    using namespace pricerules;
    if (ValidFeeName(data.baseFeeName) && ValidAmount(data.baseFee)) {
        out.push_back("base fee," + data.baseFeeName + "," + Price(data.baseFee));
    }
    if (data.minimumCharge != 0 && ValidAmount(data.minimumCharge)) {
        out.push_back("minimum charge," + Price(data.minimumCharge));
    }
    std::vector<OrderDiscount> tiers = data.orderDiscounts;
    std::ranges::stable_sort(tiers, {}, &OrderDiscount::from);
    int written = 0;
    double last = -1;
    for (const OrderDiscount& tier : tiers) {
        if (written < kMaxDiscountTiers && tier.from > last && ValidAmount(tier.from) &&
            ValidPercent(tier.percent)) {
            out.push_back("order discount," + Price(tier.from) + "," + Number(tier.percent));
            last = tier.from;
            ++written;
        }
    }
    for (int g = 0; g < kMaxLines; ++g) {
        if (!OwnsQuantity(data, g)) {
            continue;
        }
        std::vector<QuantityDiscount> steps = data.lines[g].quantityDiscounts;
        std::ranges::stable_sort(steps, {}, &QuantityDiscount::from);
        int count = 0;
        int previous = -1;
        for (const QuantityDiscount& step : steps) {
            if (count < kMaxDiscountTiers && step.from > previous && ValidQuantity(step.from) &&
                ValidPercent(step.percent)) {
                out.push_back("line discount," + Number(g) + "," + Number(step.from) + "," +
                              Number(step.percent));
                previous = step.from;
                ++count;
            }
        }
    }
    for (int g = 0; g < kMaxLines; ++g) {
        if (OwnsQuantity(data, g) && ValidUnit(data.lines[g].unit)) {
            out.push_back("unit," + Number(g) + "," + data.lines[g].unit);
        }
    }
    for (int g = 0; g < kMaxLines; ++g) {
        const Line& line = data.lines[g];
        const bool ranged = line.lowestQuantity != 0 || line.highestQuantity != kHighestQuantity;
        if (ranged && OwnsQuantity(data, g) && ValidQuantity(line.lowestQuantity) &&
            ValidQuantity(line.highestQuantity) && line.lowestQuantity <= line.highestQuantity) {
            out.push_back("quantity range," + Number(g) + "," + Number(line.lowestQuantity) + "," +
                          Number(line.highestQuantity));
        }
    }
    for (int g = 0; g < kMaxLines; ++g) {
        const Line& line = data.lines[g];
        if (line.showIfLine != -1 && ConditionValid(data, g)) {
            std::string text = "show if," + Number(g) + "," + Number(line.showIfLine) + ",";
            for (std::size_t k = 0; k < line.showIfChoices.size(); ++k) {
                if (k != 0) {
                    text += ' ';
                }
                text += Number(line.showIfChoices[k]);
            }
            out.push_back(std::move(text));
        }
    }
}

// The issuer settings that are made and hold their rules, after the rules.
void AddIssuerExtensions(const Issuer& issuer, std::vector<std::string>& out) {
    for (const Issuer::Setting& setting : Issuer::kSettings) {
        if (setting.text == nullptr) {
            if (issuer.validDays != 0 && Issuer::ValidDays(issuer.validDays)) {
                out.push_back(std::string(setting.key) + Number(issuer.validDays));
            }
            continue;
        }
        const std::string& value = issuer.*setting.text;
        if (!value.empty() && Issuer::Holds(setting, value)) {
            out.push_back(std::string(setting.key) + value);
        }
    }
}

std::vector<std::string> Extensions(const Sheet& data) {
    std::vector<std::string> out;
    AddRuleExtensions(data, out);
    AddIssuerExtensions(data.issuer, out);
    return out;
}

// Room for the whole text, so that it is built without moving.
std::size_t SizeOf(const Sheet& data) {
    std::size_t size = 300 + data.mailAddress.size();
    for (const Line& item : data.lines) {
        size += 120 + item.name.size();
        for (int j = 0; j < item.choiceCount && j < kMaxChoices; ++j) {
            size += 24 + item.choices[j].name.size();
        }
    }
    return size;
}

}  // namespace

std::string WriteQmk(const Sheet& data) {
    // A sheet without extensions keeps the version every reader of the format knows; with them,
    // an older reader refuses the file instead of dropping them. Settings that cannot stand are
    // none: the file does not change version for nothing.
    const std::vector<std::string> extensions = Extensions(data);
    const bool extended = !extensions.empty();
    constexpr std::size_t kCountLine = 40;  // "The number of extensions,N" and its CR LF
    std::size_t size = SizeOf(data) + kCountLine;
    for (const std::string& line : extensions) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    LineWriter out(text);
    out.Line(extended ? "<quoletkun maker data format v1.1>"
                      : "<quoletkun maker data format v1.0>");
    out.Line("The number of items,", data.lineCount);
    out.Line("tax calculation,", data.withTax ? 1 : 0);
    out.Line("sendmail,", data.sendMail ? 1 : 0);
    out.Line("mailaddr,", data.mailAddress);
    out.Line("char_code,", 0);
    out.Line("reserve_1,", data.pageStyle == PageStyle::modern ? 1 : 0);
    // 0 is what every file before the rate setting holds, so a 5% sheet keeps its bytes.
    out.Line("reserve_2,", data.taxRate == kLegacyTaxRate ? 0 : data.taxRate);
    for (const Line& item : data.lines) {
        out.Line("");
        out.Line("item name,", item.name);
        out.Line("The number of sub items,", item.choiceCount);
        out.Line("The input of quantity,", item.quantityLink);
        out.Line("k_reserve_1,", 0);
        out.Line("k_reserve_2,", 0);
        for (int j = 0; j < item.choiceCount && j < kMaxChoices; ++j) {
            out.Line(item.choices[j].name, ',', item.choices[j].price);
        }
    }
    if (extended) {
        out.Line("The number of extensions,", static_cast<int>(extensions.size()));
        for (const std::string& line : extensions) {
            out.Line(line);
        }
    }
    out.Line("");
    out.Line("<__end__>");
    return text;
}
