#include "document/QmkReader.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

#include "document/LineScanner.h"
#include "document/PlainText.h"
#include "document/PriceRules.h"

namespace {

constexpr std::string_view kHeader = "<quoletkun maker data format v1.0>";
// The same format with extension lines (price rules, issuer settings) after the eighth item
// block.
constexpr std::string_view kHeaderExtended = "<quoletkun maker data format v1.1>";
constexpr std::string_view kItemName = "item name,";
constexpr double kMaxPrice = 100000000.0;

// Takes the next line and scans "key,<integer>" with the integer in [low, high]; nothing when
// the line is missing, the key does not match, or the number is unreadable or out of range.
std::optional<int> ReadInt(LineScanner& lines, std::string_view key, int low, int high) {
    const auto rest = MatchKey(lines.NextDataLine(), key);
    if (!rest) {
        return std::nullopt;
    }
    const auto n = ScanInt(*rest);
    if (!n || *n < low || *n > high) {
        return std::nullopt;
    }
    return n;
}

// A sub item line: the name is everything before the last comma, the price follows it.
bool ReadChoice(std::string_view line, std::string& name, double& price) {
    const void* last = line.empty() ? nullptr : ::memrchr(line.data(), ',', line.size());
    if (last == nullptr || last == line.data()) {
        return false;
    }
    const auto comma = static_cast<std::size_t>(static_cast<const char*>(last) - line.data());
    const auto value = ScanDecimal(line.substr(comma + 1));
    if (!value || *value < 0.0 || *value > kMaxPrice) {
        return false;
    }
    name.assign(line.substr(0, comma));
    price = *value;
    return true;
}

bool ReadItem(LineScanner& lines, int index, Line& item) {
    const std::string_view nameLine = lines.NextDataLine();
    if (!nameLine.starts_with(kItemName)) {
        return false;
    }
    item.name.assign(nameLine.substr(kItemName.size()));

    const auto subCount = ReadInt(lines, "The number of sub items,", 0, kMaxChoices);
    const auto link = ReadInt(lines, "The input of quantity,", -1, index);
    if (!subCount || !link || !ReadInt(lines, "k_reserve_1,", INT_MIN, INT_MAX) ||
        !ReadInt(lines, "k_reserve_2,", INT_MIN, INT_MAX)) {
        return false;
    }
    item.choiceCount = *subCount;
    item.quantityLink = *link;

    for (int j = 0; j < item.choiceCount; ++j) {
        if (!ReadChoice(lines.NextDataLine(), item.choices[j].name, item.choices[j].price)) {
            return false;
        }
    }
    return true;
}

// Cuts text at every comma.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return fields;
        }
        text.remove_prefix(comma + 1);
    }
}

std::optional<double> Amount(std::string_view field) {
    const auto value = ScanDecimal(field);
    if (!value || !pricerules::ValidAmount(*value)) {
        return std::nullopt;
    }
    return value;
}

// Where an extension line stands in the file's order: its kind, then its line, then its
// threshold. Each line must come strictly after the one before, so nothing is said twice.
using Place = std::tuple<int, int, double>;

// The issuer settings come after the seven kinds of rule (base fee to show if), in the order
// of Issuer::kSettings.
constexpr int kFirstIssuerKind = 7;

// Reads an issuer setting's line; its place when the value holds, nothing otherwise. known
// tells whether the line was an issuer setting at all. A text is all that follows the key's
// comma, commas and blanks included, and given: the writer leaves out a setting not made.
std::optional<Place> ReadIssuerLine(std::string_view text, Issuer& issuer, bool& known) {
    for (const Issuer::Setting& setting : Issuer::kSettings) {
        const auto rest = MatchKey(text, setting.key);
        if (!rest) {
            continue;
        }
        known = true;
        const Place place{kFirstIssuerKind + static_cast<int>(setting.field), 0, 0};
        if (setting.text == nullptr) {
            const auto days = Whole(*rest, 1, Issuer::kMaxValidDays);
            issuer.validDays = days.value_or(issuer.validDays);
            return days ? std::optional(place) : std::nullopt;
        }
        if (rest->empty() || !Issuer::Holds(setting, *rest)) {
            return std::nullopt;
        }
        (issuer.*setting.text).assign(*rest);
        return place;
    }
    known = false;
    return std::nullopt;
}

// Reads one extension line into data; its place in the order when it is one this program knows
// with values in their ranges.
std::optional<Place> ReadExtension(std::string_view text, Sheet& data) {
    using namespace pricerules;
    bool issuerLine = false;
    if (auto place = ReadIssuerLine(text, data.issuer, issuerLine); issuerLine) {
        return place;
    }
    if (const auto rest = MatchKey(text, "base fee,")) {
        const auto comma = rest->rfind(',');
        if (comma == std::string_view::npos || !ValidFeeName(rest->substr(0, comma))) {
            return std::nullopt;
        }
        const auto fee = Amount(rest->substr(comma + 1));
        if (!fee) {
            return std::nullopt;
        }
        data.baseFeeName.assign(rest->substr(0, comma));
        data.baseFee = *fee;
        return Place{0, 0, 0};
    }
    if (const auto rest = MatchKey(text, "minimum charge,")) {
        const auto amount = Amount(*rest);
        if (!amount) {
            return std::nullopt;
        }
        data.minimumCharge = *amount;
        return Place{1, 0, 0};
    }
    if (const auto rest = MatchKey(text, "order discount,")) {
        const auto fields = Fields(*rest);
        if (fields.size() != 2 || data.orderDiscounts.size() >= kMaxDiscountTiers) {
            return std::nullopt;
        }
        const auto from = Amount(fields[0]);
        const auto percent = Whole(fields[1], 1, 99);
        if (!from || !percent) {
            return std::nullopt;
        }
        data.orderDiscounts.push_back({*from, *percent});
        return Place{2, 0, *from};
    }
    // The rest name a line first.
    const auto kinds = {"line discount,", "unit,", "quantity range,", "show if,"};
    int kind = 3;
    std::optional<std::string_view> rest;
    for (const char* key : kinds) {
        if ((rest = MatchKey(text, key))) {
            break;
        }
        ++kind;
    }
    if (!rest) {
        return std::nullopt;
    }
    const auto comma = rest->find(',');
    const auto g = Whole(rest->substr(0, comma), 0, kMaxLines - 1);
    if (comma == std::string_view::npos || !g) {
        return std::nullopt;
    }
    Line& line = data.lines[*g];
    const std::string_view values = rest->substr(comma + 1);
    if (kind == 6) {
        const auto fields = Fields(values);
        const auto m = fields.size() == 2 ? Whole(fields[0], 0, kMaxLines - 1) : std::nullopt;
        if (!m) {
            return std::nullopt;
        }
        line.showIfLine = *m;
        line.showIfChoices.clear();
        std::string_view list = fields[1];
        for (;;) {
            const auto blank = list.find(' ');
            const auto j = Whole(list.substr(0, blank), 0, kMaxChoices - 1);
            if (!j) {
                return std::nullopt;
            }
            line.showIfChoices.push_back(*j);
            if (blank == std::string_view::npos) {
                break;
            }
            list.remove_prefix(blank + 1);
        }
        if (!ConditionValid(data, *g)) {
            return std::nullopt;
        }
        return Place{kind, *g, 0};
    }
    // A unit, a range or a discount belongs to a line's own quantity field.
    if (!OwnsQuantity(data, *g)) {
        return std::nullopt;
    }
    if (kind == 4) {
        if (!ValidUnit(values)) {
            return std::nullopt;
        }
        line.unit.assign(values);
        return Place{kind, *g, 0};
    }
    const auto fields = Fields(values);
    if (fields.size() != 2) {
        return std::nullopt;
    }
    if (kind == 5) {
        const auto low = Whole(fields[0], 0, kHighestQuantity);
        const auto high = Whole(fields[1], 0, kHighestQuantity);
        if (!low || !high || *low > *high) {
            return std::nullopt;
        }
        line.lowestQuantity = *low;
        line.highestQuantity = *high;
        return Place{kind, *g, 0};
    }
    const auto from = Whole(fields[0], 0, kHighestQuantity);
    const auto percent = Whole(fields[1], 1, 99);
    if (!from || !percent || line.quantityDiscounts.size() >= kMaxDiscountTiers) {
        return std::nullopt;
    }
    line.quantityDiscounts.push_back({*from, *percent});
    return Place{kind, *g, *from};
}

bool ReadExtensions(LineScanner& lines, Sheet& data) {
    const auto count = ReadInt(lines, "The number of extensions,", 0, INT_MAX);
    if (!count) {
        return false;
    }
    std::optional<Place> previous;
    for (int k = 0; k < *count; ++k) {
        const std::string_view text = lines.NextDataLine();
        if (text.empty()) {
            return false;
        }
        const auto place = ReadExtension(text, data);
        if (!place || (previous && !(*previous < *place))) {
            return false;
        }
        previous = place;
    }
    return true;
}

}  // namespace

QmkReadResult ReadQmk(std::string_view text, Sheet& data) {
    // Text files carry no NUL byte; the text ends at the first one.
    text = text.substr(0, text.find('\0'));
    LineScanner lines(text);

    const std::string_view header = lines.NextDataLine();
    if (header.empty()) {
        return QmkReadResult::broken;
    }
    if (header != kHeader && header != kHeaderExtended) {
        return QmkReadResult::notQmk;
    }

    const auto itemCount = ReadInt(lines, "The number of items,", 0, kMaxLines);
    const auto tax = ReadInt(lines, "tax calculation,", 0, 1);
    const auto sendMail = ReadInt(lines, "sendmail,", 0, 1);
    const auto mailRest = MatchKey(lines.NextDataLine(), "mailaddr,");
    const auto charCode = ReadInt(lines, "char_code,", 0, 1);
    // The reserve lines are read and ignored by every reader of the format, so the settings
    // added since live there: reserve_1 the page style, reserve_2 the tax rate.
    const auto reserve1 = ReadInt(lines, "reserve_1,", INT_MIN, INT_MAX);
    const auto reserve2 = ReadInt(lines, "reserve_2,", INT_MIN, INT_MAX);
    if (!itemCount || !tax || !sendMail || !mailRest || !charCode || !reserve1 || !reserve2) {
        return QmkReadResult::broken;
    }
    data.pageStyle = *reserve1 == 1 ? PageStyle::modern : PageStyle::classic;
    data.taxRate = *reserve2 >= 1 && *reserve2 <= 99 ? *reserve2 : kLegacyTaxRate;
    data.lineCount = *itemCount;
    data.withTax = *tax != 0;
    data.sendMail = *sendMail != 0;
    data.mailAddress.assign(ScanWord(*mailRest));

    for (int g = 0; g < kMaxLines; ++g) {
        if (!ReadItem(lines, g, data.lines[g])) {
            return QmkReadResult::broken;
        }
    }
    if (header == kHeaderExtended && !ReadExtensions(lines, data)) {
        return QmkReadResult::broken;
    }
    // Whatever follows the eighth block or the extensions (the empty line, the end marker) is
    // not examined.
    return QmkReadResult::ok;
}
