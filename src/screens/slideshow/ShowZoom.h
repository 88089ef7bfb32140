#pragma once
// The zoom from a place's dot on the map to the rectangle of its first
// picture: 14 frames of a growing rectangle whose centre moves from the dot
// to the picture's centre, drawn on the map's canvas by inverting, with four
// rays joining the corners of each frame to the next.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <array>

inline constexpr int ZoomFrameCount = 14;

struct ZoomFrame {
    int width;
    int height;
    int centreX;
    int centreY;
    QRect Rect() const { return {centreX - width / 2, centreY - height / 2, width, height}; }
};

using ZoomFrames = std::array<ZoomFrame, ZoomFrameCount>;

// The target picture control stands at the top of the window (its top is 0).
ZoomFrames ComputeZoomFrames(const QRect& target, QPoint start);

// Draws frame k over frame k - 1 (k from 1).
void DrawZoomFrame(QImage& canvas, const ZoomFrames& frames, int k);

// A dotted rectangle drawn by inverting every other pixel of its edge, so
// that drawing it again removes it.
void InvertFocusRect(QImage& canvas, const QRect& rect);
// A line inverted pixel by pixel, its last point left out.
void InvertLine(QImage& canvas, QPoint from, QPoint to);
