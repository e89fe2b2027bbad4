#include "app/RunWindow.h"

#include <QApplication>
#include <QFile>

#include <xcb/xcb.h>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string_view>
#include <vector>

#include "app/Application.h"
#include "app/QtTranslation.h"
#include "app/QuitOnSignals.h"
#include "platform/PathText.h"
#include "platform/TextCodec.h"
#include "platform/qt/DialogBuilder.h"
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

bool CanReachX() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

// Qt ends the program when it cannot reach the X server. Connecting first to find out would cost
// every start a connection of its own; instead Qt's messages are held while it starts, and only
// when it gives up is the server tried, so that an unreachable one is said plainly and Qt's
// messages about it are not. Otherwise the held messages go out as Qt would have written them.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;

void Forward(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qtHandler != nullptr) {
        qtHandler(type, context, text);
    } else {
        std::cerr << qFormatLogMessage(type, context, text).toLocal8Bit().constData() << '\n';
    }
}

void ReleaseMessages() {
    qInstallMessageHandler(qtHandler);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        Forward(m.type, context, m.text);
    }
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        const std::lock_guard lock(heldMutex);
        held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    if (!CanReachX()) {
        SayNoWindow("画面に接続できません (DISPLAY=" +
                    PathForMessage(std::string(Environment("DISPLAY"))) + ")");
        std::cerr.flush();
        std::_Exit(1);
    }
    // Something else stopped Qt: it says what, and ends the program as it always does.
    ReleaseMessages();
    Forward(type, context, text);
}

}  // namespace

int RunWindow(int argc, char* argv[]) {
    if (!HasDisplay()) {
        SayNoWindow("画面がありません (DISPLAY も WAYLAND_DISPLAY もありません)");
        return 1;
    }
    const bool x11Only = UsesX11Only();
    if (x11Only) {
        qtHandler = qInstallMessageHandler(HoldMessage);
    }
    QApplication app(argc, argv);
    if (x11Only) {
        ReleaseMessages();
    }
    QuitOnSignals quitOnSignals;  // ends the process by a signal only once theApp is gone
    QApplication::setOrganizationName(QStringLiteral("rv_soft"));
    QApplication::setApplicationName(QStringLiteral("qmaker"));
    InstallQtTranslation(app);
    UseFormFaceWithoutDesktopFont();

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
    return quitOnSignals.Exec();
}
