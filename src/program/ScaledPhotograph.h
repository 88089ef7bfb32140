#pragma once
// A photograph drawn smoothly scaled over a rectangle. On a large screen the
// photograph decoded ahead is scaled ahead too, on its decoding thread, and
// the paint copies that; otherwise the paint scales it straight into the
// window's backing store. No window keeps a copy at the screen's size.
// Photographs are those of the picture cache, 32 bits a pixel: from other
// formats the raster engine scales through a slow generic path.
#include <atomic>

class QImage;
class QPainter;
class QRect;
class QRegion;

// `exposed` is the part of the painter's widget being painted: the pixels
// are those of the whole photograph scaled over `target` whichever part it is.
void DrawScaledPhotograph(QPainter& p, const QRect& target, const QImage& photograph, const QRegion& exposed);

// On the decoding thread, as a photograph has been decoded: scales it as the
// last photograph of its size was drawn, when that is large, so that drawing
// it there is a copy. Gives up as soon as `giveUp` turns true.
void PrepareScaledPhotograph(const QImage& photograph, const std::atomic<bool>& giveUp);

// Lets the shared copies go (the screens that show photographs are released).
void ReleaseScaledPhotograph();
