#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Choices pasted from a spreadsheet or a CSV text: one choice a row, the name and the price
// separated by a tab (as spreadsheets copy cells) or, when the text holds no tab, by a comma;
// fields may be quoted ("" for a quote inside). Rows end in LF, CR LF or CR.

struct PastedChoice {
    int row;           // 1-based row of the pasted text
    std::string name;  // Shift_JIS
    double price;
};

struct RefusedChoice {
    int row;
    std::string name;    // Shift_JIS, as far as it converts, cut after 48 bytes; for the message
    const char* reason;  // Shift_JIS, the message 追加 would show
};

struct PastedChoices {
    std::vector<PastedChoice> accepted;
    // The first refused rows in row order, as many as were asked for; refusedCount counts all.
    std::vector<RefusedChoice> refused;
    int refusedCount = 0;
};

// Splits UTF-8 clipboard text into choices. A price may carry a leading ¥ or ￥, a trailing 円,
// thousands separators and full-width digits; what is left must pass the checks of 追加, and
// so must the name, which must also be code page 932 and at most 48 bytes. Empty rows are
// skipped; a name that appears again refuses the later row. Only the first refusalsKept refused
// rows are kept: a paste of millions of rows names a few in its message.
PastedChoices ParsePastedChoices(std::string_view utf8,
                                 std::size_t refusalsKept = static_cast<std::size_t>(-1));

// The price text after the yen signs, 円, separators and full-width digits are taken off; text
// it does not recognise stays as it is, for the price check to refuse.
std::string NormalizePastedPrice(std::string_view utf8);
