#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "page/Page.h"

// What the command line asks for. Texts for the user are Shift_JIS like all text in memory.
struct CommandLine {
    enum Action {
        startWindow,  // no export: open the window, with file when one is named
        printFile,    // --print FILE: print through the window's view and end
        exportFile,   // --export OUT FILE
        showHelp,     // --help
        showVersion,  // --version
        showCsp,      // --csp: the hash sources a host page's policy needs for the modern block
        usageError,   // a wrong call; error says what is wrong
    };
    Action action = startWindow;
    std::string exportPath;
    std::string file;
    // --style: the kind of page to export instead of the one the sheet asks for.
    std::optional<PageKind> style;
    // --style=files: the modern page with its script and style in files beside it.
    bool styleFiles = false;
    std::string error;
};

// Reads the arguments that follow the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Carries out help, version, export and usage errors without any window or display, and
// returns the exit code: 0 done, 1 the file could not be read or the output not written (the
// message is on err), 2 a wrong call (with the usage line on err).
int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);
