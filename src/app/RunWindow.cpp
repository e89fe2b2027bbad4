#include "app/RunWindow.h"

#include <QApplication>
#include <QFile>

#include <xcb/xcb.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/QtTranslation.h"
#include "platform/PathText.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtPlatform.h"

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : value;
}

bool HasDisplay() {
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

// True when Qt will start on X alone: chosen by name, or by default outside a Wayland session.
bool UsesX11Only() {
    const std::string_view platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty()) {
        return platform == "xcb" || platform.starts_with("xcb:");
    }
    return !IsSet("WAYLAND_DISPLAY") && Environment("XDG_SESSION_TYPE") != "wayland";
}

void SayNoWindow(const std::string& why) {
    std::cerr << "qmaker: "
              << textcodec::ToUtf8(why +
                                   "。ウィンドウを開かずに書き出すには --export を使ってください")
              << '\n';
}

}  // namespace

int RunWindow(int argc, char* argv[]) {
    if (!HasDisplay()) {
        SayNoWindow("画面がありません (DISPLAY も WAYLAND_DISPLAY もありません)");
        return 1;
    }
    // Qt aborts when it cannot reach the X server; connecting first lets the program say so. The
    // connection is the one Qt makes, so a refused authorisation shows here too. It stays open
    // until Qt has its own: a server may refuse a connection that follows another's close at once.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> probe(nullptr, xcb_disconnect);
    if (UsesX11Only()) {
        probe.reset(xcb_connect(nullptr, nullptr));
        if (xcb_connection_has_error(probe.get()) != 0) {
            SayNoWindow("画面に接続できません (DISPLAY=" +
                        PathForMessage(std::string(Environment("DISPLAY"))) + ")");
            return 1;
        }
    }
    QApplication app(argc, argv);
    probe.reset();
    QApplication::setOrganizationName(QStringLiteral("rv_soft"));
    QApplication::setApplicationName(QStringLiteral("qmaker"));
    InstallQtTranslation(app);

    // Qt has taken its own options out of argv by now.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }

    QtPlatform platform;
    Application theApp(platform);
    QObject::connect(&theApp, &Application::frameCreated, &theApp,
                     [&platform](QWidget* frame) { platform.SetMainWindow(frame); });
    if (!theApp.InitInstance(args)) {
        return theApp.m_exitCode;
    }
    return QApplication::exec();
}
