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
    const QLatin1StringView name(kToolbarNames[static_cast<size_t>(index)]);
    QIcon icon;
    for (int scale = 1; scale <= 3; ++scale) {
        icon.addFile(QStringLiteral(":/qmaker/toolbar/%1@%2x.png").arg(name).arg(scale),
                     kToolbarImageSize * scale);
    }
    return icon;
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
