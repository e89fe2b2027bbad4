#include "ui/LineDialogTemplate.h"

#include <array>

namespace {

using K = ControlKind;

// The line and its choices on the left; on the right its 数量入力 and, under it, the rules of
// the quantity field and the line's 表示条件, after 数量入力 in Tab order.
constexpr std::array<ControlTemplate, 41> kControls{{
    {K::DefPushButton, IDC_OK, "OK", 215, 236, 50, 14},
    {K::PushButton, IDC_CANCEL, "ｷｬﾝｾﾙ", 272, 236, 50, 14},
    // The list leaves room at its right for the buttons that reorder its rows.
    {K::ListView, IDC_SUB_LIST, "", 12, 53, 126, 136, CS_TABSTOP},
    {K::PushButton, IDC_SUB_UP, "▲", 141, 53, 13, 14},
    {K::PushButton, IDC_SUB_DOWN, "▼", 141, 70, 13, 14},
    {K::Edit, IDC_SUB_NAME, "", 12, 207, 50, 16},
    {K::Edit, IDC_SUB_PRICE, "", 65, 207, 33, 16},
    {K::PushButton, IDC_ADD_SUB, "追加", 103, 207, 24, 16},
    {K::PushButton, IDC_DELETE_SUB, "削除", 130, 207, 24, 16},
    {K::Edit, IDC_ITEM_NAME, "", 40, 18, 89, 12},
    // Each label names its field.
    {K::Static, -1, "品名", 13, 197, 17, 9, CS_NONE, IDC_SUB_NAME},
    {K::Static, -1, "項目名", 13, 20, 27, 13, CS_NONE, IDC_ITEM_NAME},
    {K::Static, -1, "価格", 65, 197, 21, 9, CS_NONE, IDC_SUB_PRICE},
    {K::GroupBox, -1, "", 7, 42, 155, 188},
    {K::GroupBox, -1, "", 7, 7, 155, 29},
    // The group is one tab stop, between the name and the quantity rules; its box holds it.
    {K::RadioButton, IDC_QUANTITY_OWN, "有り", 183, 19, 28, 10, CS_TABSTOP},
    {K::RadioButton, IDC_QUANTITY_NONE, "無し", 216, 19, 28, 10},
    {K::RadioButton, IDC_QUANTITY_SAME, "前の項目と同数", 250, 19, 62, 10},
    {K::GroupBox, -1, "数量入力", 170, 7, 158, 29},

    {K::GroupBox, -1, "数量の設定", 170, 41, 158, 99},
    {K::Static, IDC_QUANTITY_NOTE, "", 176, 52, 146, 9, CS_NOWRAP},
    {K::Static, -1, "単位", 176, 66, 18, 9, CS_NONE, IDC_UNIT},
    {K::Edit, IDC_UNIT, "", 195, 64, 44, 12},
    {K::Static, -1, "範囲", 243, 66, 18, 9, CS_NONE, IDC_LOWEST_QUANTITY},
    {K::Edit, IDC_LOWEST_QUANTITY, "", 262, 64, 26, 12},
    {K::Static, -1, "〜", 289, 66, 7, 9, CS_NONE, IDC_HIGHEST_QUANTITY},
    {K::Edit, IDC_HIGHEST_QUANTITY, "", 296, 64, 26, 12},
    {K::Static, -1, "数量割引(8段まで)", 176, 81, 86, 9, CS_NONE, IDC_QUANTITY_TIERS},
    {K::ListView, IDC_QUANTITY_TIERS, "", 176, 91, 86, 44, CS_TABSTOP},
    {K::Static, -1, "数量", 266, 81, 26, 9, CS_NONE, IDC_QUANTITY_TIER_FROM},
    {K::Edit, IDC_QUANTITY_TIER_FROM, "", 266, 91, 26, 12},
    {K::Static, -1, "割引率", 296, 81, 26, 9, CS_NONE, IDC_QUANTITY_TIER_PERCENT},
    {K::Edit, IDC_QUANTITY_TIER_PERCENT, "", 296, 91, 26, 12},
    {K::PushButton, IDC_ADD_QUANTITY_TIER, "追加", 266, 107, 26, 14},
    {K::PushButton, IDC_DELETE_QUANTITY_TIER, "削除", 296, 107, 26, 14},

    {K::GroupBox, -1, "表示条件", 170, 145, 158, 85},
    {K::Static, IDC_CONDITION_NOTE, "", 176, 156, 146, 9, CS_NOWRAP},
    {K::Static, -1, "項目", 176, 170, 18, 9, CS_NONE, IDC_CONDITION_LINE},
    {K::ComboBox, IDC_CONDITION_LINE, "", 195, 168, 127, 14},
    {K::Static, -1, "この品名が選ばれたときに表示", 176, 185, 146, 9, CS_NONE,
     IDC_CONDITION_CHOICES},
    {K::ListView, IDC_CONDITION_CHOICES, "", 176, 195, 146, 30, CS_TABSTOP},
}};

}  // namespace

const DialogTemplate kLineDialogTemplate{131, "品目編集", 335, 256, "ＭＳ Ｐゴシック",
                                         9,   kControls};
