// Turns the readable style, script and markup of the modern estimate page into the C++ header the
// page is built from, so the page carries them without looking anything up at run time.
//
//   embed_web_assets OUTPUT.h NAMES.map --minify ESBUILD
//                    (--css NAME FILE | --js NAME FILE | --js-rules NAME FILE | --html FILE) ...
//
// Every class name of NAMES.map ("readable short" per line) is replaced by its short name, as a
// whole word, in every file. Then, by kind:
//   --css   comments and layout go: the style is one line, with no space around { } ; , > or
//           before !, and none after :. Quoted strings get no special care: the style keeps
//           { } ; , > and comment marks out of them.
//   --js    a line "/* insert: FILE */" is replaced by the script FILE of the same folder (so a
//           part with a purpose of its own keeps a file of its own); then lines holding only a
//           /* ... */ comment (notes for the reader, and the marks the unit test finds the pure
//           functions by) go, and so do "//" comment lines and every line's indentation;
//           everything else is kept as written.
//   --js-rules  the script of the --js before it with FILE (read as --js reads it) in place of
//           its region between the note lines "/* rules: replace */" and "/* rules: end */": the
//           script of a page with price rules, while every other page keeps the plain one.
//   --minify  (always) each script then goes through ESBUILD --minify, which drops the layout
//           and gives the script's own names short ones: the script is most of a page's bytes.
//           The same program gives the same bytes for the same input. Each script NAME comes twice:
//           NAME keeps its Japanese text as UTF-8, like the page it stands in (three bytes a
//           character where an escape takes six), and NAMEAscii has every character beyond ASCII
//           as an escape, for a block pasted into a page of any encoding and for a script file
//           a server may send without a charset.
//   --html  each <template id="name"> becomes the array kName of the parts of its markup (exactly
//           what stands between its tags) around each {{slot}}; the page fills the slots in order.
// The output depends on nothing but the input files, so every build writes the same bytes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), {}};
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

struct Names {
    std::vector<std::pair<std::string, std::string>> pairs;  // readable, short
    std::map<std::string, int> uses;
};

Names ReadNames(const std::string& path) {
    Names names;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string readable;
        std::string shortName;
        if (!(words >> readable) || readable[0] == '#') {
            continue;
        }
        if (!(words >> shortName)) {
            throw std::runtime_error(path + ": no short name for " + readable);
        }
        for (const auto& [r, s] : names.pairs) {
            if (r == readable || s == shortName) {
                throw std::runtime_error(path + ": " + readable + " or " + shortName + " twice");
            }
        }
        names.pairs.emplace_back(readable, shortName);
        names.uses[readable] = 0;
    }
    return names;
}

// Replaces each readable name that stands as a whole word.
std::string Shorten(std::string_view text, Names& names) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsNameChar(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsNameChar(text[end])) {
            ++end;
        }
        const std::string word(text.substr(i, end - i));
        bool replaced = false;
        for (const auto& [readable, shortName] : names.pairs) {
            if (word == readable) {
                out += shortName;
                ++names.uses[readable];
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += word;
        }
        i = end;
    }
    return out;
}

std::string WithoutCssComments(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) {
                throw std::runtime_error("unterminated comment in the style");
            }
            i = end + 1;
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// The style on one line: no space around { } ; , > or before !, none after :, except the space
// after an at-rule's keyword ("@scope {", "@media (...)").
std::string CompactCss(std::string_view text) {
    std::string collapsed;
    for (const char c : WithoutCssComments(text)) {
        if (IsSpace(c)) {
            if (!collapsed.empty() && collapsed.back() != ' ') {
                collapsed += ' ';
            }
        } else {
            collapsed += c;
        }
    }
    constexpr std::string_view kTight = "{};,>";
    std::string out;
    for (std::size_t i = 0; i < collapsed.size(); ++i) {
        const char c = collapsed[i];
        if (c != ' ') {
            // A declaration block's last semicolon says nothing on the page.
            if (c == '}' && !out.empty() && out.back() == ';') {
                out.pop_back();
            }
            out += c;
            continue;
        }
        const char before = out.empty() ? '{' : out.back();
        const char after = i + 1 < collapsed.size() ? collapsed[i + 1] : '}';
        const std::size_t word = out.find_last_of(" {};,>");
        const bool atKeyword = out.size() > word + 1 && out[word + 1] == '@';
        if (kTight.find(before) != std::string_view::npos || before == ':' ||
            (kTight.find(after) != std::string_view::npos && !(after == '{' && atKeyword)) ||
            after == '!') {
            continue;
        }
        out += ' ';
    }
    return out;
}

// Drops the lines that hold nothing but a comment (a block comment may span lines) and the
// indentation of the others: the reader's layout costs bytes in every page.
std::string WithoutNoteLines(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find('\n', i);
        end = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(i, end - i);
        std::size_t first = 0;
        while (first < line.size() && IsSpace(line[first])) {
            ++first;
        }
        if (line.substr(first, 2) == "/*") {
            const std::size_t close = text.find("*/", i + first + 2);
            if (close == std::string_view::npos) {
                throw std::runtime_error("unterminated comment in the script");
            }
            std::size_t next = text.find('\n', close);
            next = next == std::string_view::npos ? text.size() : next + 1;
            const std::string_view rest = text.substr(close + 2, next - close - 2);
            bool blank = true;
            for (const char c : rest) {
                blank = blank && IsSpace(c);
            }
            if (!blank) {
                throw std::runtime_error("code after a note comment in the script");
            }
            i = next;
            continue;
        }
        if (line.substr(first, 2) != "//") {
            out += line.substr(first);
        }
        i = end;
    }
    return out;
}

// The script with each line "/* insert: FILE */" replaced by FILE of folder (as read, names
// shortened), which may not insert again.
std::string WithInserts(std::string_view text, const std::string& folder, Names& names) {
    constexpr std::string_view kInsert = "/* insert: ";
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find('\n', i);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(i, end - i);
        if (line.starts_with(kInsert)) {
            const std::size_t close = line.find(" */");
            if (close == std::string_view::npos) {
                throw std::runtime_error("unclosed insert line in the script");
            }
            const std::string part = Shorten(
                ReadFile(folder + std::string(line.substr(kInsert.size(), close - kInsert.size()))),
                names);
            if (part.find(kInsert) != std::string::npos) {
                throw std::runtime_error("an inserted script inserts again");
            }
            out += part;
            if (!part.empty() && part.back() != '\n') {
                out += '\n';
            }
        } else {
            out += line;
        }
        i = end;
    }
    return out;
}

// A word for the shell, whatever the path holds: in single quotes, each ' closing, escaped and
// reopening.
std::string ShellWord(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The script minified by the esbuild program at `esbuild` (given through a file beside the
// output, as the tool takes no standard input in every version).
std::string Minified(const std::string& script, const std::string& esbuild,
                     const std::string& scratch, bool utf8) {
    {
        std::ofstream out(scratch, std::ios::binary);
        out << script;
        if (!out) {
            throw std::runtime_error("cannot write " + scratch);
        }
    }
    const std::string command = ShellWord(esbuild) + " --minify --log-level=warning " +
                                (utf8 ? "--charset=utf8 " : "") + ShellWord(scratch);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + esbuild);
    }
    std::string minified;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        minified.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    std::remove(scratch.c_str());
    if (status != 0 || minified.empty()) {
        throw std::runtime_error(esbuild + " could not minify the script");
    }
    return minified;
}

// The script before and after the region that a page with price rules replaces, or nothing.
std::vector<std::string> AroundRulesRegion(std::string_view text) {
    constexpr std::string_view kBegin = "/* rules: replace */\n";
    constexpr std::string_view kEnd = "/* rules: end */\n";
    const std::size_t begin = text.find(kBegin);
    if (begin == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find(kEnd, begin);
    if (end == std::string_view::npos) {
        throw std::runtime_error("the script's rules region has no end");
    }
    return {std::string(text.substr(0, begin)), std::string(text.substr(end + kEnd.size()))};
}

struct Template {
    std::string name;
    std::vector<std::string> parts;
    std::vector<std::string> slots;
};

// "page-line" -> "kPageLine"
std::string ConstantName(std::string_view id) {
    std::string out = "k";
    bool upper = true;
    for (const char c : id) {
        if (c == '-') {
            upper = true;
        } else {
            out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            upper = false;
        }
    }
    return out;
}

// Every <template id="..."> of the markup; text outside them is for the reader.
std::vector<Template> Templates(std::string_view text) {
    constexpr std::string_view kOpen = "<template id=\"";
    constexpr std::string_view kClose = "</template>";
    std::vector<Template> templates;
    for (std::size_t at = text.find(kOpen); at != std::string_view::npos;
         at = text.find(kOpen, at)) {
        const std::size_t idEnd = text.find("\">", at + kOpen.size());
        const std::size_t end = text.find(kClose, at);
        if (idEnd == std::string_view::npos || end == std::string_view::npos || end < idEnd) {
            throw std::runtime_error("unclosed <template> in the markup");
        }
        Template t;
        t.name = ConstantName(text.substr(at + kOpen.size(), idEnd - at - kOpen.size()));
        const std::string_view body = text.substr(idEnd + 2, end - idEnd - 2);
        std::size_t i = 0;
        for (;;) {
            const std::size_t open = body.find("{{", i);
            if (open == std::string_view::npos) {
                t.parts.emplace_back(body.substr(i));
                break;
            }
            const std::size_t close = body.find("}}", open);
            if (close == std::string_view::npos) {
                throw std::runtime_error("unclosed {{ in template " + t.name);
            }
            t.parts.emplace_back(body.substr(i, open - i));
            t.slots.emplace_back(body.substr(open + 2, close - open - 2));
            i = close + 2;
        }
        templates.push_back(std::move(t));
        at = end + kClose.size();
    }
    return templates;
}

// A C++ string literal of the bytes, one source line per line of text. Every byte outside
// printable ASCII is a three-digit octal escape, which neither the compiler's execution character
// set nor a following digit can change.
std::string Literal(std::string_view bytes) {
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n\"";
            if (i + 1 < bytes.size()) {
                out += "\n    \"";
            } else {
                return out;
            }
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string usage =
            "usage: embed_web_assets OUTPUT.h NAMES.map --minify ESBUILD (--css NAME FILE | "
            "--js NAME FILE | --js-rules NAME FILE | --html FILE) ...";
        if (argc < 7 || std::string_view(argv[3]) != "--minify") {
            throw std::runtime_error(usage);
        }
        Names names = ReadNames(argv[2]);
        const int first = 5;
        const std::string esbuild = argv[4];
        const std::string scratch = std::string(argv[1]) + ".js";
        // NAME and NAMEAscii of a script.
        const auto scripts = [&](const std::string& name, const std::string& script) {
            const std::string ascii = Minified(script, esbuild, scratch, false);
            for (const char c : ascii) {
                if (static_cast<unsigned char>(c) >= 0x80) {
                    throw std::runtime_error(name + "Ascii has a character beyond ASCII");
                }
            }
            const std::string utf8 = Minified(script, esbuild, scratch, true);
            return "inline constexpr std::string_view " + name + " =\n    " + Literal(utf8) +
                   ";\n\ninline constexpr std::string_view " + name + "Ascii =\n    " +
                   Literal(ascii) + ";\n";
        };
        // The plain script's parts around its rules region, for a --js-rules after it.
        std::vector<std::string> around;
        std::string header =
            "// Written by embed_web_assets from the files in src/page/web: edit those, not this.\n"
            "#pragma once\n\n#include <array>\n#include <string_view>\n\nnamespace webassets {\n";
        for (int a = first; a < argc;) {
            const std::string kind = argv[a];
            const int given = kind == "--html" ? 1 : 2;
            if (a + given >= argc) {
                throw std::runtime_error(usage);
            }
            const std::string name = given == 2 ? argv[a + 1] : "";
            const std::string file = argv[a + given];
            std::string text = Shorten(ReadFile(file), names);
            a += given + 1;
            header += "\n";
            if (kind == "--css") {
                header += "inline constexpr std::string_view " + name + " =\n    " +
                          Literal(CompactCss(text)) + ";\n";
            } else if (kind == "--js") {
                text = WithInserts(text, file.substr(0, file.find_last_of('/') + 1), names);
                header += scripts(name, WithoutNoteLines(text));
                around = AroundRulesRegion(text);
            } else if (kind == "--js-rules") {
                if (around.empty()) {
                    throw std::runtime_error(
                        "--js-rules needs a --js with a rules region before it");
                }
                text = WithInserts(text, file.substr(0, file.find_last_of('/') + 1), names);
                header += scripts(name, WithoutNoteLines(around[0] + text + around[1]));
            } else if (kind == "--html") {
                for (const Template& t : Templates(text)) {
                    header += "// The parts around the slots";
                    for (const auto& slot : t.slots) {
                        header += " " + slot;
                    }
                    header += ".\ninline constexpr std::array<std::string_view, " +
                              std::to_string(t.parts.size()) + "> " + t.name + " = {\n";
                    for (const auto& part : t.parts) {
                        header += "    " + Literal(part) + ",\n";
                    }
                    header += "};\n";
                }
            } else {
                throw std::runtime_error("unknown kind " + kind);
            }
        }
        header += "\n}  // namespace webassets\n";
        for (const auto& [readable, count] : names.uses) {
            if (count == 0) {
                throw std::runtime_error(readable + " of the name map is used nowhere");
            }
        }
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out << header;
        if (!out.flush()) {
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "embed_web_assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
