/*
 * Lays out dialog 133, 見積書の設定, as a table of 17 controls whose order is also the Tab order. A note
 * on where the settings print comes first, then a label and an edit for each issuer setting, with
 * each label carrying its edit's ID. Hints sit beside 登録番号 and 有効期限, and OK (the default button)
 * and ｷｬﾝｾﾙ close the list.
 */
#include "ui/IssuerDialogTemplate.h"

#include <array>

namespace {

using K = ControlKind;

// Template order is the Tab order: the fields top to bottom, then OK.
constexpr std::array<ControlTemplate, 17> kControls{{
    {K::Static, IDC_ISSUER_WHERE,
     "ここでの設定は、スマートフォン対応ページから印刷する見積書に載ります。\n"
     "従来のページには表示されません。",
     7, 7, 246, 18},
    {K::Static, -1, "発行者名", 7, 34, 50, 9, CS_NONE, IDC_ISSUER_NAME},
    {K::Edit, IDC_ISSUER_NAME, "", 60, 32, 193, 12},
    {K::Static, -1, "住所", 7, 52, 50, 9, CS_NONE, IDC_ISSUER_ADDRESS},
    {K::Edit, IDC_ISSUER_ADDRESS, "", 60, 50, 193, 12},
    {K::Static, -1, "電話番号", 7, 70, 50, 9, CS_NONE, IDC_ISSUER_PHONE},
    {K::Edit, IDC_ISSUER_PHONE, "", 60, 68, 100, 12},
    {K::Static, -1, "登録番号", 7, 88, 50, 9, CS_NONE, IDC_REGISTRATION_NUMBER},
    {K::Edit, IDC_REGISTRATION_NUMBER, "", 60, 86, 70, 12},
    {K::Static, -1, "(Tと13桁の数字、なければ空欄)", 136, 88, 117, 9},
    {K::Static, -1, "有効期限(日)", 7, 106, 52, 9, CS_NONE, IDC_VALID_DAYS},
    {K::Edit, IDC_VALID_DAYS, "", 60, 104, 30, 12},
    {K::Static, -1, "(0か空欄で表示なし)", 96, 106, 100, 9},
    {K::Static, -1, "備考", 7, 124, 50, 9, CS_NONE, IDC_ISSUER_NOTE},
    {K::Edit, IDC_ISSUER_NOTE, "", 60, 122, 193, 12},
    {K::DefPushButton, IDC_OK, "OK", 145, 146, 50, 14},
    {K::PushButton, IDC_CANCEL, "ｷｬﾝｾﾙ", 203, 146, 50, 14},
}};

}  // namespace

// Width 260 and height 168 leave a margin past the widest rows, which end at x 253 (7 + 246), and
// below the buttons, which end at y 160 (146 + 14).
const DialogTemplate kIssuerDialogTemplate{133, "見積書の設定", 260, 168, "ＭＳ Ｐゴシック",
                                           9,   kControls};
