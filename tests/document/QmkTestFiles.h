#pragma once

#include <string>
#include <vector>

#include "Estimates.h"
#include "TestFiles.h"
#include "document/Sheet.h"

// Files and texts shared by the .qmk tests.
namespace qmktest {

inline std::string Fixture(const std::string& name) {
    return ReadFile(std::string(QMAKER_FIXTURES) + "/" + name);
}

// The lines of a text cut at CR LF, as written (empty lines kept).
inline std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

inline std::string Join(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + eol;
    }
    return text;
}

// What example.qmk holds: two lines in use, tax on, mail off.
inline Sheet ExampleData() {
    Sheet data;
    data.lineCount = 2;
    data.withTax = true;
    SetLine(data, 0, "コース", 0, {{"Aコース", 1500}, {"Bコース", 2980.5}});
    SetLine(data, 1, "オプション", 0, {{"ギフト包装", 300}});
    return data;
}

}  // namespace qmktest
