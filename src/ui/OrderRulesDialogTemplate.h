#pragma once

#include "platform/DialogTemplate.h"

// Dialog 132, 料金ルール: the sheet's 基本料金, 最低料金 and まとめ割引.
extern const DialogTemplate kOrderRulesDialogTemplate;

// Its controls.
enum : int {
    IDC_FEE_NAME = 1040,
    IDC_FEE_AMOUNT = 1041,
    IDC_MINIMUM_CHARGE = 1042,
    IDC_TIER_LIST = 1043,
    IDC_TIER_FROM = 1044,
    IDC_TIER_PERCENT = 1045,
    IDC_ADD_TIER = 1046,
    IDC_DELETE_TIER = 1047,
};
