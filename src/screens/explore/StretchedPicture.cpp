#include "screens/explore/StretchedPicture.h"

#include <QPainter>

StretchedPicture::StretchedPicture(QWidget* parent, const char* name)
    : DrawnPicture(parent, name, [this](QPainter& p, const QRectF& r) {
          if (picture_.isNull())
              return;
          p.setRenderHint(QPainter::SmoothPixmapTransform);
          p.drawImage(r, picture_);
      })
{
}

void StretchedPicture::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}
