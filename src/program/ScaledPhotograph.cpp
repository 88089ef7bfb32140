#include "program/ScaledPhotograph.h"

#include "program/DrawAcrossThreads.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// A copy of a photograph and the key of the photograph it was made from: an
// image's key changes whenever its pixels may have changed.
struct Copy {
    qint64 key = 0;
    QImage image;
};
// The photograph scaled whole, kept only while parts of it are repainted
// (a window over it); a paint of all of it lets it go.
Copy scaled;

// How photographs of one size were last drawn whole, in device pixels.
struct DrawnSize {
    QSize photograph;
    QSize pixels;
    qreal ratio = 1;
};

// Below this many pixels a photograph scales on the interface thread in
// well under a millisecond (983 x 655 at 1024 x 768: 0.9 ms), and a copy
// scaled ahead would only hold memory.
constexpr qint64 PixelsWorthScalingAhead = 1000000;
// Shared with the decoding thread, under `preparedLock`.
std::mutex preparedLock;
std::vector<DrawnSize> drawnSizes;
// The photograph decoded last, scaled as its size was last drawn.
Copy prepared;

// Keeps the buffer when it has the size already: a fresh one costs page faults.
void Reserve(QImage& buffer, QSize size)
{
    if (buffer.size() != size)
        buffer = QImage(size, QImage::Format_RGB32);
}

// The whole of a photograph scaled to `pixels`; the same pixels as its
// smooth draw over a rectangle of that size anywhere. With `stop`, on this
// thread alone and false when `stop` turned true; otherwise shared out
// among the processors.
bool ScaleInto(QImage& buffer, const QImage& source, QSize pixels, qreal ratio,
               const std::atomic<bool>* stop = nullptr)
{
    Reserve(buffer, pixels);
    buffer.setDevicePixelRatio(1);
    QPainter scaler(&buffer);
    scaler.setCompositionMode(QPainter::CompositionMode_Source);
    scaler.setRenderHint(QPainter::SmoothPixmapTransform);
    bool whole = true;
    if (stop)
        whole = DrawImageInBands(scaler, buffer.rect(), source, *stop);
    else
        DrawImageAcrossThreads(scaler, buffer.rect(), source);
    scaler.end();
    buffer.setDevicePixelRatio(ratio);
    return whole;
}

const QImage& ScaledWhole(const QImage& photograph, QSize pixels, qreal ratio)
{
    if (scaled.key == photograph.cacheKey() && scaled.image.size() == pixels &&
        scaled.image.devicePixelRatio() == ratio)
        return scaled.image;
    ScaleInto(scaled.image, photograph, pixels, ratio);
    scaled.key = photograph.cacheKey();
    return scaled.image;
}

void NoteDrawnSize(const DrawnSize& drawn)
{
    std::lock_guard guard(preparedLock);
    for (DrawnSize& known : drawnSizes)
        if (known.photograph == drawn.photograph) {
            known = drawn;
            return;
        }
    drawnSizes.push_back(drawn);
}

// The prepared copy when it was made from this photograph for this size,
// marked used (each is drawn whole once; its buffer stays for the next); a
// null image otherwise.
QImage TakePrepared(const QImage& photograph, QSize pixels, qreal ratio)
{
    std::lock_guard guard(preparedLock);
    if (prepared.key != photograph.cacheKey() || prepared.image.size() != pixels ||
        prepared.image.devicePixelRatio() != ratio)
        return QImage();
    // The buffer stays for the next photograph; this paint shares it meanwhile.
    prepared.key = 0;
    return prepared.image;
}

} // namespace

void DrawScaledPhotograph(QPainter& p, const QRect& target, const QImage& photograph, const QRegion& exposed)
{
    if (photograph.isNull() || target.isEmpty())
        return;
    const qreal ratio = p.device()->devicePixelRatioF();
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    NoteDrawnSize({photograph.size(), pixels, ratio});
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // (QRegion::contains(QRect) tells only whether they overlap.)
    const bool whole = (QRegion(target) - exposed).isEmpty();
    if (whole)
        scaled = Copy();
    if (QImage ready = TakePrepared(photograph, pixels, ratio); !ready.isNull()) {
        DrawImageAcrossThreads(p, target.topLeft(), ready);
        if (!whole)
            scaled = {photograph.cacheKey(), ready};
    } else if (whole) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        DrawImageAcrossThreads(p, target, photograph);
    } else {
        // The scaling of a part starts its rows elsewhere and rounds a few
        // pixels differently from the whole: scale the whole, draw the part.
        DrawImageAcrossThreads(p, target.topLeft(), ScaledWhole(photograph, pixels, ratio));
    }
    p.restore();
}

void PrepareScaledPhotograph(const QImage& photograph, const std::atomic<bool>& giveUp)
{
    DrawnSize drawn;
    QImage buffer;
    {
        std::lock_guard guard(preparedLock);
        const auto known = std::find_if(drawnSizes.begin(), drawnSizes.end(),
                                        [&](const DrawnSize& d) { return d.photograph == photograph.size(); });
        if (known == drawnSizes.end() ||
            qint64(known->pixels.width()) * known->pixels.height() < PixelsWorthScalingAhead)
            return;
        drawn = *known;
        // The copy of a photograph never shown is scaled over: a screen-sized
        // copy at most, and its pages already faulted in.
        buffer = std::exchange(prepared, Copy()).image;
    }
    // On this low-priority thread alone: helpers would take the processors
    // from the program.
    const bool whole = ScaleInto(buffer, photograph, drawn.pixels, drawn.ratio, &giveUp);
    std::lock_guard guard(preparedLock);
    // A copy given up is kept for its memory only.
    prepared = {whole ? photograph.cacheKey() : 0, std::move(buffer)};
}

void ReleaseScaledPhotograph()
{
    scaled = Copy();
    std::lock_guard guard(preparedLock);
    prepared = Copy();
}
