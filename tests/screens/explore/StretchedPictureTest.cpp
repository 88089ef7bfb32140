#include "screens/explore/StretchedPicture.h"

#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(StretchedPictureTest, WideAreaShowsTheWindowBesideThePhotograph)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(1843, 921);
    StretchedPicture picture(&window, "LanPicture");
    picture.setGeometry(0, 0, 1843, 921);
    QImage photograph(768, 512, QImage::Format_BGR888);
    photograph.fill(Qt::red);
    picture.SetPicture(photograph);

    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 460), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(1743, 460), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(240, 460), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(921, 5), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(1600, 460), QColor(Qt::red));
}

} // namespace
