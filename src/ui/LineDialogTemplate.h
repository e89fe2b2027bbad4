#pragma once

#include "platform/DialogTemplate.h"

// Dialog 131, 品目編集: the item editor's layout.
extern const DialogTemplate kLineDialogTemplate;

// Its controls.
enum : int {
    IDC_SUB_LIST = 1019,
    IDC_SUB_NAME = 1020,
    IDC_SUB_PRICE = 1021,
    IDC_ADD_SUB = 1022,
    IDC_DELETE_SUB = 1023,
    IDC_ITEM_NAME = 1024,
    IDC_QUANTITY_OWN = 1032,
    IDC_QUANTITY_NONE = 1033,
    IDC_QUANTITY_SAME = 1034,
    IDC_SUB_UP = 1035,    // ▲: the selected choice one place up
    IDC_SUB_DOWN = 1036,  // ▼: one place down
    // The rules of the line's own quantity field.
    IDC_QUANTITY_NOTE = 1050,  // why they cannot apply, when they cannot
    IDC_UNIT = 1051,
    IDC_LOWEST_QUANTITY = 1052,
    IDC_HIGHEST_QUANTITY = 1053,
    IDC_QUANTITY_TIERS = 1054,
    IDC_QUANTITY_TIER_FROM = 1055,
    IDC_QUANTITY_TIER_PERCENT = 1056,
    IDC_ADD_QUANTITY_TIER = 1057,
    IDC_DELETE_QUANTITY_TIER = 1058,
    // 表示条件.
    IDC_CONDITION_NOTE = 1059,
    IDC_CONDITION_LINE = 1060,
    IDC_CONDITION_CHOICES = 1061,
};
