/*
 * Draws the program's icon with QPainter at each listed pixel size and gathers the pixmaps in one
 * QIcon, so that every size is drawn sharp instead of being scaled from a single image.
 */
#include "fendrik/forms/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling by size/32 keeps every coordinate below on a 32 by 32 grid: at size 16 one unit is
    // half a pixel, at 64 two.
    painter.scale(size / 32.0, size / 32.0);
    // The page.
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4, 2, 18, 24));
    painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 1.5));
    for (int y = 7; y <= 19; y += 4) painter.drawLine(QPointF(7, y), QPointF(19, y));
    // The magnifying glass.
    painter.setPen(QPen(QColor(0x1d, 0x4f, 0x91), 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(22, 22), QPointF(29, 29));
    painter.setBrush(QColor(0xc8, 0xdc, 0xf5, 0xc0));
    painter.setPen(QPen(QColor(0x1d, 0x4f, 0x91), 2.4));
    painter.drawEllipse(QPointF(18, 18), 6.5, 6.5);
    return pixmap;
}

}  // namespace

QIcon FendrikIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(DrawIcon(size));
    return icon;
}
