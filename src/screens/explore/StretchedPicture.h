#pragma once
// A photograph drawn over the control's rectangle; a click on it is
// reported like a button's. Where the rectangle's shape is far from the
// photograph's (a wide screen), the photograph keeps its shape, centred on
// the window's background.
#include "screens/control/DrawnPicture.h"

#include <QImage>

class StretchedPicture : public DrawnPicture {
    Q_OBJECT
public:
    StretchedPicture(QWidget* parent, const char* name);
    // The picture is shared, not copied: a later decode into the cache slot
    // detaches the slot, never this picture.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

private:
    // The picture as drawn at the given size, made on the first paint after
    // a change and kept for the repaints.
    const QImage& Shown(QSize size);

    QImage picture_;
    QImage converted_; // the picture in 32 bits
    QImage shown_;
    bool shownCurrent_ = false;
};
