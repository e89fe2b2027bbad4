#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char* argv[]) {
    const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.action == CommandLine::startWindow) {
        // The main window is not there yet: only the command-line export runs.
        return ReportUsageError(std::cerr);
    }
    return RunCommandLine(command, std::cout, std::cerr);
}
