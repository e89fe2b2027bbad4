#include "app/ResourceImages.h"

#include <QLatin1StringView>

namespace {

constexpr std::array<const char*, kToolbarImageCount> kToolbarNames = {
    "new", "open", "save", "html", "preview", "rules", "help"};

QString ThemeIconFile(int size, QLatin1StringView name) {
    return QStringLiteral("%1/icons/hicolor/%2x%2/%3.png")
        .arg(QLatin1StringView(kDesktopDataRoot))
        .arg(size)
        .arg(name);
}

}  // namespace

QIcon ToolbarIcon(int index) {
    if (index < 0 || index >= kToolbarImageCount) {
        return {};
    }
    // The .svg suffix picks Qt's SVG icon engine, which draws the picture for each device pixel
    // ratio instead of scaling a bitmap.
    return QIcon(QStringLiteral(":/qmaker/toolbar/%1.svg")
                     .arg(QLatin1StringView(kToolbarNames[static_cast<size_t>(index)])));
}

QString ApplicationIconFile(int size) {
    return ThemeIconFile(size, QLatin1StringView("apps/qmaker"));
}

QString DocumentIconFile(int size) {
    return ThemeIconFile(size, QLatin1StringView("mimetypes/application-x-quolet.kun"));
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : kWindowIconSizes) {
        icon.addFile(ApplicationIconFile(size), QSize(size, size));
    }
    return icon;
}
