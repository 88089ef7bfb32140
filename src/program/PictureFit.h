#pragma once
// Where a picture is drawn in an area: over the whole area at the screen
// sizes the layout was made for, keeping its shape, centred, on a screen
// much wider than those.
#include <QRectF>
#include <QSizeF>

QRectF PictureRectIn(const QRectF& area, const QSizeF& picture);
