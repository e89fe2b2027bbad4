#include "app/RunWindow.h"

#include <QApplication>
#include <QFile>

#include <cstdlib>
#include <iostream>

#include "app/MainFrame.h"
#include "app/QtTranslation.h"
#include "app/QuoletApp.h"
#include "platform/qt/QtPlatform.h"
#include "platform/TextCodec.h"

namespace {

bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int RunWindow(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::cerr << "qmaker: "
                  << textcodec::ToUtf8(
                         "画面がありません (DISPLAY も WAYLAND_DISPLAY もありません)。"
                         "ウィンドウを開かずに書き出すには --export を使ってください")
                  << '\n';
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("rv_soft"));
    QApplication::setApplicationName(QStringLiteral("qmaker"));
    InstallQtTranslation(app);

    // Qt has taken its own options out of argv by now.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }

    QtPlatform platform;
    CQuoletApp theApp(platform);
    theApp.m_onFrameCreated = [&platform](QWidget* frame) { platform.SetMainWindow(frame); };
    if (!theApp.InitInstance(args)) {
        return theApp.m_nExitCode;
    }
    return QApplication::exec();
}
