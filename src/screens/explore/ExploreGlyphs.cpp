/*
 * Draws the explore screen's button icons with QPainter on fixed-size transparent pixmaps, and
 * each function returns a new QIcon. Drawn sets up the pixmap and antialiasing, runs the drawing
 * function and finishes painting before wrapping the result. SlideStack adds a shared three-slide
 * background for the two slideshow icons. One dark ink colour outlines most of the shapes.
 */
#include "screens/explore/ExploreGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

QIcon Drawn(int width, int height, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting is finished before the pixmap is turned into the icon.
    p.end();
    return QIcon(pixmap);
}

const QColor Ink(0, 40, 64);

} // namespace

QIcon ScrollGlyph(bool up)
{
    return Drawn(12, 8, [up](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // For up, the apex is at the top (y = 1) and the base runs along y = 7; down swaps them.
        const QPolygonF arrow = up ? QPolygonF({QPointF(1, 7), QPointF(11, 7), QPointF(6, 1)})
                                   : QPolygonF({QPointF(1, 1), QPointF(11, 1), QPointF(6, 7)});
        p.drawPolygon(arrow);
    });
}

QIcon NextViewGlyph()
{
    return Drawn(24, 20, [](QPainter& p) {
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(QColor(250, 250, 230));
        p.drawRect(QRectF(1, 3, 14, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 120, 60));
        // The green arrowhead starts inside the slide at x = 12 and runs past its right edge.
        p.drawPolygon(QPolygonF({QPointF(12, 6), QPointF(23, 11), QPointF(12, 17)}));
    });
}

namespace {

// A stack of slides with a mark beside it: play or stop.
QIcon SlideStack(const std::function<void(QPainter&)>& mark)
{
    return Drawn(24, 20, [&mark](QPainter& p) {
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(QColor(250, 250, 230));
        // The slides are drawn back to front: i = 2 is offset 6 right and 4 down, so the slide at
        // (1, 1) ends up on top.
        for (int i = 2; i >= 0; --i)
            p.drawRect(QRectF(1 + 3 * i, 1 + 2 * i, 12, 9));
        p.setPen(Qt::NoPen);
        // The pen is cleared first so each mark is a flat filled shape.
        mark(p);
    });
}

} // namespace

QIcon ShowStartGlyph()
{
    return SlideStack([](QPainter& p) {
        p.setBrush(QColor(0, 120, 60));
        p.drawPolygon(QPolygonF({QPointF(14, 9), QPointF(23, 14), QPointF(14, 19)}));
    });
}

QIcon ShowStopGlyph()
{
    return SlideStack([](QPainter& p) {
        p.setBrush(QColor(170, 20, 20));
        p.drawRect(QRectF(15, 10, 8, 8));
    });
}

QIcon MapGlyph()
{
    return Drawn(27, 22, [](QPainter& p) {
        const QPolygonF sheet({QPointF(1, 4), QPointF(9, 1), QPointF(17, 4), QPointF(26, 1), QPointF(26, 18),
                               QPointF(17, 21), QPointF(9, 18), QPointF(1, 21)});
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(175, 216, 206));
        p.drawPolygon(sheet);
        p.drawLine(QPointF(9, 1), QPointF(9, 18));
        p.drawLine(QPointF(17, 4), QPointF(17, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 128));
        p.drawEllipse(QPointF(13, 11), 2.5, 2.5);
    });
}

QIcon ControlScreenGlyph()
{
    return Drawn(40, 28, [](QPainter& p) {
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(QColor(200, 60, 40));
        p.drawPolygon(QPolygonF({QPointF(4, 14), QPointF(20, 2), QPointF(36, 14)}));
        p.setBrush(QColor(240, 230, 200));
        p.drawRect(QRectF(8, 14, 24, 13));
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(17, 18, 6, 9));
    });
}

QIcon ExitGlyph()
{
    return Drawn(16, 16, [](QPainter& p) {
        p.setPen(QPen(QColor(170, 20, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    });
}

QIcon CoastGlyph(bool clockwise)
{
    return Drawn(28, 28, [clockwise](QPainter& p) {
        // The anticlockwise glyph is the clockwise one mirrored: scale(-1, 1) followed by
        // translate(-28, 0) sends x to 28 - x within the 28-pixel square.
        if (!clockwise)
            p.scale(-1, 1), p.translate(-28, 0);
        QPainterPath arc;
        arc.arcMoveTo(QRectF(4, 4, 20, 20), 200);
        // In Qt's angles a negative sweep runs clockwise, so the arc goes from 200 degrees round
        // to -50 degrees, at the lower right.
        arc.arcTo(QRectF(4, 4, 20, 20), 200, -250);
        p.setPen(QPen(Ink, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        // The arrowhead is drawn at the arc's end point, so it follows any change to the angles.
        const QPointF end = arc.currentPosition();
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawPolygon(QPolygonF({end + QPointF(-6, -3), end + QPointF(2, -4), end + QPointF(-1, 4)}));
    });
}
