#pragma once

#include <QKeyCombination>

#include <span>
#include <string>

#include "platform/DialogTemplate.h"

// The application's resources as data: menu, accelerators, toolbar, string table and the about
// box layout. Texts are Shift_JIS bytes, as everywhere in memory.

// Command numbers of the menus, toolbar and accelerators.
enum Command : int {
    ID_FILE_HTML = 32771,
    ID_VIEW_PREVIEW = 32773,
    ID_HELP_MANUAL = 32777,
    ID_EDIT_COPY_EMBED = 32781,   // the modern estimate as a block for the owner's own site
    ID_EDIT_ORDER_RULES = 32782,  // 料金ルール: 基本料金, 最低料金, まとめ割引
    ID_FILE_ISSUER = 32783,  // 見積書の設定: who issues the printed quote, how long it holds
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// Each command's name; its action is called "action" + name, which the tests and the
// accessibility tools see.
struct CommandName {
    Command command;
    const char* name;
};
inline constexpr CommandName kCommandNames[] = {
    {ID_FILE_HTML, "FileHtml"},
    {ID_VIEW_PREVIEW, "ViewPreview"},
    {ID_HELP_MANUAL, "HelpManual"},
    {ID_EDIT_COPY_EMBED, "EditCopyEmbed"},
    {ID_EDIT_ORDER_RULES, "EditOrderRules"},
    {ID_FILE_ISSUER, "FileIssuer"},
    {ID_FILE_NEW, "FileNew"},
    {ID_FILE_OPEN, "FileOpen"},
    {ID_FILE_SAVE, "FileSave"},
    {ID_FILE_SAVE_AS, "FileSaveAs"},
    {ID_FILE_PRINT_SETUP, "FilePrintSetup"},
    {ID_FILE_PRINT, "FilePrint"},
    {ID_FILE_PRINT_DIRECT, "FilePrintDirect"},
    {ID_FILE_PRINT_PREVIEW, "FilePrintPreview"},
    {ID_FILE_MRU_FILE1, "FileMru1"},
    {ID_EDIT_COPY, "EditCopy"},
    {ID_EDIT_CUT, "EditCut"},
    {ID_EDIT_PASTE, "EditPaste"},
    {ID_EDIT_UNDO, "EditUndo"},
    {ID_EDIT_REDO, "EditRedo"},
    {ID_APP_ABOUT, "AppAbout"},
    {ID_APP_EXIT, "AppExit"},
    {ID_NEXT_PANE, "NextPane"},
    {ID_PREV_PANE, "PrevPane"},
    {ID_VIEW_TOOLBAR, "ViewToolBar"},
    {ID_VIEW_STATUS_BAR, "ViewStatusBar"},
};

inline constexpr int IDR_MAINFRAME = 128;  // document string, menu, accelerators, toolbar, icon
inline constexpr int IDD_ABOUTBOX = 100;
// The title of a document that has no file yet.
inline constexpr char kUntitled[] = "無題";
inline constexpr int RECENT_FILE_COUNT = 4;

struct MenuItem {
    int command;       // 0 for a separator
    const char* text;  // "\t" separates the shortcut shown at the right
};

struct MenuPopup {
    const char* text;
    std::span<const MenuItem> items;
};

struct Accelerator {
    QKeyCombination keys;
    int command;
};

// Menu 128, popups in menu-bar order.
std::span<const MenuPopup> MainMenu();
// A menu entry's text with the action it acts on (Shift_JIS), e.g. what 元に戻す takes back;
// the text as it is for an empty action.
std::string MenuTextNamingAction(const char* menuText, const std::string& action);
// Accelerator table 128, in table order.
std::span<const Accelerator> Accelerators();
// Toolbar 128: commands in button order, 0 for a separator. Image i of the toolbar strip belongs
// to the i-th non-separator slot.
std::span<const int> ToolbarButtons();

// The string table entry, or an empty string when there is none.
std::string LoadString(int id);
// The status bar prompt of a command (the part before "\n"), and its tooltip (after it).
std::string CommandPrompt(int id);
std::string CommandToolTip(int id);
// Field n (0-based) of the document string 128.
std::string DocumentStringField(int n);

// The about box, template 100.
const DialogTemplate& AboutBoxTemplate();
