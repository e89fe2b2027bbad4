/*
 * Holds the menu bar, the accelerator table and the toolbar as constexpr arrays with static
 * storage, so the spans that MainMenu, Accelerators and ToolbarButtons hand out stay valid for the
 * whole run. Each popup's items span points into one of the item arrays. MenuTextNamingAction
 * works on a copy of an item's text and leaves the table as it is.
 */
#include <array>

#include "app/Resources.h"

namespace {

// clang-format off
constexpr std::array kFileMenu = {
    MenuItem{ID_FILE_NEW, "新規作成(&N)\tCtrl+N"},
    MenuItem{ID_FILE_OPEN, "開く(&O)...\tCtrl+O"},
    MenuItem{ID_FILE_SAVE, "上書き保存(&S)\tCtrl+S"},
    MenuItem{ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."},
    MenuItem{0, nullptr},
    MenuItem{ID_FILE_HTML, "HTMLファイルの作成(&H)...\tCtrl+H"},
    MenuItem{ID_FILE_ISSUER, "見積書の設定(&I)..."},
    MenuItem{0, nullptr},
    MenuItem{ID_FILE_PRINT, "印刷(&P)...\tCtrl+P"},
    MenuItem{ID_FILE_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
    MenuItem{ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."},
    MenuItem{0, nullptr},
    MenuItem{ID_FILE_MRU_FILE1, "最近使ったﾌｧｲﾙ"},
    MenuItem{0, nullptr},
    MenuItem{ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
};

constexpr std::array kEditMenu = {
    MenuItem{ID_EDIT_UNDO, "元に戻す(&U)\tCtrl+Z"},
    MenuItem{ID_EDIT_REDO, "やり直し(&R)\tCtrl+Y"},
    MenuItem{0, nullptr},
    MenuItem{ID_EDIT_CUT, "切り取り(&T)\tCtrl+X"},
    MenuItem{ID_EDIT_COPY, "ｺﾋﾟｰ(&C)\tCtrl+C"},
    MenuItem{ID_EDIT_PASTE, "貼り付け(&P)\tCtrl+V"},
    MenuItem{0, nullptr},
    MenuItem{ID_EDIT_ORDER_RULES, "料金ルール(&L)..."},
    MenuItem{0, nullptr},
    MenuItem{ID_EDIT_COPY_EMBED, "埋め込み用コードをコピー(&M)"},
};

constexpr std::array kViewMenu = {
    MenuItem{ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰ(&T)"},
    MenuItem{ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},
    MenuItem{0, nullptr},
    MenuItem{ID_VIEW_PREVIEW, "ブラウザでプレビュー(&B)\tCtrl+B"},
};

constexpr std::array kHelpMenu = {
    MenuItem{ID_HELP_MANUAL, "ヘルプ(&H)"},
    MenuItem{ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A)..."},
};

constexpr std::array kMenu = {
    MenuPopup{"ﾌｧｲﾙ(&F)", kFileMenu},
    MenuPopup{"編集(&E)", kEditMenu},
    MenuPopup{"表示(&V)", kViewMenu},
    MenuPopup{"ﾍﾙﾌﾟ(&H)", kHelpMenu},
};

// Several keys reach one command: Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste,
// Ctrl+X and Shift+Delete cut, Ctrl+Z and Alt+Backspace undo, and Ctrl+Y and Ctrl+Shift+Z redo. F6
// and Shift+F6 have no menu entry.
constexpr std::array kAccelerators = {
    Accelerator{Qt::CTRL | Qt::Key_B, ID_VIEW_PREVIEW},
    Accelerator{Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    Accelerator{Qt::CTRL | Qt::Key_H, ID_FILE_HTML},
    Accelerator{Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    Accelerator{Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    Accelerator{Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
    Accelerator{Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    Accelerator{Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    Accelerator{Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
    Accelerator{Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    Accelerator{QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    Accelerator{Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
    Accelerator{Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    Accelerator{Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    Accelerator{Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    Accelerator{Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    Accelerator{Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},
    Accelerator{Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_EDIT_REDO},
};

// Image i goes to the i-th non-separator slot, so the seven buttons here must keep the order of
// the toolbar pictures: new, open, save, html, preview, rules, help. Adding or moving a button
// means moving its picture to match.
constexpr std::array kToolbar = {
    int{ID_FILE_NEW}, int{ID_FILE_OPEN}, int{ID_FILE_SAVE}, 0,
    int{ID_FILE_HTML}, int{ID_VIEW_PREVIEW}, 0, int{ID_EDIT_ORDER_RULES}, 0,
    int{ID_HELP_MANUAL},
};
// clang-format on

}  // namespace

std::string MenuTextNamingAction(const char* menuText, const std::string& action) {
    std::string text = menuText;
    if (action.empty()) {
        return text;
    }
    // "元に戻す(&U)\tCtrl+Z" becomes "元に戻す: 項目3の編集(&U)\tCtrl+Z".
    const auto mnemonic = text.find("(&");
    // The action goes before the mnemonic if there is one, else before the tab, else at the end. A
    // text with neither, such as "ヘルプ" with action X, becomes "ヘルプ: X".
    const auto end = mnemonic != std::string::npos ? mnemonic : text.find('\t');
    return text.insert(end == std::string::npos ? text.size() : end, ": " + action);
}

std::span<const MenuPopup> MainMenu() {
    return kMenu;
}
std::span<const Accelerator> Accelerators() {
    return kAccelerators;
}
std::span<const int> ToolbarButtons() {
    return kToolbar;
}
