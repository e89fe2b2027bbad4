/*
 * Lays out dialog 132, 料金ルール: the 基本料金, 最低料金 and まとめ割引 boxes with their fields, the tier list and
 * its 追加 and 削除 buttons, then OK and ｷｬﾝｾﾙ. Each label is tied to the field it names.
 */
#include "ui/OrderRulesDialogTemplate.h"

#include <array>

namespace {

using K = ControlKind;

// Template order is the Tab order: the fee, the minimum, the tiers and their fields, OK.
constexpr std::array<ControlTemplate, 18> kControls{{
    {K::Static, -1, "名前", 14, 20, 30, 9, CS_NONE, IDC_FEE_NAME},
    {K::Edit, IDC_FEE_NAME, "", 48, 18, 130, 12},
    {K::Static, -1, "金額(円)", 14, 36, 32, 9, CS_NONE, IDC_FEE_AMOUNT},
    {K::Edit, IDC_FEE_AMOUNT, "", 48, 34, 60, 12},
    {K::Static, -1, "金額(円、0か空欄でなし)", 14, 70, 90, 9, CS_NONE, IDC_MINIMUM_CHARGE},
    {K::Edit, IDC_MINIMUM_CHARGE, "", 108, 68, 70, 12},
    {K::ListView, IDC_TIER_LIST, "", 14, 102, 164, 72, CS_TABSTOP},
    {K::Static, -1, "金額(円以上)", 14, 180, 48, 9, CS_NONE, IDC_TIER_FROM},
    {K::Edit, IDC_TIER_FROM, "", 14, 190, 60, 12},
    {K::Static, -1, "割引率(%)", 80, 180, 40, 9, CS_NONE, IDC_TIER_PERCENT},
    {K::Edit, IDC_TIER_PERCENT, "", 80, 190, 30, 12},
    {K::PushButton, IDC_ADD_TIER, "追加", 120, 189, 27, 14},
    {K::PushButton, IDC_DELETE_TIER, "削除", 151, 189, 27, 14},
    {K::DefPushButton, IDC_OK, "OK", 76, 222, 50, 14},
    {K::PushButton, IDC_CANCEL, "ｷｬﾝｾﾙ", 134, 222, 50, 14},
    {K::GroupBox, -1, "基本料金", 7, 7, 178, 45},
    {K::GroupBox, -1, "最低料金", 7, 57, 178, 28},
    {K::GroupBox, -1, "まとめ割引(8段まで)", 7, 90, 178, 121},
}};

}  // namespace

// 132 is the dialog's number and 料金ルール its title, followed by its size, its font and point size,
// and the controls above; at 244 high it holds the OK row, which starts at 222 and is 14 high.
const DialogTemplate kOrderRulesDialogTemplate{132, "料金ルール", 192, 244, "ＭＳ Ｐゴシック",
                                               9,   kControls};
