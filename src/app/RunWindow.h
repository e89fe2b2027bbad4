#pragma once

// Runs qmaker as the desktop application: the Qt application, the platform, start-up and the
// message loop. Returns the exit code.
int RunWindow(int argc, char* argv[]);
