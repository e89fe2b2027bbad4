#pragma once

#include "platform/DialogTemplate.h"

// Layouts of the main form (template 101) and the mail caution dialog (template 137).

inline constexpr int IDD_QMAKER_FORM = 101;
inline constexpr int IDD_MAIL_CAUTION = 137;

inline constexpr int IDC_TAX_CHECK = 1035;
inline constexpr int IDC_SENDMAIL_CHECK = 1045;
inline constexpr int IDC_MAILADDR = 1046;
inline constexpr int IDC_TAX_RATE = 1047;           // drop-down of the tax rate
inline constexpr int IDC_MODERN_PAGE_CHECK = 1048;  // the sheet gets the modern page

// The name label of a line without a name.
inline constexpr char kUnregistered[] = "未登録";
// The tax rate drop-down's label, which is also its name for assistive tools.
inline constexpr char kTaxRateLabel[] = "税率";

// Caption (項目1...), name label and edit button of each item line; the button IDs are not
// contiguous.
inline constexpr int kItemCaptionIds[8] = {1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032};
inline constexpr int kItemNameIds[8] = {1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043};
inline constexpr int kLineDialogIds[8] = {1015, 1017, 1019, 1021, 1022, 1023, 1024, 1033};
// Right of each 編集 button: whether the line has a 表示条件 or price rules of its own.
inline constexpr int kLineRuleMarkIds[8] = {1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056};

// The tax rates the drop-down offers, in whole percent: the standard and the reduced rate of
// today, and the rate of every sheet made before the rate was a setting.
inline constexpr int kOfferedTaxRates[] = {10, 8, 5};

const DialogTemplate& FormTemplate();
const DialogTemplate& MailCautionTemplate();
