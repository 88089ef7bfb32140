#include "screens/explore/StretchedPicture.h"

#include "program/PictureFit.h"
#include "program/ScaledPhotograph.h"

#include <QPaintEvent>
#include <QPainter>

StretchedPicture::StretchedPicture(QWidget* parent, const char* name)
    : DrawnPicture(parent, name, [this](QPainter& p, const QRectF& r) { Paint(p, r); })
{
    // The picture paints every pixel of its rectangle: the window need not
    // fill a screen-sized background under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchedPicture::SetPicture(const QImage& picture)
{
    // A photograph of the same size lies over the same rectangle: the
    // margins beside it stay as they are (a screen-sized fill on wide screens).
    const bool sameSize = !picture_.isNull() && picture.size() == picture_.size();
    picture_ = picture;
    if (sameSize)
        update(PictureRectIn(QRectF(rect()), QSizeF(picture_.size())).toRect());
    else
        update();
}

void StretchedPicture::paintEvent(QPaintEvent* event)
{
    exposed_ = event->region();
    DrawnPicture::paintEvent(event);
}

void StretchedPicture::Paint(QPainter& p, const QRectF& r)
{
    const QRect area = r.toRect();
    const QRect where =
        picture_.isNull() ? QRect() : PictureRectIn(r, QSizeF(picture_.size())).toRect();
    if (where != area) {
        const QRegion beside = QRegion(area) - where;
        for (const QRect& part : beside)
            p.fillRect(part, palette().brush(QPalette::Window));
    }
    DrawScaledPhotograph(p, where, picture_, exposed_);
}
