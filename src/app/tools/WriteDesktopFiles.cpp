// Writes the desktop entry, the MIME type and the icons into a folder laid out like an XDG data
// directory, for installation.
#include <QGuiApplication>

#include <cstdio>

#include "app/DesktopIntegration.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qmaker_desktop_files OUTPUT_FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    WriteDesktopFiles(QString::fromLocal8Bit(argv[1]), "qmaker", nullptr);
    return 0;
}
