#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/RunWindow.h"
#include "app/cli/CommandLine.h"

int main(int argc, char* argv[]) {
    // A file-size limit then makes a write fail, which the writers report and clean up after,
    // instead of killing the program with the user's unsaved edits and a half-written file.
    std::signal(SIGXFSZ, SIG_IGN);

    const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.action == CommandLine::startWindow || command.action == CommandLine::printFile) {
        return RunWindow(argc, argv);
    }
    // Export, help and version run without any window or display.
    return RunCommandLine(command, std::cout, std::cerr);
}
