/*
 * Keeps the mini map as an off-screen RGB image that marks are painted onto, and paintEvent copies
 * that image to the widget at (0, 0). ClearMarks paints a fresh canvas with the background scaled
 * into MapRect. DrawGoToCircle and DrawDot then add marks on top, and each schedules a repaint. A
 * left-button release inside the view emits Clicked, and the press position is kept for callers to
 * read through PressPoint.
 */
#include "screens/control/MiniMapView.h"

#include "program/PictureFit.h"
#include "program/ProgramWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MiniMapView::MiniMapView(QWidget* parent) : QWidget(parent)
{
    setObjectName("MiniMap");
    setToolTip("Click to Explore...");
}

void MiniMapView::resizeEvent(QResizeEvent*)
{
    // The new canvas is plain black, so the background and any marks drawn before the resize are
    // lost until ClearMarks runs again.
    if (canvas_.size() != size()) {
        QImage resized(size(), QImage::Format_RGB32);
        resized.fill(Qt::black);
        canvas_ = resized;
    }
}

void MiniMapView::ClearMarks(const QImage& background)
{
    if (canvas_.size() != size())
        canvas_ = QImage(size(), QImage::Format_RGB32);
    canvas_.fill(Qt::black);
    if (!background.isNull()) {
        const QRect map = MapRect();
        // When the map is letterboxed inside the view, the bands outside MapRect get WindowColour
        // instead of staying black.
        if (map != rect())
            canvas_.fill(WindowColour);
        QPainter p(&canvas_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(map, background);
    }
    update();
}

QRect MiniMapView::MapRect() const
{
    return PictureRectIn(QRectF(rect()), QSizeF(MiniMapBitmapWidth, MiniMapBitmapHeight)).toRect();
}

void MiniMapView::DrawGoToCircle(QPoint pixel)
{
    QPainter p(&canvas_);
    p.setPen(QPen(MarkGreen, 2));
    p.setBrush(LightYellow);
    // An 8 x 8 box centred on the pixel, filled light yellow and outlined with a 2-pixel green
    // pen.
    p.drawEllipse(QRect(pixel.x() - 4, pixel.y() - 4, 8, 8));
    update();
}

void MiniMapView::DrawDot(QPoint pixel, const QColor& colour, int size)
{
    QPainter p(&canvas_);
    // The ellipse filling the size x size pixels from (x - size/2, y - size/2):
    // a pixel is in when its centre is, so a 2-pixel dot is a full 2 x 2.
    QPainterPath dot;
    dot.addEllipse(QRectF(pixel.x() - size / 2, pixel.y() - size / 2, size, size));
    p.fillPath(dot, colour);
    update();
}

void MiniMapView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void MiniMapView::mousePressEvent(QMouseEvent* event)
{
    press_ = event->position().toPoint();
}

void MiniMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}
