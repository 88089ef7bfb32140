#pragma once
// A photograph drawn over the control's rectangle; a click on it is
// reported like a button's. Where the rectangle's shape is far from the
// photograph's (a wide screen), the photograph keeps its shape, centred on
// the window's background.
#include "screens/control/DrawnPicture.h"

#include <QImage>
#include <QRegion>

class StretchedPicture : public DrawnPicture {
    Q_OBJECT
public:
    StretchedPicture(QWidget* parent, const char* name);
    // The picture is shared, not copied: a later decode into the cache slot
    // detaches the slot, never this picture.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Paint(QPainter& p, const QRectF& r);

    QImage picture_;
    QRegion exposed_; // of the paint under way
};
