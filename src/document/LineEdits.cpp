#include "document/LineEdits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "document/PriceRules.h"
#include "platform/TextCodec.h"

namespace {

enum class Mode { Own, None, Same };

Mode ModeOf(const Line& line, int index) {
    const int link = line.quantityLink;
    if (link == index) {
        return Mode::Own;
    }
    return link >= 0 && link < index ? Mode::Same : Mode::None;
}

// The link that gives line `index` the mode; a sharing line points at its predecessor until
// the repair makes it point at the owner of that line's field.
int LinkFor(Mode mode, int index) {
    switch (mode) {
        case Mode::Own:
            return index;
        case Mode::Same:
            return index == 0 ? -1 : index - 1;
        case Mode::None:
            break;
    }
    return -1;
}

bool ValidIndex(int index) {
    return index >= 0 && index < kMaxLines;
}

// Drops trailing lines in use that hold nothing.
void TrimCount(Sheet& data) {
    while (data.lineCount > 0 && !LineHasContent(data.lines[data.lineCount - 1])) {
        --data.lineCount;
    }
}

std::string NumberText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

constexpr std::string_view kPrivateHeader = "qmaker line 1";

// What the item editor would let into a line's name: the clipboard may hold anything any program
// put there under this format, and a name with a line break would break the file. Its choices
// follow the choice's own rule.
bool AcceptableName(std::string_view name) {
    return std::ranges::none_of(name,
                                [](char c) {
                                    const auto byte = static_cast<unsigned char>(c);
                                    return byte < 0x20 || byte == 0x7F;
                                }) &&
           textcodec::RoundTrips(name);
}

}  // namespace

bool LineHasContent(const Line& line) {
    return !line.name.empty() || line.choiceCount > 0;
}

bool CanMoveLine(const Sheet& data, int from, int to) {
    if (!ValidIndex(from) || !ValidIndex(to) || std::abs(from - to) != 1) {
        return false;
    }
    const Line& a = data.lines[from];
    const Line& b = data.lines[to];
    if (!LineHasContent(a) && !LineHasContent(b)) {
        return false;
    }
    const int upper = std::max(from, to);
    const bool crossesEnd = upper == data.lineCount;
    return !crossesEnd || LineHasContent(data.lines[upper]);
}

bool MoveLine(Sheet& data, int from, int to, bool* conditionRemoved) {
    if (!CanMoveLine(data, from, to)) {
        return false;
    }
    // Conditions follow the lines they name.
    for (Line& line : data.lines) {
        if (line.showIfLine == from || line.showIfLine == to) {
            line.showIfLine = line.showIfLine == from ? to : from;
        }
    }
    const Mode fromMode = ModeOf(data.lines[from], from);
    const Mode toMode = ModeOf(data.lines[to], to);
    std::swap(data.lines[from], data.lines[to]);
    data.lines[to].quantityLink = LinkFor(fromMode, to);
    data.lines[from].quantityLink = LinkFor(toMode, from);

    const int upper = std::max(from, to);
    if (upper == data.lineCount) {
        // The lower place was the last in use; the line now in the upper place came from it
        // and stays in use, and so does the line that came down into the lower place since it
        // holds something.
        data.lineCount = upper + 1;
    }
    // An empty line moved to the end of the lines in use leaves them: no empty row on the page.
    TrimCount(data);
    NormalizeQuantityLinks(data);
    // A line moved above the line its condition names, or into a shared group, loses it.
    const bool removed = pricerules::DropBrokenConditions(data);
    if (conditionRemoved != nullptr) {
        *conditionRemoved = removed;
    }
    return true;
}

bool ClearLine(Sheet& data, int index) {
    if (!ValidIndex(index)) {
        return false;
    }
    data.lines[index] = Line{};
    if (index < data.lineCount) {
        TrimCount(data);
    }
    NormalizeQuantityLinks(data);
    return pricerules::DropBrokenConditions(data);
}

bool PasteLine(Sheet& data, int index, const Line& line, int lineIndexCopiedFrom) {
    if (!ValidIndex(index)) {
        return false;
    }
    const Mode mode = ModeOf(line, lineIndexCopiedFrom);
    // The choices that conditions on this line named are gone with the line it replaces.
    const bool removed = pricerules::RemapConditions(data, index, {});
    data.lines[index] = line;
    data.lines[index].quantityLink = LinkFor(mode, index);
    if (data.lineCount < index + 1) {
        data.lineCount = index + 1;
    }
    TrimCount(data);
    NormalizeQuantityLinks(data);
    // The pasted line's own condition may name a line that is not before it here.
    return pricerules::DropBrokenConditions(data) || removed;
}

std::string PriceForClipboard(double price) {
    char buffer[64];
    const double whole = std::floor(price);
    const auto [end, ec] =
        whole == price
            ? std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0)
            : std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string SpreadsheetField(const std::string& text) {
    if (text.find_first_of("\t\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string ChoicesAsText(const Line& line, std::vector<int> rows) {
    const int count = std::min(line.choiceCount, kMaxChoices);
    if (rows.empty()) {
        for (int i = 0; i < count; ++i) {
            rows.push_back(i);
        }
    }
    std::ranges::sort(rows);
    std::string text;
    for (int i : rows) {
        if (i >= 0 && i < count) {
            text += SpreadsheetField(line.choices[i].name) + "\t" +
                    PriceForClipboard(line.choices[i].price) + "\n";
        }
    }
    return text;
}

std::string LineAsText(const Line& line) {
    return SpreadsheetField(line.name) + "\n" + ChoicesAsText(line);
}

std::string LineAsPrivateData(const Line& line, int index) {
    const Mode mode = ModeOf(line, index);
    std::string data(kPrivateHeader);
    data += "\n";
    data += mode == Mode::Own ? "own" : mode == Mode::Same ? "same" : "none";
    data += "\n" + line.name + "\n";
    for (int i = 0; i < line.choiceCount && i < kMaxChoices; ++i) {
        data += line.choices[i].name + "\t" + NumberText(line.choices[i].price) + "\n";
    }
    return data;
}

std::optional<CopiedLine> LineFromPrivateData(const std::string& bytes) {
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.size() < 3 || lines[0] != kPrivateHeader) {
        return std::nullopt;
    }
    CopiedLine copied;
    // Relative to a line at index 1, so that "same" has a line before it.
    copied.copiedFrom = 1;
    if (lines[1] == "own") {
        copied.line.quantityLink = 1;
    } else if (lines[1] == "same") {
        copied.line.quantityLink = 0;
    } else if (lines[1] != "none") {
        return std::nullopt;
    }
    if (!AcceptableName(lines[2])) {
        return std::nullopt;
    }
    copied.line.name = std::string(lines[2]);
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::string_view row = lines[i];
        const auto tab = row.rfind('\t');
        if (tab == std::string_view::npos || copied.line.choiceCount >= kMaxChoices) {
            return std::nullopt;
        }
        double price = 0.0;
        const auto priceText = row.substr(tab + 1);
        const auto [end, ec] =
            std::from_chars(priceText.data(), priceText.data() + priceText.size(), price);
        const std::string_view name = row.substr(0, tab);
        if (ec != std::errc{} || end != priceText.data() + priceText.size() ||
            Choice::Refusal(name, price) != nullptr || !textcodec::RoundTrips(name)) {
            return std::nullopt;
        }
        const int k = copied.line.choiceCount++;
        copied.line.choices[k].name = std::string(name);
        copied.line.choices[k].price = price;
    }
    return copied;
}
