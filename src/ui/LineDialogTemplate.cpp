#include "ui/LineDialogTemplate.h"

#include <array>

namespace {

using K = ControlKind;

constexpr std::array<ControlTemplate, 19> kControls{{
    {K::DefPushButton, IDC_OK, "OK", 28, 251, 50, 14},
    {K::PushButton, IDC_CANCEL, "ｷｬﾝｾﾙ", 90, 251, 50, 14},
    // The list leaves room at its right for the buttons that reorder its rows.
    {K::ListView, IDC_SUB_LIST, "", 12, 53, 126, 108, CS_TABSTOP},
    {K::PushButton, IDC_SUB_UP, "▲", 141, 53, 13, 14},
    {K::PushButton, IDC_SUB_DOWN, "▼", 141, 70, 13, 14},
    {K::Edit, IDC_SUB_NAME, "", 12, 179, 50, 16},
    {K::Edit, IDC_SUB_PRICE, "", 65, 179, 33, 16},
    {K::PushButton, IDC_ADD_SUB, "追加", 103, 179, 24, 16},
    {K::PushButton, IDC_DELETE_SUB, "削除", 130, 179, 24, 16},
    {K::Edit, IDC_ITEM_NAME, "", 40, 18, 89, 12},
    // Each label names its field.
    {K::Static, -1, "品名", 13, 169, 17, 9, CS_NONE, IDC_SUB_NAME},
    {K::Static, -1, "項目名", 13, 20, 27, 13, CS_NONE, IDC_ITEM_NAME},
    {K::Static, -1, "価格", 65, 169, 21, 9, CS_NONE, IDC_SUB_PRICE},
    {K::GroupBox, -1, "", 7, 42, 155, 160},
    {K::GroupBox, -1, "", 7, 7, 155, 29},
    // The group is one tab stop, between the name and OK; its box holds it.
    {K::RadioButton, IDC_QUANTITY_OWN, "有り", 20, 223, 28, 10, CS_TABSTOP},
    {K::RadioButton, IDC_QUANTITY_NONE, "無し", 53, 223, 28, 10},
    {K::RadioButton, IDC_QUANTITY_SAME, "前の項目と同数", 87, 223, 62, 10},
    {K::GroupBox, -1, "数量入力", 7, 210, 155, 31},
}};

}  // namespace

const DialogTemplate kLineDialogTemplate{131, "品目編集", 170, 271, "ＭＳ Ｐゴシック",
                                         9,   kControls};
