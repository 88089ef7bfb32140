#include "screens/explore/StretchedPicture.h"

#include <QMouseEvent>
#include <QPainter>

StretchedPicture::StretchedPicture(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(name);
}

void StretchedPicture::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void StretchedPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), picture_);
}

void StretchedPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}
