#include "ui/FormTemplates.h"

#include <array>

namespace {

// clang-format off
using K = ControlKind;

// Template order is the tab order: lines 1 to 4, the tax box, the tax rate and the page style,
// lines 5 to 8, the mail settings. The tax rate and the page style came later: they sit right of
// the tax box and below the mail settings, so every older control keeps its place.
constexpr std::array kFormControls = {
    ControlTemplate{K::Static, 1025, "項目１", 7, 25, 20, 12, CS_NOWRAP},
    ControlTemplate{K::PushButton, 1015, "編集", 117, 25, 41, 12, CS_TABSTOP},
    ControlTemplate{K::Static, 1026, "項目2", 7, 50, 20, 12, CS_NOWRAP},
    ControlTemplate{K::PushButton, 1017, "編集", 117, 50, 41, 12, CS_TABSTOP},
    ControlTemplate{K::Static, 1027, "項目3", 7, 75, 20, 12, CS_NOWRAP},
    ControlTemplate{K::PushButton, 1019, "編集", 117, 75, 41, 12, CS_TABSTOP},
    ControlTemplate{K::Static, 1028, "項目4", 7, 100, 20, 12, CS_NOWRAP},
    ControlTemplate{K::PushButton, 1021, "編集", 117, 100, 41, 12, CS_TABSTOP},
    ControlTemplate{K::CheckBox, 1035, "消費税計算をする", 14, 218, 111, 19, CS_TABSTOP},
    ControlTemplate{K::Static, -1, kTaxRateLabel, 128, 223, 18, 10, CS_NOWRAP, IDC_TAX_RATE},
    ControlTemplate{K::ComboBox, 1047, "", 147, 220, 34, 15, CS_TABSTOP},
    ControlTemplate{K::CheckBox, 1048, "スマートフォン対応ページにする", 14, 281, 152, 12,
                    CS_TABSTOP},
    ControlTemplate{K::Static, 1036, kUnregistered, 31, 25, 83, 10, CS_SUNKEN},
    ControlTemplate{K::Static, 1037, kUnregistered, 31, 50, 83, 10, CS_SUNKEN},
    ControlTemplate{K::Static, 1038, kUnregistered, 31, 75, 83, 10, CS_SUNKEN},
    ControlTemplate{K::Static, 1039, kUnregistered, 31, 100, 83, 10, CS_SUNKEN},
    ControlTemplate{K::Static, 1029, "項目5", 7, 126, 20, 12, CS_NOWRAP},
    ControlTemplate{K::PushButton, 1022, "編集", 117, 126, 41, 12, CS_TABSTOP},
    ControlTemplate{K::Static, 1040, kUnregistered, 31, 126, 83, 10, CS_SUNKEN},
    ControlTemplate{K::Static, 1030, "項目6", 7, 150, 20, 12, CS_NOWRAP},
    ControlTemplate{K::PushButton, 1023, "編集", 117, 150, 41, 12, CS_TABSTOP},
    ControlTemplate{K::Static, 1041, kUnregistered, 31, 150, 83, 10, CS_SUNKEN},
    ControlTemplate{K::Static, 1031, "項目7", 7, 176, 20, 12, CS_NOWRAP},
    ControlTemplate{K::PushButton, 1024, "編集", 117, 176, 41, 12, CS_TABSTOP},
    ControlTemplate{K::Static, 1042, kUnregistered, 31, 176, 83, 10, CS_SUNKEN},
    ControlTemplate{K::Static, 1032, "項目8", 7, 200, 20, 12, CS_NOWRAP},
    ControlTemplate{K::PushButton, 1033, "編集", 117, 200, 41, 12, CS_TABSTOP},
    ControlTemplate{K::Static, 1043, kUnregistered, 31, 200, 83, 10, CS_SUNKEN},
    ControlTemplate{K::CheckBox, 1045, "見積り内容をメールで送信する", 14, 242, 111, 12,
                    CS_TABSTOP},
    ControlTemplate{K::Edit, 1046, "", 63, 255, 95, 15, CS_TABSTOP},
    ControlTemplate{K::Static, -1, "送信先アドレス", 16, 260, 44, 8, CS_NONE, IDC_MAILADDR},
    ControlTemplate{K::GroupBox, -1, "", 7, 235, 159, 41},
    // The marks of a line's condition and rules came later: in the free room right of the
    // 編集 buttons, so every older control keeps its place. Labels are no tab stops.
    ControlTemplate{K::Static, 1049, "", 160, 27, 27, 10, CS_NOWRAP},
    ControlTemplate{K::Static, 1050, "", 160, 52, 27, 10, CS_NOWRAP},
    ControlTemplate{K::Static, 1051, "", 160, 77, 27, 10, CS_NOWRAP},
    ControlTemplate{K::Static, 1052, "", 160, 102, 27, 10, CS_NOWRAP},
    ControlTemplate{K::Static, 1053, "", 160, 128, 27, 10, CS_NOWRAP},
    ControlTemplate{K::Static, 1054, "", 160, 152, 27, 10, CS_NOWRAP},
    ControlTemplate{K::Static, 1055, "", 160, 178, 27, 10, CS_NOWRAP},
    ControlTemplate{K::Static, 1056, "", 160, 202, 27, 10, CS_NOWRAP},
};

constexpr DialogTemplate kForm{IDD_QMAKER_FORM, "", 188, 300, "ＭＳ Ｐゴシック", 9,
                               kFormControls};

constexpr std::array kCautionControls = {
    ControlTemplate{K::DefPushButton, IDC_OK, "OK", 83, 97, 50, 14, CS_TABSTOP},
    ControlTemplate{K::Static, -1,
                    "メールソフトやサーバーの種類によっては文字化けしたり、正常に送信されないことが"
                    "あります。",
                    15, 35, 189, 18},
    ControlTemplate{K::Static, -1,
                    "訪問客が警戒心を抱き、見積もりのメール送信をキャンセルする可能性があります。",
                    15, 59, 189, 21},
    ControlTemplate{K::Static, -1, "メール送信機能を有効にする場合は次の事に注意してください。",
                    7, 11, 197, 13, CS_NOWRAP},
    ControlTemplate{K::Static, -1, "・", 7, 35, 8, 8},
    ControlTemplate{K::Static, -1, "・", 7, 59, 8, 8},
};

constexpr DialogTemplate kCaution{IDD_MAIL_CAUTION, "メール送信機能を使うときの注意", 211, 119,
                                  "ＭＳ Ｐゴシック", 9, kCautionControls};
// clang-format on

}  // namespace

const DialogTemplate& FormTemplate() {
    return kForm;
}
const DialogTemplate& MailCautionTemplate() {
    return kCaution;
}
