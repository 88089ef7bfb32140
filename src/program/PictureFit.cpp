#include "program/PictureFit.h"

#include <algorithm>

namespace {

// The screen sizes the layout was made for (4:3 and 5:4) give picture areas
// within about 7% of a photograph's or the mini map's shape; there the
// picture fills its area as it always has. On wider screens it keeps its shape.
constexpr double FillTolerance = 1.07;

} // namespace

QRectF PictureRectIn(const QRectF& area, const QSizeF& picture)
{
    if (picture.isEmpty() || area.isEmpty())
        return area;
    const double areaShape = area.width() / area.height();
    const double pictureShape = picture.width() / picture.height();
    if (std::max(areaShape / pictureShape, pictureShape / areaShape) <= FillTolerance)
        return area;
    const double scale = std::min(area.width() / picture.width(), area.height() / picture.height());
    QRectF fitted(QPointF(), picture * scale);
    fitted.moveCenter(area.center());
    return fitted;
}
