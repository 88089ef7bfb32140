/*
 * Computes the zoom's frames as even steps from the dot to the target rectangle, and draws them by
 * inverting pixels of a QImage, so that drawing a rectangle again erases it. DrawZoomFrame is
 * called with k rising from 1: it erases frame k - 1's outline and inverts the rays and outline of
 * frame k.
 */
#include "screens/slideshow/ShowZoom.h"

#include <cstdlib>

ZoomFrames ComputeZoomFrames(const QRect& target, QPoint start)
{
    // Sizes are at least 1, so the divisions below never divide by zero. Frame i is i/14 of the
    // target, so frame 0 is empty at the start point and frame 13 stops short of full size; e.g.
    // width 280, target left 0, start x 0: frame 7 is 140 wide, centre x 70.
    const int d = std::max(1, target.width()), e = std::max(1, target.height());
    const int targetX = target.left() + d / 2, targetY = e / 2;
    const int px = start.x(), py = start.y();
    ZoomFrames frames{};
    for (int i = 0; i < ZoomFrameCount; ++i) {
        ZoomFrame& f = frames[static_cast<size_t>(i)];
        f.width = d * i / ZoomFrameCount;
        f.height = e * i / ZoomFrameCount;
        f.centreX = (targetX - px) * f.width / d + px;
        f.centreY = f.height * (targetY - py) / e + py;
    }
    return frames;
}

namespace {

void InvertPixel(QImage& canvas, int x, int y)
{
    if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height())
        return;
    // XOR with 0x00FFFFFF flips the colour bits and keeps alpha, so a second call restores the
    // pixel.
    canvas.setPixel(x, y, canvas.pixel(x, y) ^ 0x00FFFFFFu);
}

} // namespace

void InvertFocusRect(QImage& canvas, const QRect& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int left = rect.left(), top = rect.top();
    const int right = left + rect.width() - 1, bottom = top + rect.height() - 1;
    // Every other pixel, counted along the screen so that edges meet evenly.
    for (int x = left; x <= right; ++x) {
        if ((x + top) % 2 == 0)
            InvertPixel(canvas, x, top);
        // A one-pixel-high rectangle would otherwise invert its single row twice and cancel out;
        // the side loop skips the top and bottom rows so corners are inverted once.
        if (bottom != top && (x + bottom) % 2 == 0)
            InvertPixel(canvas, x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        if ((left + y) % 2 == 0)
            InvertPixel(canvas, left, y);
        if (right != left && (right + y) % 2 == 0)
            InvertPixel(canvas, right, y);
    }
}

void InvertLine(QImage& canvas, QPoint from, QPoint to)
{
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int error = dx + dy;
    // Stops on reaching the end point without inverting it, so from == to inverts nothing.
    while (x != to.x() || y != to.y()) {
        InvertPixel(canvas, x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void DrawZoomFrame(QImage& canvas, const ZoomFrames& frames, int k)
{
    if (k < 1 || k >= ZoomFrameCount)
        return;
    const QRect before = frames[static_cast<size_t>(k - 1)].Rect();
    const QRect now = frames[static_cast<size_t>(k)].Rect();
    // Frame 0 has zero size and was never drawn, so there is nothing to erase.
    if (k - 1 > 0)
        InvertFocusRect(canvas, before);
    auto corners = [](const QRect& r) {
        // These corners lie one past the right and bottom edges, unlike the outline's inclusive
        // ones.
        const int right = r.left() + r.width(), bottom = r.top() + r.height();
        return std::array<QPoint, 4>{QPoint(r.left(), r.top()), QPoint(right, r.top()), QPoint(right, bottom),
                                     QPoint(r.left(), bottom)};
    };
    const auto a = corners(before), b = corners(now);
    for (size_t i = 0; i < a.size(); ++i)
        InvertLine(canvas, a[i], b[i]);
    InvertFocusRect(canvas, now);
}
