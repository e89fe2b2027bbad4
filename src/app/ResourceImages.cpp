#include "app/ResourceImages.h"

#include <QIconEngine>
#include <QLatin1StringView>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<const char*, kToolbarImageCount> kToolbarNames = {
    "new", "open", "save", "html", "preview", "rules", "help"};

QString ThemeIconFile(int size, QLatin1StringView name) {
    return QStringLiteral("%1/icons/hicolor/%2x%2/%3.png")
        .arg(QLatin1StringView(kDesktopDataRoot))
        .arg(size)
        .arg(name);
}

// A toolbar picture at scales 1 to 3, each read only when a button is first drawn at it: Qt's
// own icon reads every file it is given at once, which a start would pay for scales no screen
// shows. The picture of a scale is a plain icon, which makes the disabled look and caches it.
class ToolbarPicture final : public QIconEngine {
  public:
    explicit ToolbarPicture(QLatin1StringView name) : m_name(name) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return AtScale(ScaleFor(size)).pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return AtScale(ScaleFor(size)).actualSize(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {kToolbarImageSize, kToolbarImageSize * 2, kToolbarImageSize * 3};
    }
    QIconEngine* clone() const override { return new ToolbarPicture(*this); }
    QString key() const override { return QStringLiteral("qmaker-toolbar"); }

  private:
    // The smallest scale whose picture covers size (in device pixels).
    static int ScaleFor(const QSize& size) {
        const double needed = std::max(double(size.width()) / kToolbarImageSize.width(),
                                       double(size.height()) / kToolbarImageSize.height());
        return std::clamp(static_cast<int>(std::ceil(needed)), 1, 3);
    }
    const QIcon& AtScale(int scale) {
        QIcon& icon = m_scales[static_cast<size_t>(scale - 1)];
        if (icon.isNull()) {
            icon = QIcon(
                QPixmap(QStringLiteral(":/qmaker/toolbar/%1@%2x.png").arg(m_name).arg(scale)));
        }
        return icon;
    }

    QLatin1StringView m_name;
    std::array<QIcon, 3> m_scales;
};

}  // namespace

QIcon ToolbarIcon(int index) {
    if (index < 0 || index >= kToolbarImageCount) {
        return {};
    }
    return QIcon(new ToolbarPicture(QLatin1StringView(kToolbarNames[static_cast<size_t>(index)])));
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
