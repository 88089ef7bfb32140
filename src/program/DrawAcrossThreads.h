#pragma once
// Large image draws shared out among the processors. The raster engine
// shares a large draw among threads of its own while the interface thread
// waits; on a machine of few processors the scheduler at times stacks
// those threads on one processor, and a 4K photograph then takes twice as
// long. Here the calling thread draws bands of rows itself, and helpers
// started for the draw take bands as they come free.
#include <atomic>

class QImage;
class QPainter;
class QPoint;
class QRect;

// The pixels `p.drawImage(target, image)` gives, with the painter's hints
// and composition mode. Shares out the rows when the painter draws straight
// into an image's pixels with no transform beyond a shift by whole pixels
// and no clip of its own (a window's own paint, say); otherwise draws as
// `p.drawImage` does.
void DrawImageAcrossThreads(QPainter& p, const QRect& target, const QImage& image);

// The pixels `p.drawImage(at, image)` gives, shared out likewise.
void DrawImageAcrossThreads(QPainter& p, const QPoint& at, const QImage& image);

// The same pixels drawn on this thread alone, a band at a time, for work
// done ahead at low priority: false when `stop` turned true before the last
// band.
bool DrawImageInBands(QPainter& p, const QRect& target, const QImage& image, const std::atomic<bool>& stop);
