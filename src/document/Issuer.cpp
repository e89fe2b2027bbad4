/*
 * Holds the table of issuer settings and the checks that table drives. FirstRefusal walks
 * kSettings in order. Text settings are read through their member pointer and tested with Holds,
 * while the one setting without a text pointer is tested with ValidDays. The first failure gives
 * its field and message.
 */
#include "document/Issuer.h"

#include "document/PlainText.h"

const std::array<Issuer::Setting, Issuer::kSettingCount> Issuer::kSettings = {{
    {Field::name, "issuer name,", &Issuer::name, kMaxTextBytes,
     "発行者名は128バイト(全角64文字)までで、改行やタブなどの制御文字は使えません。"},
    {Field::address, "issuer address,", &Issuer::address, kMaxTextBytes,
     "住所は128バイト(全角64文字)までで、改行やタブなどの制御文字は使えません。"},
    {Field::phone, "issuer phone,", &Issuer::phone, kMaxTextBytes,
     "電話番号は128バイト(全角64文字)までで、改行やタブなどの制御文字は使えません。"},
    {Field::registrationNumber, "registration number,", &Issuer::registrationNumber,
     kRegistrationNumberBytes,
     "登録番号は、Tに続けて13桁の半角数字で入力してください(なければ空欄)。"},
    {Field::validDays, "valid days,", nullptr, 0,
     "有効期限は0から365までの日数で入力してください(0か空欄で表示なし)。"},
    {Field::note, "note,", &Issuer::note, kMaxNoteBytes,
     "備考は256バイト(全角128文字)までの1行で、改行やタブなどの制御文字は使えません。"},
}};

bool Issuer::Holds(const Setting& setting, std::string_view text) {
    // The registration number has its own format check; every other text goes to FitsOneLine with
    // its setting's maxBytes.
    return setting.field == Field::registrationNumber ? ValidRegistrationNumber(text)
                                                      : FitsOneLine(text, setting.maxBytes);
}

bool Issuer::ValidRegistrationNumber(std::string_view number) {
    // Empty passes as a setting not made. Otherwise the number must be 14 bytes, a "T" followed by
    // 13 digits, and the digit search starts after the T.
    return number.empty() || (number.size() == kRegistrationNumberBytes && number.front() == 'T' &&
                              number.find_first_not_of("0123456789", 1) == std::string_view::npos);
}

bool Issuer::ValidDays(int days) {
    return days >= 0 && days <= kMaxValidDays;
}

std::optional<Issuer::Refusal> Issuer::FirstRefusal() const {
    for (const Setting& setting : kSettings) {
        if (setting.text != nullptr ? !Holds(setting, this->*setting.text)
                                    : !ValidDays(validDays)) {
            return Refusal{setting.field, setting.refusal};
        }
    }
    return std::nullopt;
}
