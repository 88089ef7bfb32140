#pragma once
// A photograph drawn smoothly scaled over a rectangle. The photograph is
// turned into 32 bits once and that copy is shared by every window that
// shows it; the scaling goes straight into the window's backing store, so
// no copy of the photograph at the screen's size is kept anywhere.
class QImage;
class QPainter;
class QRect;
class QRegion;

// `exposed` is the part of the painter's widget being painted: the pixels
// are those of the whole photograph scaled over `target` whichever part it is.
void DrawScaledPhotograph(QPainter& p, const QRect& target, const QImage& photograph, const QRegion& exposed);

// Lets the shared 32-bit copy go (the screens that show photographs are released).
void ReleaseScaledPhotograph();
