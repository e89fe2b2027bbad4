/*
 * Keeps the string table as an array sorted by ID, which is checked at compile time, so LoadString
 * finds an entry by binary search. CommandPrompt, CommandToolTip and DocumentStringField each call
 * Field to cut one newline-separated field out of the entry's text.
 */
#include <algorithm>
#include <array>

#include "app/Resources.h"

namespace {

// clang-format off
struct StringEntry {
    int id;
    const char* text;
};

// Sorted by ID. Prompts hold "prompt\ntooltip".
constexpr std::array kStrings = {
    StringEntry{IDR_MAINFRAME,
                "クオレットくんメーカー\n\nqmaker\nquolet-kunﾌｧｲﾙ (*.qmk)\n.qmk\nQuolet.kun\n"
                "q_maker Document"},
    StringEntry{ID_FILE_HTML, "HTMLファイルを作成\nHTML書き出し"},
    StringEntry{ID_VIEW_PREVIEW, "ブラウザでプレビュー\nブラウザでプレビュー"},
    StringEntry{ID_HELP_MANUAL, "ﾌﾟﾛｸﾞﾗﾑの使い方を説明\nヘルプ"},
    StringEntry{ID_EDIT_COPY_EMBED, "埋め込み用ｺｰﾄﾞをｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ\n埋め込み用ｺｰﾄﾞ"},
    StringEntry{ID_EDIT_ORDER_RULES, "基本料金・最低料金・まとめ割引を設定\n料金ルール"},
    StringEntry{ID_FILE_ISSUER,
                "印刷する見積書の発行者・登録番号・有効期限・備考を設定\n見積書の設定"},
    StringEntry{57344, "qmaker"},
    StringEntry{57345, "ﾚﾃﾞｨ"},
    StringEntry{ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    StringEntry{ID_FILE_OPEN, "既存のﾌｧｲﾙを開く\n開く"},
    StringEntry{ID_FILE_SAVE, "作業中のﾌｧｲﾙを上書きして保存\n保存"},
    StringEntry{ID_FILE_SAVE_AS, "作業中のﾌｧｲﾙを新しい名前で保存\n名前をつけて保存"},
    StringEntry{ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀ/印刷ｵﾌﾟｼｮﾝの変更\n印刷設定"},
    StringEntry{ID_FILE_PRINT, "作業中のﾌｧｲﾙを印刷\n印刷"},
    StringEntry{ID_FILE_PRINT_PREVIEW, "印刷ｲﾒｰｼﾞを表示\n印刷ﾌﾟﾚﾋﾞｭｰ"},
    StringEntry{57616, "指定のﾌｧｲﾙを開く"},
    StringEntry{57617, "指定のﾌｧｲﾙを開く"},
    StringEntry{57618, "指定のﾌｧｲﾙを開く"},
    StringEntry{57619, "指定のﾌｧｲﾙを開く"},
    StringEntry{57620, "指定のﾌｧｲﾙを開く"},
    StringEntry{57621, "指定のﾌｧｲﾙを開く"},
    StringEntry{57622, "指定のﾌｧｲﾙを開く"},
    StringEntry{57623, "指定のﾌｧｲﾙを開く"},
    StringEntry{57624, "指定のﾌｧｲﾙを開く"},
    StringEntry{57625, "指定のﾌｧｲﾙを開く"},
    StringEntry{57626, "指定のﾌｧｲﾙを開く"},
    StringEntry{57627, "指定のﾌｧｲﾙを開く"},
    StringEntry{57628, "指定のﾌｧｲﾙを開く"},
    StringEntry{57629, "指定のﾌｧｲﾙを開く"},
    StringEntry{57630, "指定のﾌｧｲﾙを開く"},
    StringEntry{57631, "指定のﾌｧｲﾙを開く"},
    StringEntry{ID_EDIT_COPY, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ"},
    StringEntry{ID_EDIT_CUT, "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り"},
    StringEntry{ID_EDIT_PASTE, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"},
    StringEntry{ID_EDIT_UNDO, "直前に行った動作を元に戻す\n元に戻す"},
    StringEntry{ID_EDIT_REDO, "直前に元に戻した動作をやり直す\nやり直し"},
    StringEntry{ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    StringEntry{ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    StringEntry{59136, "EXT"},
    StringEntry{59137, "CAP"},
    StringEntry{59138, "NUM"},
    StringEntry{59139, "SCRL"},
    StringEntry{59140, "上書"},
    StringEntry{59141, "記録"},
    StringEntry{59142, "ｶﾅ"},
    StringEntry{ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの 表示/非表示\nﾂｰﾙ ﾊﾞｰの表示切り替え"},
    StringEntry{ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"},
    StringEntry{61445, "印刷ﾌﾟﾚﾋﾞｭｰ ﾓｰﾄﾞの終わり\nﾌﾟﾚﾋﾞｭｰのｷｬﾝｾﾙ"},
};

// Stops the build when an entry is added out of ID order; otherwise lower_bound in LoadString
// could miss entries.
static_assert(std::ranges::is_sorted(kStrings, {}, &StringEntry::id));

// Skips n newlines. If the text has fewer than n, the result is empty. For
// "HTMLファイルを作成\nHTML書き出し", field 0 is "HTMLファイルを作成" and field 1 is "HTML書き出し".
std::string Field(const std::string& text, int n) {
    std::size_t begin = 0;
    for (int i = 0; i < n; ++i) {
        begin = text.find('\n', begin);
        if (begin == std::string::npos) {
            return {};
        }
        ++begin;
    }
    // If no newline follows the field, find returns npos and the length wraps to a huge value,
    // which substr clamps to the end of the text.
    return text.substr(begin, text.find('\n', begin) - begin);
}
// clang-format on

}  // namespace

std::string LoadString(int id) {
    const auto it = std::ranges::lower_bound(kStrings, id, {}, &StringEntry::id);
    // An ID with no entry gives "", so its prompt and tooltip are empty as well.
    return it != kStrings.end() && it->id == id ? it->text : "";
}

std::string CommandPrompt(int id) {
    return Field(LoadString(id), 0);
}
std::string CommandToolTip(int id) {
    // An entry with one field, such as the sixteen entries from ID_FILE_MRU_FILE1 (57616) to
    // 57631, has an empty tooltip.
    return Field(LoadString(id), 1);
}
std::string DocumentStringField(int n) {
    // Field 1 of IDR_MAINFRAME is empty (two newlines in a row), field 2 is "qmaker" and field 4
    // is ".qmk".
    return Field(LoadString(IDR_MAINFRAME), n);
}
