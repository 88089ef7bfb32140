/*
 * Draws the marks all map pictures share: place dots, names with a white halo, and the mini map
 * averaged from the ground image. The halo is the text's outline stroked before the fill, so the
 * fill lies on top of it.
 */
#include "MapDrawing.h"

#include <QPainterPath>

void PaintPlaceDot(QPainter& painter, int x, int y)
{
    const QPointF centre(x + 0.5, y + 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(48, 30, 20));
    painter.drawEllipse(centre, PlaceDotRadius, PlaceDotRadius);
    // The inner disc, radius 3.1, leaves 1.7 pixels of the dark disc showing as a ring.
    painter.setBrush(QColor(DotColour));
    painter.drawEllipse(centre, 3.1, 3.1);
}

void PaintLabel(QPainter& painter, const QString& text, QPointF at, const QColor& colour, const QFont& font,
                double halo)
{
    QPainterPath path;
    path.addText(at, font, text);
    painter.setPen(QPen(QColor(255, 255, 255, 210), halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
}

QImage ShrinkToMiniMap(const QImage& map)
{
    QImage mini(384, 600, QImage::Format_RGB32);
    for (int Y = 0; Y < 600; ++Y) {
        for (int X = 0; X < 384; ++X) {
            int r = 0, g = 0, b = 0, n = 0;
            // Mini pixel (1, 0) averages map x 8 to 15 and y 40 to 47; n counts only the pixels
            // that fall inside the map.
            for (int y = 8 * Y + 40; y < 8 * Y + 48 && y < map.height(); ++y)
                for (int x = 8 * X; x < 8 * X + 8 && x < map.width(); ++x, ++n) {
                    const QRgb p = map.pixel(x, y);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            mini.setPixel(X, Y, n ? qRgb(r / n, g / n, b / n) : qRgb(175, 216, 206));
        }
    }
    return mini;
}
