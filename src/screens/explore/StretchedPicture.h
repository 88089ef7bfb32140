#pragma once
// A photograph stretched over the control's rectangle; a click on it is
// reported like a button's.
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
    QImage picture_;
};
