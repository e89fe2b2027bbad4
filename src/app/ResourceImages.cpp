#include "app/ResourceImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The 16-colour palette the pictures keep to.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGray(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kYellow(255, 255, 0);
const QColor kOlive(128, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);
const QColor kTeal(0, 128, 128);
const QColor kCyan(0, 255, 255);

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A sheet of paper with a folded top right corner, in pixel coordinates (inclusive).
void DrawPage(QPainter& p, int left, int top, int right, int bottom) {
    const int fold = 3;
    const QPolygon outline(
        {{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}});
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawPolygon(outline);
    p.drawPolyline(
        QPolygon({{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}));
}

void DrawNew(QPainter& p) {
    DrawPage(p, 2, 1, 12, 14);
    // A small spark: this is a fresh sheet.
    p.setPen(kOlive);
    p.drawLine(13, 0, 13, 2);
    p.drawLine(12, 1, 14, 1);
}

void DrawOpen(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kOlive);
    p.drawPolygon(QPolygon({{0, 3}, {5, 3}, {6, 4}, {12, 4}, {12, 12}, {0, 12}}));
    p.setBrush(kYellow);
    p.drawPolygon(QPolygon({{2, 7}, {15, 7}, {12, 12}, {0, 12}}));
    // The arrow of opening.
    p.setPen(kGreen);
    p.drawLine(9, 1, 13, 1);
    p.drawLine(13, 1, 13, 4);
    p.drawLine(12, 3, 14, 3);
}

void DrawSave(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kNavy);
    p.drawPolygon(QPolygon({{1, 1}, {14, 1}, {14, 13}, {2, 13}, {1, 12}}));
    p.fillRect(QRect(4, 2, 8, 5), kWhite);
    p.setPen(kGray);
    p.drawLine(5, 3, 10, 3);
    p.drawLine(5, 5, 10, 5);
    p.fillRect(QRect(4, 9, 7, 4), kSilver);
    p.fillRect(QRect(5, 10, 2, 2), kNavy);
}

void DrawHtml(QPainter& p) {
    DrawPage(p, 1, 1, 11, 14);
    p.setPen(kBlue);
    p.drawPolyline(QPolygon({{5, 5}, {3, 7}, {5, 9}}));
    p.drawPolyline(QPolygon({{7, 5}, {9, 7}, {7, 9}}));
    // The page leaves the program: a red arrow down and right.
    p.setPen(kRed);
    p.drawLine(10, 11, 15, 11);
    p.drawLine(13, 9, 15, 11);
    p.drawLine(13, 13, 15, 11);
    p.drawLine(10, 12, 14, 12);
}

void DrawPreview(QPainter& p) {
    // A globe: the page as the browser shows it.
    p.setPen(kNavy);
    p.setBrush(kCyan);
    p.drawEllipse(QRect(1, 1, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygon({{4, 3}, {7, 3}, {7, 6}, {5, 8}, {3, 6}}));
    p.drawPolygon(QPolygon({{9, 7}, {11, 7}, {11, 10}, {9, 11}}));
    p.setPen(kTeal);
    p.drawLine(2, 7, 12, 7);
    // The magnifier handle.
    p.setPen(kBlack);
    p.drawLine(12, 12, 15, 14);
    p.drawLine(12, 13, 14, 14);
}

void DrawHelp(QPainter& p) {
    p.setPen(kNavy);
    p.setBrush(kBlue);
    p.drawEllipse(QRect(1, 0, 13, 13));
    p.setPen(kWhite);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygon({{5, 4}, {6, 3}, {9, 3}, {10, 4}, {10, 5}, {8, 7}, {8, 8}}));
    p.drawPoint(7, 7);
    p.fillRect(QRect(7, 10, 2, 2), kWhite);
}

using DrawFn = void (*)(QPainter&);
constexpr std::array<DrawFn, kToolbarImageCount> kButtons = {DrawNew,  DrawOpen,    DrawSave,
                                                             DrawHtml, DrawPreview, DrawHelp};

// The application and document icons are lists of shapes on a 32-unit square. Each pixel size
// draws the list afresh, snapped to that size's pixel grid, and the scalable icon writes the same
// list as SVG, so every size is sharp rather than one bitmap scaled.
struct IconShape {
    enum Kind { roundedRect, polygon, polyline } kind;
    std::vector<QPointF> points;  // roundedRect: top left and bottom right
    qreal radius = 0;
    std::optional<QColor> fill;
    std::optional<QColor> stroke;
    qreal strokeWidth = 0;
    int minSize = 0;  // a detail left out below this pixel size, where it would only blur
};

using IconShapes = std::vector<IconShape>;

IconShape Stroked(IconShape::Kind kind, std::vector<QPointF> points, const QColor& color,
                  qreal width, int minSize = 0) {
    return {kind, std::move(points), 0, std::nullopt, color, width, minSize};
}

// Yen sign made of strokes: arms meeting at the stem's top, the stem, two bars.
void AddYen(IconShapes& shapes, qreal cx, qreal top, qreal armWidth, qreal height,
            const QColor& color, qreal width, int secondBarMinSize) {
    const qreal joint = top + height * 0.48;
    shapes.push_back(Stroked(IconShape::polyline,
                             {{cx - armWidth, top}, {cx, joint}, {cx + armWidth, top}}, color,
                             width));
    shapes.push_back(Stroked(IconShape::polyline, {{cx, joint}, {cx, top + height}}, color, width));
    const qreal bar = armWidth * 0.86;
    for (const auto& [y, minSize] : {std::pair{joint + height * 0.11, 0},
                                     std::pair{joint + height * 0.35, secondBarMinSize}}) {
        shapes.push_back(
            Stroked(IconShape::polyline, {{cx - bar, y}, {cx + bar, y}}, color, width, minSize));
    }
}

// A green estimate sheet with a yen sign: the program.
IconShapes ApplicationShapes() {
    IconShapes shapes;
    shapes.push_back({IconShape::roundedRect, {{1.5, 1.5}, {30.5, 30.5}}, 5, kGreen, kBlack, 1});
    shapes.push_back({IconShape::roundedRect, {{3, 3}, {29, 7}}, 2, kLime, std::nullopt, 0, 24});
    AddYen(shapes, 16, 6, 7, 21, kWhite, 3.2, 0);
    return shapes;
}

// A white sheet with a folded corner and the program's green yen badge: a .qmk file.
IconShapes DocumentShapes() {
    IconShapes shapes;
    shapes.push_back({IconShape::polygon,
                      {{4.5, 1.5}, {21.5, 1.5}, {28.5, 8.5}, {28.5, 30.5}, {4.5, 30.5}},
                      0,
                      kWhite,
                      kBlack,
                      1});
    shapes.push_back(
        {IconShape::polygon, {{21.5, 1.5}, {21.5, 8.5}, {28.5, 8.5}}, 0, kSilver, kBlack, 1});
    for (qreal y : {6.0, 10.0}) {
        shapes.push_back(Stroked(IconShape::polyline, {{8, y}, {18, y}}, kGray, 1.5, 24));
    }
    shapes.push_back({IconShape::roundedRect, {{8.5, 13.5}, {25.5, 28.5}}, 3, kGreen, kBlack, 1});
    AddYen(shapes, 17, 16.5, 3.5, 10, kWhite, 2, 32);
    return shapes;
}

// Puts a coordinate of the 32-unit square on the pixel grid of a size-pixel icon: a stroke of
// odd pixel width on pixel centres, anything else on pixel edges. It rounds away from the
// middle, so the pictures stay symmetric.
qreal Snap(qreal units, int size, bool oddStroke) {
    const qreal middle = size / 2.0;
    const qreal offset = units * size / 32.0 - middle;
    const qreal distance =
        oddStroke ? std::round(std::abs(offset) - 0.5) + 0.5 : std::round(std::abs(offset));
    return middle + std::copysign(distance, offset);
}

QImage DrawIcon(int size, const IconShapes& shapes) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const IconShape& shape : shapes) {
        if (size < shape.minSize) {
            continue;
        }
        int width = 0;
        if (shape.stroke) {
            width = std::max(1, static_cast<int>(std::lround(shape.strokeWidth * size / 32.0)));
            p.setPen(QPen(*shape.stroke, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        } else {
            p.setPen(Qt::NoPen);
        }
        p.setBrush(shape.fill ? QBrush(*shape.fill) : QBrush(Qt::NoBrush));
        QPolygonF points;
        for (const QPointF& point : shape.points) {
            points << QPointF(Snap(point.x(), size, width % 2 == 1),
                              Snap(point.y(), size, width % 2 == 1));
        }
        switch (shape.kind) {
            case IconShape::roundedRect: {
                const qreal radius = std::max(1.0, std::round(shape.radius * size / 32.0));
                p.drawRoundedRect(QRectF(points[0], points[1]), radius, radius);
                break;
            }
            case IconShape::polygon:
                p.drawPolygon(points);
                break;
            case IconShape::polyline:
                // A one-pixel diagonal reads best as plain pixel steps; smoothed it turns grey.
                p.setRenderHint(QPainter::Antialiasing, width != 1);
                p.drawPolyline(points);
                p.setRenderHint(QPainter::Antialiasing);
                break;
        }
    }
    return image;
}

std::string Number(qreal value) {
    return QString::number(value, 'g', 6).toStdString();
}

std::string Svg(const IconShapes& shapes) {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
        "viewBox=\"0 0 32 32\">\n";
    for (const IconShape& shape : shapes) {
        std::string points;
        for (const QPointF& point : shape.points) {
            if (!points.empty()) {
                points += ' ';
            }
            points += Number(point.x());
            points += ',';
            points += Number(point.y());
        }
        switch (shape.kind) {
            case IconShape::roundedRect: {
                const QRectF rect(shape.points[0], shape.points[1]);
                svg += "  <rect x=\"" + Number(rect.x()) + "\" y=\"" + Number(rect.y()) +
                       "\" width=\"" + Number(rect.width()) + "\" height=\"" +
                       Number(rect.height()) + "\" rx=\"" + Number(shape.radius) + '"';
                break;
            }
            case IconShape::polygon:
                svg += "  <polygon points=\"" + points + '"';
                break;
            case IconShape::polyline:
                svg += "  <polyline points=\"" + points + '"';
                break;
        }
        svg += " fill=\"" + (shape.fill ? shape.fill->name().toStdString() : "none") + '"';
        if (shape.stroke) {
            svg += " stroke=\"" + shape.stroke->name().toStdString() + "\" stroke-width=\"" +
                   Number(shape.strokeWidth) +
                   "\" stroke-linecap=\"square\" stroke-linejoin=\"miter\"";
        }
        svg += "/>\n";
    }
    return svg + "</svg>\n";
}

QIcon WindowIcon(const IconShapes& shapes) {
    QIcon icon;
    for (int size : kWindowIconSizes) {
        icon.addPixmap(QPixmap::fromImage(DrawIcon(size, shapes)));
    }
    return icon;
}

}  // namespace

QImage ToolbarImage(int index) {
    QImage image = Blank(16, 15);
    if (index >= 0 && index < kToolbarImageCount) {
        QPainter p(&image);
        kButtons[index](p);
    }
    return image;
}

QImage ApplicationIconImage(int size) {
    return DrawIcon(size, ApplicationShapes());
}
QImage DocumentIconImage(int size) {
    return DrawIcon(size, DocumentShapes());
}

std::string ApplicationIconSvg() {
    return Svg(ApplicationShapes());
}
std::string DocumentIconSvg() {
    return Svg(DocumentShapes());
}

QIcon ApplicationIcon() {
    return WindowIcon(ApplicationShapes());
}
