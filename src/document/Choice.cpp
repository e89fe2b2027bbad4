/*
 * Checks and formats a choice's name and price, giving Shift_JIS messages for refusals. Typed
 * price text goes through PriceTextRefusal and then PriceFromText. The name and price are then
 * judged by TypedRefusal, or by Refusal, which adds the control-character and length checks.
 */
#include "document/Choice.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "document/PlainText.h"
#include "platform/TextCodec.h"

const char* Choice::PriceTextRefusal(std::string_view text) {
    if (text.find_first_not_of("0123456789.") != std::string_view::npos) {
        return "価格に半角数字以外の文字は入力できません。";
    }
    // Only digits and points reach here. For example, "12.345" has its point at 2 and leaves 6-2-1
    // = 3 decimals, so it is refused.
    if (const auto point = text.find('.'); point != std::string_view::npos) {
        if (text.find('.', point + 1) != std::string_view::npos) {
            return "エラー。小数点が2つあります。";
        }
        if (text.size() - point - 1 > 2) {
            return "小数点以下は２位までです。";
        }
    }
    return nullptr;
}

double Choice::PriceFromText(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    (void)end;
    // A number too long for a double becomes infinity, so the range check refuses it. An empty
    // text or a lone point fails to parse and gives 0.
    if (ec == std::errc::result_out_of_range) {
        return std::numeric_limits<double>::infinity();
    }
    return ec == std::errc{} ? value : 0.0;
}

const char* Choice::TypedRefusal(std::string_view name, double price) {
    if (name.empty()) {
        return "品名を入力してください";
    }
    // The file takes a line that begins with "#" for a comment: such a choice would make the
    // saved file unreadable.
    if (name.front() == '#') {
        return "品名の先頭に#は使えません。";
    }
    // Written so that a NaN is refused too.
    if (!(price >= 0.0 && price <= kHighestPrice)) {
        return "価格の範囲オーバー";
    }
    return nullptr;
}

const char* Choice::Refusal(std::string_view name, double price) {
    if (const char* refusal = TypedRefusal(name, price)) {
        return refusal;
    }
    if (!IsPlainText(name)) {
        return "品名に改行やタブなどの制御文字は使えません。";
    }
    if (name.size() > kMaxNameBytes) {
        return "品名は48バイト(全角24文字)までです。";
    }
    return nullptr;
}

std::string Choice::PriceText(double price) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

std::string Choice::Shortened(std::string_view name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) {
        return std::string(name);
    }
    std::size_t end = 0;
    while (end < name.size()) {
        // A Shift_JIS lead byte starts a two-byte character, so stopping before it keeps the cut
        // on a character boundary. For example, with maxBytes 3 over two double-byte characters,
        // only 2 bytes are kept.
        const std::size_t width =
            textcodec::IsLeadByte(static_cast<unsigned char>(name[end])) ? 2 : 1;
        if (end + width > maxBytes) {
            break;
        }
        end += width;
    }
    return std::string(name.substr(0, end)) + "…";
}
