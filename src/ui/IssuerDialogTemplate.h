#pragma once

#include "platform/DialogTemplate.h"

// Dialog 133, 見積書の設定: who issues the printed 見積書 and how long it holds.
extern const DialogTemplate kIssuerDialogTemplate;

// Its controls.
enum : int {
    IDC_ISSUER_NAME = 1050,
    IDC_ISSUER_ADDRESS = 1051,
    IDC_ISSUER_PHONE = 1052,
    IDC_REGISTRATION_NUMBER = 1053,
    IDC_VALID_DAYS = 1054,
    IDC_ISSUER_NOTE = 1055,
    IDC_ISSUER_WHERE = 1056,
};
