/*
 * Paints a picture through a stored callback, scaled to the widget's rectangle, and turns a left
 * release inside it into Clicked. The double-click handler sets a flag that the next release
 * consumes, so a double click emits only the first click's signal. Both mouse handlers ignore the
 * event, so the parent receives it as well. The two paint functions give every shape as a fraction
 * of the rectangle they are handed, so they fit any size.
 */
#include "screens/control/DrawnPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

DrawnPicture::DrawnPicture(QWidget* parent, const char* name, Painter painter)
    : QWidget(parent), painter_(std::move(painter))
{
    setObjectName(name);
}

void DrawnPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The callback gets the whole widget rectangle as doubles and draws in its own proportions
    // within it.
    painter_(p, QRectF(rect()));
    // A disabled picture is washed out in its background's colour.
    if (!isEnabled()) {
        QColor wash = palette().color(QPalette::Window);
        // Alpha 160 of 255 lets the drawing show through at about 37 percent.
        wash.setAlpha(160);
        p.fillRect(rect(), wash);
    }
}

// The click also goes on to the parent: a picture on a panel is part of it.
// The release that ends a double click is not a click of its own.
void DrawnPicture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool endsDoubleClick = doubleClicked_;
    doubleClicked_ = false;
    // A press dragged off the picture and released outside it emits nothing.
    if (event->button() == Qt::LeftButton && !endsDoubleClick && rect().contains(event->position().toPoint()))
        emit Clicked();
    event->ignore();
}

void DrawnPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a left double click suppresses the following release; a double click with another
    // button clears the flag.
    doubleClicked_ = event->button() == Qt::LeftButton;
    event->ignore();
}

void PaintSignpost(QPainter& p, const QRectF& r)
{
    const double w = r.width(), h = r.height();
    // The post is the middle 12 percent of the width, from a tenth of the height down to the
    // bottom; the right-pointing board is drawn above the left-pointing one.
    p.fillRect(QRectF(r.left() + w * 0.44, r.top() + h * 0.1, w * 0.12, h * 0.9), QColor(120, 84, 48));
    p.setPen(QPen(QColor(40, 30, 20), 1));
    p.setBrush(QColor(236, 228, 200));
    QPainterPath right;
    right.moveTo(r.left() + w * 0.1, r.top() + h * 0.14);
    right.lineTo(r.left() + w * 0.78, r.top() + h * 0.14);
    right.lineTo(r.left() + w * 0.98, r.top() + h * 0.22);
    right.lineTo(r.left() + w * 0.78, r.top() + h * 0.3);
    right.lineTo(r.left() + w * 0.1, r.top() + h * 0.3);
    right.closeSubpath();
    p.drawPath(right);
    QPainterPath left;
    left.moveTo(r.left() + w * 0.9, r.top() + h * 0.36);
    left.lineTo(r.left() + w * 0.22, r.top() + h * 0.36);
    left.lineTo(r.left() + w * 0.02, r.top() + h * 0.44);
    left.lineTo(r.left() + w * 0.22, r.top() + h * 0.52);
    left.lineTo(r.left() + w * 0.9, r.top() + h * 0.52);
    left.closeSubpath();
    p.drawPath(left);
}

void PaintExploreIcon(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(192, 192, 192));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // A compass rose, and the way ahead.
    const QPointF centre(r.left() + r.height() / 2, r.center().y());
    const double radius = r.height() * 0.38;
    p.setBrush(QColor(0, 40, 64));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(QColor(255, 255, 128));
    QPainterPath needle;
    needle.moveTo(centre.x(), centre.y() - radius * 0.9);
    needle.lineTo(centre.x() + radius * 0.25, centre.y());
    needle.lineTo(centre.x(), centre.y() + radius * 0.9);
    needle.lineTo(centre.x() - radius * 0.25, centre.y());
    needle.closeSubpath();
    p.drawPath(needle);
    p.setPen(QPen(QColor(0, 40, 64), 3, Qt::SolidLine, Qt::RoundCap));
    // The shaft starts 2 pixels past that square, and the head is a fixed 6 by 6 pixels, so it
    // does not scale with the rectangle.
    const double x0 = r.left() + r.height() + 2, y = r.center().y();
    p.drawLine(QPointF(x0, y), QPointF(r.right() - 6, y));
    p.drawLine(QPointF(r.right() - 6, y), QPointF(r.right() - 12, y - 6));
    p.drawLine(QPointF(r.right() - 6, y), QPointF(r.right() - 12, y + 6));
}
