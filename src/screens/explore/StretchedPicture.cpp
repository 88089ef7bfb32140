#include "screens/explore/StretchedPicture.h"

#include "program/PictureFit.h"

#include <QPainter>

StretchedPicture::StretchedPicture(QWidget* parent, const char* name)
    : DrawnPicture(parent, name, [this](QPainter& p, const QRectF& r) {
          if (picture_.isNull())
              return;
          const QRect where = PictureRectIn(r, QSizeF(picture_.size())).toRect();
          p.drawImage(where.topLeft(), Shown(where.size()));
      })
{
}

void StretchedPicture::SetPicture(const QImage& picture)
{
    picture_ = picture;
    shownCurrent_ = false;
    update();
}

namespace {

// Keeps the buffer when it has the size already: a fresh one costs page faults.
void Reserve(QImage& buffer, QSize size)
{
    if (buffer.size() != size)
        buffer = QImage(size, QImage::Format_RGB32);
}

} // namespace

// Scaling straight from the slot's 24-bit rows goes through a slow generic
// path on every paint; once converted to 32 bits and scaled, a repaint is a
// plain copy.
const QImage& StretchedPicture::Shown(QSize size)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (shownCurrent_ && shown_.size() == pixels)
        return shown_;
    Reserve(shown_, pixels);
    shown_.setDevicePixelRatio(1);
    if (picture_.size() == pixels) {
        QPainter copier(&shown_);
        copier.setCompositionMode(QPainter::CompositionMode_Source);
        copier.drawImage(0, 0, picture_);
    } else {
        Reserve(converted_, picture_.size());
        QPainter converter(&converted_);
        converter.setCompositionMode(QPainter::CompositionMode_Source);
        converter.drawImage(0, 0, picture_);
        converter.end();
        QPainter scaler(&shown_);
        scaler.setCompositionMode(QPainter::CompositionMode_Source);
        scaler.setRenderHint(QPainter::SmoothPixmapTransform);
        scaler.drawImage(QRect(QPoint(), pixels), converted_);
    }
    shown_.setDevicePixelRatio(ratio);
    shownCurrent_ = true;
    return shown_;
}
