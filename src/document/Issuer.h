#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Charset.h"

// 見積書の設定: who issues the quote and how long it holds, for the 見積書 the visitor prints
// from the modern page. An empty text or 0 days is a setting not made. The rules below are the
// only ones: the file reader refuses what breaks them, the writer leaves it out and the dialog
// says why it cannot take it.
struct Issuer {
    std::string name;                // 発行者名
    std::string address;             // 住所
    std::string phone;               // 電話番号
    std::string registrationNumber;  // 登録番号: "T" and 13 digits
    int validDays = 0;               // 有効期限: days from the quote's date
    std::string note;                // 備考: one line

    // 発行者名, 住所 and 電話番号 fill at most 128 bytes (64 double-byte characters), the 備考 at
    // most 256, which is still one line of the printed page.
    static constexpr std::size_t kMaxTextBytes = 128;
    static constexpr std::size_t kMaxNoteBytes = 256;
    static constexpr int kMaxValidDays = 365;
    // "T" and the 13 digits of the number.
    static constexpr std::size_t kRegistrationNumberBytes = 14;

    // Which setting a refusal is about, in the order the dialog shows them.
    enum class Field { name, address, phone, registrationNumber, validDays, note };
    struct Refusal {
        Field field;
        const char* message;  // what the dialog shows (Shift_JIS)
    };

    // Each setting as the file and the dialog know it, in the order of Field, which is the order
    // of the file's lines: the text it is (none for 有効期限, a number), its limit and what the
    // dialog says when it breaks its rule. Reader, writer and dialog all go by this list.
    struct Setting {
        Field field;
        std::string_view key;       // its extension line's key, comma included
        std::string Issuer::*text;  // nullptr: validDays
        std::size_t maxBytes;
        const char* refusal;
    };
    static constexpr std::size_t kSettingCount = 6;
    static const std::array<Setting, kSettingCount> kSettings;

    // Each check passes the setting not made (empty, 0).
    static bool Holds(const Setting& setting, std::string_view text);  // a text setting
    static bool ValidRegistrationNumber(std::string_view number);
    static bool ValidDays(int days);  // 0–kMaxValidDays

    // The first setting that breaks its rule, in the dialog's order; nothing when all hold.
    std::optional<Refusal> FirstRefusal() const;

    bool operator==(const Issuer&) const = default;
};
