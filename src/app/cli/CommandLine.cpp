/*
 * Turns the argument list into a CommandLine in two steps. ScanArguments reads each argument on
 * its own into Arguments, then CheckArguments judges the combination. RunCommandLine carries out
 * the commands that need no window: help, version, the CSP hashes and export. Export loads an
 * estimate file and either saves it again as .qmk or writes an HTML page, alone through
 * WriteFileAtomically or with script and style files through WriteFilesAtomically. Exit codes are
 * 0 on success, 1 when loading or writing fails and 2 for a wrong call.
 */
#include "app/cli/CommandLine.h"

#include <algorithm>
#include <cctype>

#include "app/cli/TerminalPlatform.h"
#include "document/SheetFile.h"
#include "page/ModernPage.h"
#include "page/Page.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

namespace {

constexpr const char* kUsage = "使い方: qmaker --export 出力ファイル 見積りファイル";
constexpr const char* kWindowUsage = "       qmaker [見積りファイル] | --print 見積りファイル";
constexpr const char* kStyleNames =
    "--style に classic, modern, embed, files のどれかを指定してください";
constexpr const char* kExportPathMissing = "--export に出力ファイルを指定してください";

// Only the text side is lowered, so the suffix must be given in lower case: "Quote.QMK" matches
// ".qmk".
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = std::string_view(text).substr(text.size() - suffix.size());
    return std::equal(suffix.begin(), suffix.end(), tail.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

bool IsEstimatePath(const std::string& path) {
    return EndsWithNoCase(path, ".qmk");
}

bool IsPagePath(const std::string& path) {
    return EndsWithNoCase(path, ".html") || EndsWithNoCase(path, ".htm");
}

// The page's file name without folder and extension: "out/quote.html" -> "quote".
std::string PageStem(const std::string& path) {
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name. With
    // no dot, the whole name is the stem. "out/.html" gives an empty stem.
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

void Print(std::ostream& stream, const std::string& text) {
    stream << textcodec::ToUtf8(text) << '\n';
}

// Every reading or combination error comes through here, and RunCommandLine reports it with exit
// code 2.
CommandLine Wrong(const std::string& error) {
    CommandLine command;
    command.action = CommandLine::usageError;
    command.error = error;
    return command;
}

// "files" is not a kind here; ScanArguments turns it into modern plus styleFiles before asking.
std::optional<PageKind> PageKindNamed(std::string_view name) {
    if (name == "classic") {
        return PageKind::classic;
    }
    if (name == "modern") {
        return PageKind::modern;
    }
    if (name == "embed") {
        return PageKind::embed;
    }
    return std::nullopt;
}

// What the arguments say, each read on its own; their combination is checked afterwards.
struct Arguments {
    std::optional<std::string> file;
    std::optional<std::string> exportPath;  // may be empty ("--export=")
    std::optional<PageKind> style;
    bool styleFiles = false;
    bool print = false;
    // --help or --version: what follows it is not read.
    std::optional<CommandLine::Action> atOnce;
};

// The value of an option given as "--name VALUE" or "--name=VALUE", taking the next argument
// in the first form; nothing when the argument is not that option.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name, bool& missing) {
    // A bare "--style" as the last argument sets missing and returns an engaged empty string, so
    // the caller still enters its branch and reports the missing value. "--stylex" does not match,
    // because the character after the name must be '='.
    const std::string& arg = args[i];
    if (arg == name) {
        missing = i + 1 == args.size();
        return missing ? std::string() : args[++i];
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

// Reads the arguments one by one into given; the error of the first one that cannot be read.
std::optional<std::string> ScanArguments(const std::vector<std::string>& args, Arguments& given) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool missing = false;
        // A plain argument, "-", an empty argument, or anything after "--" (even "--help") counts
        // as the estimate file. A second one is an error.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (given.file) {
                return "見積りファイルは一つだけ指定してください";
            }
            given.file = arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returning at once leaves later arguments unread: "--help --bogus" shows help, while
            // "--bogus --help" fails on --bogus.
            given.atOnce = CommandLine::showHelp;
            return std::nullopt;
        } else if (arg == "--version") {
            given.atOnce = CommandLine::showVersion;
            return std::nullopt;
        } else if (arg == "--csp") {
            given.atOnce = CommandLine::showCsp;
            return std::nullopt;
        } else if (auto name = OptionValue(args, i, "--style", missing)) {
            // A second --style is refused even when it names the same style.
            if (given.style) {
                return "--style は一度だけ指定してください";
            }
            // Files beside the page are the modern page's.
            given.styleFiles = *name == "files";
            given.style = given.styleFiles ? PageKind::modern : PageKindNamed(*name);
            // A bare "--style" at the end fails through missing. "--style=" fails because
            // PageKindNamed("") gives nothing.
            if (missing || !given.style) {
                return kStyleNames;
            }
        } else if (arg == "--print") {
            // --print may be given more than once; only the flag is kept.
            given.print = true;
        } else if (auto path = OptionValue(args, i, "--export", missing)) {
            if (given.exportPath) {
                return "--export は一度だけ指定してください";
            }
            if (missing) {
                return kExportPathMissing;
            }
            // "--export=" stores an empty path here; CheckArguments rejects it later with the same
            // message as a missing value.
            given.exportPath = std::move(*path);
        } else {
            // An argument that is not valid UTF-8 is shown as "?".
            return "不明なオプションです: " + textcodec::FromUtf8(arg).value_or("?");
        }
    }
    return std::nullopt;
}

// Checks that the options read go together and makes the command of them.
CommandLine CheckArguments(const Arguments& given) {
    CommandLine command;
    // Help, version and CSP ignore everything read before them, even --print together with
    // --export.
    if (given.atOnce) {
        command.action = *given.atOnce;
        return command;
    }
    command.file = given.file.value_or("");
    command.style = given.style;
    command.styleFiles = given.styleFiles;
    // The checks run in a fixed order and the first failure wins: "--print --export=" reports the
    // conflict, not the empty path.
    if (given.print && given.exportPath) {
        return Wrong("--print と --export は一緒に指定できません");
    }
    if (given.print) {
        if (!given.file) {
            return Wrong("印刷する見積りファイルを指定してください");
        }
        command.action = CommandLine::printFile;
        return command;
    }
    // Without --export or --print the window starts, with the file if one was given; otherwise
    // command.file stays empty.
    if (!given.exportPath) {
        if (given.style) {
            return Wrong("--style は --export と一緒に指定してください");
        }
        return command;  // start the window
    }
    command.exportPath = *given.exportPath;
    if (command.exportPath.empty()) {
        return Wrong(kExportPathMissing);
    }
    if (!given.file) {
        return Wrong("書き出す見積りファイルを指定してください");
    }
    if (!IsEstimatePath(command.exportPath) && !IsPagePath(command.exportPath)) {
        return Wrong("出力ファイルの名前は .qmk, .html, .htm のどれかで終えてください");
    }
    // The style is the page's, not the sheet's: an estimate file written with it would silently
    // keep the sheet's own style.
    if (command.style && !IsPagePath(command.exportPath)) {
        return Wrong("--style は .html, .htm に書き出すときだけ指定できます");
    }
    // "out/.html" has an empty stem and would give "out/.css" and "out/.js".
    if (command.styleFiles && PageStem(command.exportPath).empty()) {
        return Wrong("--style=files の出力ファイルには名前を付けてください (例: page.html)");
    }
    command.action = CommandLine::exportFile;
    return command;
}

// The page with its script and style as outPath's NAME.js and NAME.css, the three files replaced
// together or not at all.
bool WritePageWithFiles(const std::string& outPath, const Sheet& sheet) {
    // "out/quote.html" gives the base "out/quote", so the files are "out/quote.css" and
    // "out/quote.js", and PageStem's "quote" goes to PageWithFilesBytes.
    const std::string base = outPath.substr(0, outPath.rfind('.'));
    const PageFilesBytes bytes = PageWithFilesBytes(sheet, PageStem(outPath));
    // The page last: a page is never there before the files it names.
    return WriteFilesAtomically(
        {{base + ".css", bytes.style}, {base + ".js", bytes.script}, {outPath, bytes.html}});
}

int Export(const std::string& file, const std::string& outPath, std::optional<PageKind> style,
           bool styleFiles, std::ostream& err) {
    TerminalPlatform platform(err);
    // The file is read into a default Sheet. Any status other than loaded is reported with the
    // load's own message.
    const SheetLoad load = LoadSheet(file, Sheet{});
    if (load.status != SheetLoad::Status::loaded) {
        platform.MessageBox(load.message, Button::Ok, Icon::None);
        return 1;
    }
    const Sheet& sheet = load.sheet;
    // CheckArguments allows nothing but .qmk besides the page extensions, so this branch saves an
    // estimate file; an empty message means success.
    if (!IsPagePath(outPath)) {
        const std::string message = SaveSheet(outPath, sheet);
        if (!message.empty()) {
            platform.MessageBox(message, Button::Ok, Icon::None);
            return 1;
        }
        return 0;
    }
    // Only an explicit classic is refused here. Without --style the page kind comes from
    // PageKindOf(sheet).
    if (style == PageKind::classic && sheet.HasRules()) {
        platform.MessageBox("このシートには料金ルールがあるため、従来のページは作れません",
                            Button::Ok, Icon::None);
        return 1;
    }
    // Replaced whole or not at all, like the estimate files.
    const bool written =
        styleFiles
            ? WritePageWithFiles(outPath, sheet)
            : WriteFileAtomically(outPath, PageBytes(sheet, style.value_or(PageKindOf(sheet))));
    if (!written) {
        platform.MessageBox(kPageWriteFailed, Button::Ok, Icon::None);
        return 1;
    }
    return 0;
}

// Prints error (when not empty) and the usage line to err; returns the exit code 2.
int ReportUsageError(std::ostream& err, const std::string& error) {
    // With an empty error, only the usage line and the pointer to --help are written.
    if (!error.empty()) {
        err << "qmaker: ";
        Print(err, error);
    }
    Print(err, kUsage);
    err << "(qmaker --help)\n";
    return 2;
}

void PrintHelp(std::ostream& out) {
    Print(out, kUsage);
    Print(out, kWindowUsage);
    Print(out, "       qmaker --help | --version | --csp");
    Print(out, "");
    Print(out, "見積りファイル (.qmk) を読み込み、ウィンドウを開かずに書き出します。");
    Print(out, "  出力ファイルが .qmk のとき         見積りファイルを書き直します");
    Print(out, "  出力ファイルが .html, .htm のとき  見積りページを書き出します");
    Print(out, "");
    Print(out, "  --export 出力ファイル, --export=出力ファイル");
    Print(out, "             書き出し先 (書き出せないときは元のまま残します)");
    Print(out, "  --style=classic|modern|embed|files");
    Print(out, "             見積りページの形式 (省略時は見積りファイルの設定どおり)");
    Print(out, "             classic 従来のページ、modern スマートフォン対応ページ、");
    Print(out, "             embed 自分のサイトのページに貼り付ける埋め込み用コード、");
    Print(out, "             files スマートフォン対応ページをスクリプトとスタイルの");
    Print(out, "             ファイル (名前.js, 名前.css) と一緒に書き出します");
    Print(out, "             (.html, .htm に書き出すときだけ指定できます)");
    Print(out, "  --csp      スマートフォン対応ページと埋め込み用コードを Content-Security-Policy");
    Print(out, "             で許可するためのハッシュ値を表示します");
    Print(out, "  --print    見積りファイルを開いて印刷し、終了します");
    Print(out, "  --help     この説明を表示します");
    Print(out, "  --version  バージョンを表示します");
    Print(out, "");
    Print(out, "料金ルール (編集 > 料金ルール、品目編集の数量入力の下) のある見積りは、いつも");
    Print(out, "スマートフォン対応ページになり (--style=classic は使えません)、新しい形式で");
    Print(out, "保存されます。計算の順: 項目ごとの数量割引 → 基本料金 → まとめ割引 →");
    Print(out, "最低料金 → 消費税 (割引と消費税は 1 円未満切り捨て)。");
    Print(out, "  例: 基本料金 1,000円、チラシ 50円 × 120枚 (100枚以上で10%引き)、");
    Print(out, "      まとめ割引 5,000円以上で5%引き、最低料金 3,000円、消費税 10%");
    Print(out, "      チラシ 6,000円 - 600円 = 5,400円、基本料金を加えて 6,400円、");
    Print(out, "      まとめ割引 320円引きで 6,080円 (最低料金以上)、消費税 608円、合計 6,688円");
    Print(out, "");
    Print(out, "終了コード: 0 成功、1 読み込み、書き出しまたは印刷の失敗、2 呼び出し方の誤り");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    Arguments given;
    // The first argument that cannot be read ends parsing; the combination is checked only after
    // every argument was read.
    if (const auto error = ScanArguments(args, given)) {
        return Wrong(*error);
    }
    return CheckArguments(given);
}

int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err) {
    switch (command.action) {
        case CommandLine::showHelp:
            PrintHelp(out);
            return 0;
        case CommandLine::showVersion:
            // QMAKER_VERSION must expand to a string literal, because it is joined to the literals
            // around it at compile time.
            out << "qmaker " QMAKER_VERSION "\n";
            return 0;
        case CommandLine::exportFile:
            return Export(command.file, command.exportPath, command.style, command.styleFiles, err);
        case CommandLine::showCsp:
            out << CspSources();
            return 0;
        // These actions are not carried out here; they fall through to the usage report with exit
        // code 2, like a usage error.
        case CommandLine::startWindow:
        case CommandLine::printFile:
        case CommandLine::usageError:
            break;
    }
    return ReportUsageError(err, command.error);
}
