#pragma once
// A photograph drawn smoothly scaled over a rectangle. The photograph is
// turned into 32 bits once and that copy is shared by every window that
// shows it; the scaling goes straight into the window's backing store, so
// no window keeps a copy of the photograph at the screen's size.
class QImage;
class QPainter;
class QRect;
class QRegion;

// `exposed` is the part of the painter's widget being painted: the pixels
// are those of the whole photograph scaled over `target` whichever part it is.
void DrawScaledPhotograph(QPainter& p, const QRect& target, const QImage& photograph, const QRegion& exposed);

// On the decoding thread, as a photograph has been decoded: scales it as the
// last photograph of its size was drawn, when that is large, so that drawing
// it there is a copy.
void PrepareScaledPhotograph(const QImage& photograph);

// Lets the shared copies go (the screens that show photographs are released).
void ReleaseScaledPhotograph();
