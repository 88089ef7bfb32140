#include "program/DrawAcrossThreads.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Fewer rows than the raster engine shares out among its own threads (96),
// so that each band is drawn whole by the thread that takes it.
constexpr int RowsPerBand = 64;
// Below this many pixels a draw takes well under a millisecond, less than
// starting a thread is worth.
constexpr qint64 PixelsWorthSharing = 500000;
// Memory, not arithmetic, bounds a copy beyond this many threads.
constexpr unsigned MostHelpers = 3;

struct BandedDraw {
    // The target image's pixels and how the painter draws into them.
    uchar* bits = nullptr;
    QSize size;
    qsizetype bytesPerLine = 0;
    QImage::Format format = QImage::Format_Invalid;
    QPainter::RenderHints hints;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QTransform transform;
    // In the target image's pixels: where the draw may write, and the rows
    // of that the draw covers.
    QRegion clip;
    QRect rows;
    QRect target;
    std::atomic<int> nextBand{0};
    const std::atomic<bool>* stop = nullptr;
};

// The image the painter writes into, when it writes straight into one.
QImage* PaintedImage(const QPainter& p)
{
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(engine->paintDevice());
}

bool ShiftedByWholePixels(const QTransform& transform)
{
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::round(transform.dx()) &&
           transform.dy() == std::round(transform.dy());
}

// Fills `draw` with how `p` would draw `image` over `target`; false when
// the painter does not draw straight into an image's pixels with at most a
// whole-pixel shift and no clip of its own.
bool DescribeDraw(const QPainter& p, const QRect& target, const QImage& image, BandedDraw& draw)
{
    QImage* painted = PaintedImage(p);
    draw.transform = p.deviceTransform();
    if (!painted || p.hasClipping() || p.opacity() < 1 || !ShiftedByWholePixels(draw.transform) || image.isNull())
        return false;
    // constBits: the painter already writes into these pixels, shared or not;
    // bits() would copy them away from it if they were shared.
    draw.bits = const_cast<uchar*>(painted->constBits());
    draw.size = painted->size();
    draw.bytesPerLine = painted->bytesPerLine();
    draw.format = painted->format();
    draw.hints = p.renderHints();
    draw.mode = p.compositionMode();
    const QRegion systemClip = p.paintEngine()->systemClip();
    draw.clip = systemClip.isEmpty() ? QRegion(painted->rect()) : systemClip;
    draw.rows = draw.transform.mapRect(target) & draw.clip.boundingRect();
    draw.target = target;
    return true;
}

// Draws bands until none is left; false when stopped first.
bool DrawBands(BandedDraw& draw, const QImage image)
{
    // A painter of its own over the same pixels: a paint device takes one
    // painter at a time.
    QImage pixels(draw.bits, draw.size.width(), draw.size.height(), draw.bytesPerLine, draw.format);
    QPainter painter(&pixels);
    painter.setRenderHints(draw.hints);
    painter.setCompositionMode(draw.mode);
    painter.setTransform(draw.transform);
    const QTransform toTarget = draw.transform.inverted();
    for (;;) {
        if (draw.stop && *draw.stop)
            return false;
        const int top = draw.rows.top() + draw.nextBand.fetch_add(1) * RowsPerBand;
        if (top > draw.rows.bottom())
            return true;
        // Every band is the whole image drawn under the whole's transform,
        // clipped to its rows, so the pixels are those of one draw.
        painter.setClipRegion(toTarget.map(draw.clip & QRect(draw.rows.left(), top, draw.rows.width(), RowsPerBand)));
        painter.drawImage(draw.target, image);
    }
}

unsigned HelpersWorthStarting(const QRect& rows)
{
    if (qint64(rows.width()) * rows.height() < PixelsWorthSharing)
        return 0;
    static const unsigned processors = std::max(1U, std::thread::hardware_concurrency());
    const unsigned bands = static_cast<unsigned>((rows.height() + RowsPerBand - 1) / RowsPerBand);
    return std::min({processors - 1, MostHelpers, bands - 1});
}

} // namespace

void DrawImageAcrossThreads(QPainter& p, const QRect& target, const QImage& image)
{
    BandedDraw draw;
    if (!DescribeDraw(p, target, image, draw)) {
        p.drawImage(target, image);
        return;
    }
    const unsigned helpers = draw.rows.isEmpty() ? 0 : HelpersWorthStarting(draw.rows);
    if (helpers == 0) {
        p.drawImage(target, image);
        return;
    }
    std::vector<std::jthread> started;
    try {
        for (unsigned helper = 0; helper < helpers; ++helper)
            started.emplace_back(DrawBands, std::ref(draw), image);
    } catch (const std::system_error&) {
        // With fewer threads, or none, this thread draws more of the bands.
    }
    DrawBands(draw, image);
}

void DrawImageAcrossThreads(QPainter& p, const QPoint& at, const QImage& image)
{
    // An image of its own pixel ratio is drawn at its own size in the painter's units.
    if (image.devicePixelRatio() != 1)
        p.drawImage(at, image);
    else
        DrawImageAcrossThreads(p, QRect(at, image.size()), image);
}

bool DrawImageInBands(QPainter& p, const QRect& target, const QImage& image, const std::atomic<bool>& stop)
{
    BandedDraw draw;
    draw.stop = &stop;
    if (!DescribeDraw(p, target, image, draw)) {
        if (stop)
            return false;
        p.drawImage(target, image);
        return true;
    }
    return DrawBands(draw, image);
}
