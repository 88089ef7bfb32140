#include "screens/explore/StretchedPicture.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

#include <random>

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

// A photograph of noise, 24 bits a pixel as the picture cache holds them:
// every pixel differs from its neighbours, so any change in the scaling shows.
QImage NoisePhotograph(QSize size, unsigned seed)
{
    QImage photograph(size, QImage::Format_BGR888);
    std::mt19937 random(seed);
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = photograph.scanLine(y);
        for (int x = 0; x < size.width() * 3; ++x)
            row[x] = static_cast<uchar>(random());
    }
    return photograph;
}

// The photograph as the screens have always drawn it: turned into 32 bits,
// then scaled over the whole area by the raster engine's smooth transform.
QImage ScaledAsEver(const QImage& photograph, QSize area)
{
    const QImage wide = photograph.convertToFormat(QImage::Format_RGB32);
    QImage scaled(area, QImage::Format_RGB32);
    QPainter scaler(&scaled);
    scaler.setCompositionMode(QPainter::CompositionMode_Source);
    scaler.setRenderHint(QPainter::SmoothPixmapTransform);
    scaler.drawImage(QRect(QPoint(), area), wide);
    return scaled;
}

// The explore screen's two picture areas at 1024 x 768 (the landscape one at
// the window's corner, the upright one further in), the slideshow's at
// 800 x 600, and a photograph shown at its own size.
struct AreaCase {
    QSize photograph;
    QRect area;
};

TEST(StretchedPictureTest, PixelsAreThoseOfTheWholePhotographScaledSmoothly)
{
    const AreaCase cases[] = {
        {{768, 512}, {0, 0, 983, 655}},
        {{400, 600}, {133, 0, 512, 768}},
        {{400, 600}, {152, 0, 360, 540}},
        {{768, 512}, {16, 8, 768, 512}},
    };
    unsigned seed = 1;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width() << "x" << c.area.height());
        QWidget window;
        window.resize(1024, 768);
        StretchedPicture picture(&window, "LanPicture");
        picture.setGeometry(c.area);
        const QImage photograph = NoisePhotograph(c.photograph, seed++);
        picture.SetPicture(photograph);
        // Twice: a repaint of a picture already shown draws the same.
        for (int paint = 0; paint < 2; ++paint) {
            const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(c.area);
            EXPECT_EQ(shown, ScaledAsEver(photograph, c.area.size()));
        }
    }
}

// A repaint of part of the picture (a window moved away from over it) gives
// the pixels the whole paint gave there.
TEST(StretchedPictureTest, PartOfThePictureRepaintedMatchesTheWhole)
{
    QWidget window;
    window.resize(1024, 768);
    StretchedPicture picture(&window, "LanPicture");
    picture.setGeometry(0, 0, 983, 655);
    const QImage photograph = NoisePhotograph({768, 512}, 7);
    picture.SetPicture(photograph);
    const QImage whole = ScaledAsEver(photograph, {983, 655});
    for (const QRect part : {QRect(7, 9, 100, 60), QRect(301, 517, 211, 138), QRect(0, 300, 983, 1)}) {
        QImage target(983, 655, QImage::Format_RGB32);
        target.fill(Qt::black);
        picture.render(&target, part.topLeft(), QRegion(part));
        EXPECT_EQ(target.copy(part), whole.copy(part)) << part.x() << "," << part.y();
    }
}

// A new photograph of the same size replaces the one shown, however quickly
// one follows another.
TEST(StretchedPictureTest, EachNewPhotographIsDrawnNotTheOneBefore)
{
    QWidget window;
    window.resize(1024, 768);
    StretchedPicture picture(&window, "LanPicture");
    picture.setGeometry(0, 0, 983, 655);
    QImage slot = NoisePhotograph({768, 512}, 11);
    for (unsigned seed = 12; seed < 16; ++seed) {
        picture.SetPicture(slot);
        const QImage expected = ScaledAsEver(slot, {983, 655});
        EXPECT_EQ(window.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 983, 655), expected);
        // The next decode goes into the same slot, as the picture cache does.
        const QImage next = NoisePhotograph({768, 512}, seed);
        for (int y = 0; y < 512; ++y)
            std::memcpy(slot.scanLine(y), next.constScanLine(y), 768 * 3);
    }
}

} // namespace
