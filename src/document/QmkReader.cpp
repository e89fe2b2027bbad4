#include "document/QmkReader.h"

#include <climits>
#include <cstring>
#include <optional>

#include "document/LineScanner.h"

namespace {

constexpr std::string_view kHeader = "<quoletkun maker data format v1.0>";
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

}  // namespace

QmkReadResult ReadQmk(std::string_view text, Sheet& data) {
    // Text files carry no NUL byte; the text ends at the first one.
    text = text.substr(0, text.find('\0'));
    LineScanner lines(text);

    const std::string_view header = lines.NextDataLine();
    if (header.empty()) {
        return QmkReadResult::broken;
    }
    if (header != kHeader) {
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
    // Whatever follows the eighth block (the empty line, the end marker) is not examined.
    return QmkReadResult::ok;
}
