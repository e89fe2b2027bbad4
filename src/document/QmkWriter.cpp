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
std::size_t SizeOf(const QuoletData& data) {
    std::size_t size = 300 + data.m_strMailAddr.size();
    for (const ItemGroup& item : data.m_items) {
        size += 120 + item.m_strName.size();
        for (int j = 0; j < item.m_nSubCount && j < MAX_SUB_ITEMS; ++j) {
            size += 24 + item.m_strSubName[j].size();
        }
    }
    return size;
}

}  // namespace

std::string WriteQmk(const QuoletData& data) {
    std::string text;
    text.reserve(SizeOf(data));
    LineWriter out(text);
    out.Line("<quoletkun maker data format v1.0>");
    out.Line("The number of items,", data.m_nItemCount);
    out.Line("tax calculation,", data.m_bTax ? 1 : 0);
    out.Line("sendmail,", data.m_bSendMail ? 1 : 0);
    out.Line("mailaddr,", data.m_strMailAddr);
    out.Line("char_code,", 0);
    out.Line("reserve_1,", data.m_pageStyle == PageStyle::modern ? 1 : 0);
    // 0 is what every file before the rate setting holds, so a 5% sheet keeps its bytes.
    out.Line("reserve_2,", data.m_nTaxRate == kLegacyTaxRate ? 0 : data.m_nTaxRate);
    for (const ItemGroup& item : data.m_items) {
        out.Line("");
        out.Line("item name,", item.m_strName);
        out.Line("The number of sub items,", item.m_nSubCount);
        out.Line("The input of quantity,", item.m_nQuantityLink);
        out.Line("k_reserve_1,", 0);
        out.Line("k_reserve_2,", 0);
        for (int j = 0; j < item.m_nSubCount && j < MAX_SUB_ITEMS; ++j) {
            out.Line(item.m_strSubName[j], ',', item.m_dSubPrice[j]);
        }
    }
    out.Line("");
    out.Line("<__end__>");
    return text;
}
