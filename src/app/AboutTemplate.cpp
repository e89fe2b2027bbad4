/*
 * Defines the about box as constant template data: an icon, the name with QMAKER_ABOUT_VERSION and
 * a default OK button in a dialog with its id, caption, size and font.
 */
#include <array>

#include "app/Resources.h"

namespace {

// clang-format off
constexpr std::array kAboutControls = {
    ControlTemplate{ControlKind::Icon, -1, "", 11, 17, 20, 20},
    ControlTemplate{ControlKind::Static, -1, "クオレットくんメーカー Version " QMAKER_ABOUT_VERSION,
                    40, 10, 119, 8, CS_NOWRAP},
    ControlTemplate{ControlKind::DefPushButton, IDC_OK, "OK", 64, 46, 50, 14, CS_TABSTOP},
};

constexpr DialogTemplate kAbout{IDD_ABOUTBOX, "クオレットくんメーカーのﾊﾞｰｼﾞｮﾝ情報", 178, 69,
                                "ＭＳ Ｐゴシック", 9, kAboutControls};
// clang-format on

}  // namespace

const DialogTemplate& AboutBoxTemplate() {
    return kAbout;
}
