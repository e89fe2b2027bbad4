#include "document/QmkWriter.h"

#include <charconv>
#include <string_view>

#include "document/FixedDecimal.h"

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
    std::string text;
    text.reserve(SizeOf(data));
    LineWriter out(text);
    out.Line("<quoletkun maker data format v1.0>");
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
    out.Line("");
    out.Line("<__end__>");
    return text;
}
