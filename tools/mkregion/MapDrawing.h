#pragma once
// What every map of a region draws alike: place dots the map window can
// flash, names with a light halo, and the control screen's mini map.
#include <QImage>
#include <QPainter>

// The colour of the place dots, which the map window flashes.
inline constexpr QRgb DotColour = 0xFFFFFF80;

// The radius of a place's dot with its dark ring.
inline constexpr double PlaceDotRadius = 4.8;

// A dot in DotColour inside a dark ring; the ring's soft edge never comes
// near DotColour, so the map's flashing recolours exactly the dot.
void PaintPlaceDot(QPainter& painter, int x, int y);

// A name with a light halo of the given width round it.
void PaintLabel(QPainter& painter, const QString& text, QPointF at, const QColor& colour, const QFont& font,
                double halo = 3);

// 384 x 600: map point (8X, 8Y + 40) at pixel (X, Y).
QImage ShrinkToMiniMap(const QImage& map);
