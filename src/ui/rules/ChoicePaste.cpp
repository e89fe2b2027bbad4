#include "ui/rules/ChoicePaste.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "document/Sheet.h"
#include "platform/TextCodec.h"

namespace {

// A refused name is quoted in the message as far as a name may be long: a cell of megabytes
// would make a message box no one can read and that takes minutes to lay out.
constexpr std::size_t kQuotedNameBytes = Choice::kMaxNameBytes;
// A character takes at most three bytes of UTF-8 for each byte of its code page 932 form, so no
// longer name fits.
constexpr std::size_t kLongestFittingUtf8 = 3 * Choice::kMaxNameBytes;

// The first bytes of a UTF-8 text, at most maxBytes, not cutting a character.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t maxBytes) {
    std::size_t end = std::min(maxBytes, utf8.size());
    while (end > 0 && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
        --end;
    }
    return utf8.substr(0, end);
}

using Record = std::vector<std::string>;

std::vector<Record> SplitRecords(std::string_view text, char delimiter) {
    std::vector<Record> records;
    Record record;
    std::string field;
    bool inQuotes = false;
    bool fieldStart = true;
    auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
        fieldStart = true;
    };
    auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (c == '"' && fieldStart) {
            inQuotes = true;
            fieldStart = false;
        } else if (c == delimiter) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            endRecord();
        } else {
            field += c;
            fieldStart = false;
        }
    }
    if (!field.empty() || !record.empty() || inQuotes) {
        endRecord();
    }
    return records;
}

// Whether SplitRecords would give some record a second field: the delimiter outside quotes.
// Scanned without building the records, which for millions of rows costs a second.
bool HasFieldBreak(std::string_view text, char delimiter) {
    bool inQuotes = false;
    bool fieldStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    ++i;
                } else {
                    inQuotes = false;
                }
            }
            continue;
        }
        if (c == delimiter) {
            return true;
        }
        if (c == '"' && fieldStart) {
            inQuotes = true;
        }
        fieldStart = c == '\r' || c == '\n';
    }
    return false;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

bool TakePrefix(std::string& text, std::string_view prefix) {
    if (text.starts_with(prefix)) {
        text.erase(0, prefix.size());
        return true;
    }
    return false;
}

bool TakeSuffix(std::string& text, std::string_view suffix) {
    if (text.ends_with(suffix)) {
        text.erase(text.size() - suffix.size());
        return true;
    }
    return false;
}

// "1,234,567.5" → "1234567.5"; nothing when the commas are not thousands separators.
std::optional<std::string> WithoutSeparators(const std::string& text) {
    const auto point = text.find('.');
    const std::string_view whole = std::string_view(text).substr(0, point);
    std::string plain;
    std::size_t groups = 0;
    std::size_t start = 0;
    while (true) {
        const auto comma = whole.find(',', start);
        const std::string_view group = whole.substr(start, comma - start);
        const bool digits = std::ranges::all_of(group, [](char c) { return c >= '0' && c <= '9'; });
        const bool sized = groups == 0 ? !group.empty() && group.size() <= 3 : group.size() == 3;
        if (!digits || !sized) {
            return std::nullopt;
        }
        plain += group;
        ++groups;
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return point == std::string::npos ? plain : plain + text.substr(point);
}

}  // namespace

std::string NormalizePastedPrice(std::string_view utf8) {
    std::string text;
    // Full-width digits, point and comma (U+FF10..U+FF19, U+FF0E, U+FF0C) to ASCII.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
        if (i + 2 < utf8.size() && b(i) == 0xEF && b(i + 1) == 0xBC &&
            ((b(i + 2) >= 0x90 && b(i + 2) <= 0x99) || b(i + 2) == 0x8E || b(i + 2) == 0x8C)) {
            const unsigned char last = b(i + 2);
            text += last == 0x8E ? '.' : last == 0x8C ? ',' : static_cast<char>('0' + last - 0x90);
            i += 2;
        } else {
            text += utf8[i];
        }
    }
    text = Trim(text);
    // ¥ (U+00A5), ￥ (U+FFE5) and the backslash that stands for the yen sign in code page 932.
    if (TakePrefix(text, "\xC2\xA5") || TakePrefix(text, "\xEF\xBF\xA5") ||
        TakePrefix(text, "\\")) {
        text = Trim(text);
    }
    if (TakeSuffix(text, "\xE5\x86\x86")) {  // 円
        text = Trim(text);
    }
    if (text.find(',') != std::string::npos) {
        if (auto plain = WithoutSeparators(text)) {
            text = std::move(*plain);
        }
    }
    return text;
}

PastedChoices ParsePastedChoices(std::string_view utf8, std::size_t refusalsKept) {
    PastedChoices result;
    // A byte order mark some programs put first is no part of the first name.
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3);
    }
    // A tab outside quoted fields makes it a spreadsheet's copy; otherwise it is CSV.
    const std::vector<Record> records = SplitRecords(utf8, HasFieldBreak(utf8, '\t') ? '\t' : ',');
    // Names taken so far, looked up rather than compared one by one: a paste may hold any
    // number of rows.
    std::unordered_set<std::string> taken;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const Record& record = records[r];
        const int row = static_cast<int>(r) + 1;
        if (std::ranges::all_of(record, [](const std::string& f) { return Trim(f).empty(); })) {
            continue;
        }
        const std::string nameUtf8 = Trim(record[0]);
        const std::string priceText = NormalizePastedPrice(record.size() > 1 ? record[1] : "");
        const bool overlong = nameUtf8.size() > kLongestFittingUtf8;
        // Converting megabytes takes seconds; a name that cannot fit is quoted from its start.
        std::optional<std::string> name =
            textcodec::FromUtf8(overlong ? Utf8Prefix(nameUtf8, kLongestFittingUtf8) : nameUtf8);
        auto refuse = [&](const char* reason) {
            ++result.refusedCount;
            if (result.refused.size() < refusalsKept) {
                result.refused.push_back(
                    {row, Choice::Shortened(name.value_or(std::string()), kQuotedNameBytes),
                     reason});
            }
        };
        if (const char* refusal = Choice::PriceTextRefusal(priceText)) {
            refuse(refusal);
            continue;
        }
        const double price = Choice::PriceFromText(priceText);
        if (overlong) {
            // The rule reads the same on UTF-8 bytes for such a name: its ASCII bytes are those
            // of code page 932, and no other byte of either is a control character. It is too
            // long, if nothing comes first.
            refuse(Choice::Refusal(nameUtf8, price));
            continue;
        }
        if (!name) {
            refuse("品名にShift_JISで表せない文字があります。");
            continue;
        }
        if (const char* refusal = Choice::Refusal(*name, price)) {
            refuse(refusal);
            continue;
        }
        if (taken.contains(*name)) {
            refuse("同じ品名が前の行にあります。");
            continue;
        }
        taken.insert(*name);
        result.accepted.push_back({row, std::move(*name), price});
    }
    return result;
}
