/*
 * A widget that paints a borrowed image scaled over its whole rectangle with smooth filtering;
 * SetImage swaps the pointer and schedules a repaint.
 */
#include "platform/StretchedImage.h"

#include <QImage>
#include <QPainter>

StretchedImage::StretchedImage(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(name);
}

void StretchedImage::SetImage(const QImage* image)
{
    image_ = image;
    update();
}

void StretchedImage::paintEvent(QPaintEvent*)
{
    // With no image, or a null one, the widget paints nothing.
    if (!image_ || image_->isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), *image_);
}
