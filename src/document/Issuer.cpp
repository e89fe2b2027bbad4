#include "document/Issuer.h"

#include "document/PlainText.h"

bool Issuer::ValidRegistrationNumber(std::string_view number) {
    return number.empty() || (number.size() == kRegistrationNumberBytes && number.front() == 'T' &&
                              number.find_first_not_of("0123456789", 1) == std::string_view::npos);
}

bool Issuer::ValidDays(int days) {
    return days >= 0 && days <= kMaxValidDays;
}

std::optional<Issuer::Refusal> Issuer::FirstRefusal() const {
    if (!FitsOneLine(name, kMaxTextBytes)) {
        return Refusal{Field::name,
                       "発行者名は128バイト(全角64文字)までで、改行やタブなどの"
                       "制御文字は使えません。"};
    }
    if (!FitsOneLine(address, kMaxTextBytes)) {
        return Refusal{Field::address,
                       "住所は128バイト(全角64文字)までで、改行やタブなどの"
                       "制御文字は使えません。"};
    }
    if (!FitsOneLine(phone, kMaxTextBytes)) {
        return Refusal{Field::phone,
                       "電話番号は128バイト(全角64文字)までで、改行やタブなどの"
                       "制御文字は使えません。"};
    }
    if (!ValidRegistrationNumber(registrationNumber)) {
        return Refusal{Field::registrationNumber,
                       "登録番号は、Tに続けて13桁の半角数字で入力してください(なければ空欄)。"};
    }
    if (!ValidDays(validDays)) {
        return Refusal{Field::validDays,
                       "有効期限は0から365までの日数で入力してください(0か空欄で表示なし)。"};
    }
    if (!FitsOneLine(note, kMaxNoteBytes)) {
        return Refusal{Field::note,
                       "備考は256バイト(全角128文字)までの1行で、改行やタブなどの"
                       "制御文字は使えません。"};
    }
    return std::nullopt;
}
