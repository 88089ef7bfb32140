#include "program/ScaledPhotograph.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace {

// A copy of a photograph and the key of the photograph it was made from: an
// image's key changes whenever its pixels may have changed.
struct Copy {
    qint64 key = 0;
    QImage image;
};
// The photograph last drawn, in 32 bits.
Copy converted;
// The photograph scaled whole, kept only while parts of it are repainted
// (a window over it); a paint of all of it lets it go.
Copy scaled;

// Keeps the buffer when it has the size already: a fresh one costs page faults.
void Reserve(QImage& buffer, QSize size)
{
    if (buffer.size() != size)
        buffer = QImage(size, QImage::Format_RGB32);
}

// Scaling straight from 24-bit rows goes through a slow generic path; from
// 32 bits it is a fast one.
const QImage& In32Bits(const QImage& photograph)
{
    if (photograph.format() == QImage::Format_RGB32)
        return photograph;
    if (converted.key == photograph.cacheKey() && converted.image.size() == photograph.size())
        return converted.image;
    Reserve(converted.image, photograph.size());
    QPainter converter(&converted.image);
    converter.setCompositionMode(QPainter::CompositionMode_Source);
    converter.drawImage(0, 0, photograph);
    converter.end();
    converted.key = photograph.cacheKey();
    return converted.image;
}

const QImage& ScaledWhole(const QImage& photograph, QSize pixels, qreal ratio)
{
    if (scaled.key == photograph.cacheKey() && scaled.image.size() == pixels &&
        scaled.image.devicePixelRatio() == ratio)
        return scaled.image;
    const QImage& source = In32Bits(photograph);
    Reserve(scaled.image, pixels);
    scaled.image.setDevicePixelRatio(1);
    QPainter scaler(&scaled.image);
    scaler.setCompositionMode(QPainter::CompositionMode_Source);
    scaler.setRenderHint(QPainter::SmoothPixmapTransform);
    scaler.drawImage(scaled.image.rect(), source);
    scaler.end();
    scaled.image.setDevicePixelRatio(ratio);
    scaled.key = photograph.cacheKey();
    return scaled.image;
}

} // namespace

void DrawScaledPhotograph(QPainter& p, const QRect& target, const QImage& photograph, const QRegion& exposed)
{
    if (photograph.isNull() || target.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // (QRegion::contains(QRect) tells only whether they overlap.)
    if ((QRegion(target) - exposed).isEmpty()) {
        scaled = Copy();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, In32Bits(photograph));
    } else {
        // The scaling of a part starts its rows elsewhere and rounds a few
        // pixels differently from the whole: scale the whole, draw the part.
        const qreal ratio = p.device()->devicePixelRatioF();
        p.drawImage(target.topLeft(), ScaledWhole(photograph, (QSizeF(target.size()) * ratio).toSize(), ratio));
    }
    p.restore();
}

void ReleaseScaledPhotograph()
{
    converted = Copy();
    scaled = Copy();
}
