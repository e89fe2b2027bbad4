#include "app/ResourceImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <array>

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

// Yen sign made of strokes, centred in a 32-unit square.
void DrawYen(QPainter& p, const QColor& color, qreal width) {
    QPen pen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{9, 6}, {16, 16}, {23, 6}}));
    p.drawLine(QPointF(16, 16), QPointF(16, 27));
    p.drawLine(QPointF(10, 18), QPointF(22, 18));
    p.drawLine(QPointF(10, 23), QPointF(22, 23));
}

QImage DrawIcon(int size, void (*draw)(QPainter&)) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    return image;
}

// A green estimate sheet with a yen sign: the program.
void DrawApplication(QPainter& p) {
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kGreen);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    p.setBrush(kLime);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(3, 3, 26, 4), 2, 2);
    DrawYen(p, kWhite, 3.2);
}

// A white sheet with a folded corner and the program's green yen badge: a .qmk file.
void DrawDocument(QPainter& p) {
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kWhite);
    p.drawPolygon(QPolygonF({{4.5, 1.5}, {21.5, 1.5}, {28.5, 8.5}, {28.5, 30.5}, {4.5, 30.5}}));
    p.setBrush(kSilver);
    p.drawPolygon(QPolygonF({{21.5, 1.5}, {21.5, 8.5}, {28.5, 8.5}}));
    p.setPen(QPen(kGray, 1.5));
    for (qreal y : {6.0, 10.0}) {
        p.drawLine(QPointF(8, y), QPointF(18, y));
    }
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kGreen);
    p.drawRoundedRect(QRectF(8.5, 13.5, 17, 15), 3, 3);
    p.save();
    p.translate(9, 14);
    p.scale(0.5, 0.45);
    DrawYen(p, kWhite, 4.5);
    p.restore();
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
    return DrawIcon(size, DrawApplication);
}
QImage DocumentIconImage(int size) {
    return DrawIcon(size, DrawDocument);
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(QPixmap::fromImage(ApplicationIconImage(size)));
    }
    return icon;
}
