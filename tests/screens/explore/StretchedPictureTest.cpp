#include "screens/explore/StretchedPicture.h"

#include "program/ScaledPhotograph.h"
#include "support/NoisePhotograph.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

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

// The photograph as the screens have always drawn it: in 32 bits, scaled
// over the whole area by the raster engine's smooth transform.
QImage ScaledAsEver(const QImage& photograph, QSize area)
{
    QImage scaled(area, QImage::Format_RGB32);
    QPainter scaler(&scaled);
    scaler.setCompositionMode(QPainter::CompositionMode_Source);
    scaler.setRenderHint(QPainter::SmoothPixmapTransform);
    scaler.drawImage(QRect(QPoint(), area), photograph);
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
            std::memcpy(slot.scanLine(y), next.constScanLine(y), 768 * 4);
    }
}

// The copy scaled on the decoding thread, as the picture cache hands each
// prefetched photograph on, is what the next paint of that photograph draws
// on a large screen, with the pixels of the whole photograph scaled there; a
// copy made from another photograph of the same size is never drawn, nor
// one given up. At 1024 x 768 nothing is scaled ahead: the paint scales.
TEST(StretchedPictureTest, CopyScaledAheadIsDrawnForItsOwnPhotographOnLargeScreens)
{
    struct Case {
        AreaCase at;
        QSize window;
        bool ahead;
    };
    // The explore screen's two picture areas at 1920 x 1080 and 3840 x 2160
    // (1382 x 921 and 1024 x 1536 pixels: over a million), and at 1024 x 768.
    const Case cases[] = {
        {{{768, 512}, {0, 0, 1382, 921}}, {1920, 1080}, true},
        {{{400, 600}, {1331, 0, 1024, 1536}}, {3840, 2160}, true},
        {{{768, 512}, {0, 0, 983, 655}}, {1024, 768}, false},
    };
    const std::atomic<bool> stillWanted{false}, givenUp{true};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.area.width() << "x" << c.at.area.height());
        QWidget window;
        window.resize(c.window);
        StretchedPicture picture(&window, "LanPicture");
        picture.setGeometry(c.at.area);
        const auto shown = [&] {
            return window.grab(c.at.area).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto slot = [&](unsigned seed) { return NoisePhotograph(c.at.photograph, seed); };
        // A first photograph drawn there tells the size to scale the next to.
        picture.SetPicture(slot(21));
        shown();

        QImage next = slot(22);
        const QImage asDecoded = ScaledAsEver(next, c.at.area.size());
        std::thread([&] { PrepareScaledPhotograph(next, stillWanted); }).join();
        // Changed behind its key, so that the paint shows which it drew from.
        const QImage other = slot(23);
        std::memcpy(const_cast<uchar*>(next.constBits()), other.constBits(), static_cast<size_t>(other.sizeInBytes()));
        picture.SetPicture(next);
        EXPECT_EQ(shown(), c.ahead ? asDecoded : ScaledAsEver(other, c.at.area.size()));

        std::thread([&] { PrepareScaledPhotograph(slot(24), stillWanted); }).join();
        const QImage unrelated = slot(25);
        picture.SetPicture(unrelated);
        EXPECT_EQ(shown(), ScaledAsEver(unrelated, c.at.area.size()));

        // Given up (someone waits for the photograph): the paint scales.
        QImage waitedFor = slot(26);
        std::thread([&] { PrepareScaledPhotograph(waitedFor, givenUp); }).join();
        std::memcpy(const_cast<uchar*>(waitedFor.constBits()), other.constBits(),
                    static_cast<size_t>(other.sizeInBytes()));
        picture.SetPicture(waitedFor);
        EXPECT_EQ(shown(), ScaledAsEver(other, c.at.area.size()));
    }
    ReleaseScaledPhotograph();
}

// The region each paint of the picture covers.
class PaintRegions : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    std::vector<QRegion> regions;
};

// On a wide screen the margins beside the photograph are large: a new
// photograph of the size of the one before repaints only itself, one of
// another shape the whole area.
TEST(StretchedPictureTest, PhotographOfTheSameSizeRepaintsOnlyItsOwnRectangle)
{
    QWidget window;
    window.resize(1843, 921);
    StretchedPicture picture(&window, "LanPicture");
    picture.setGeometry(0, 0, 1843, 921);
    window.show();
    QImage landscape(768, 512, QImage::Format_RGB32);
    landscape.fill(Qt::red);
    picture.SetPicture(landscape);
    QCoreApplication::processEvents();

    PaintRegions paints;
    picture.installEventFilter(&paints);
    QImage again(768, 512, QImage::Format_RGB32);
    again.fill(Qt::green);
    picture.SetPicture(again);
    QCoreApplication::processEvents();
    QImage upright(400, 600, QImage::Format_RGB32);
    upright.fill(Qt::blue);
    picture.SetPicture(upright);
    QCoreApplication::processEvents();

    // 921 high at 768 x 512: 1381.5 wide, centred from 230.75.
    ASSERT_EQ(paints.regions.size(), 2U);
    const QRect photograph = paints.regions[0].boundingRect();
    EXPECT_EQ(paints.regions[0].rectCount(), 1);
    EXPECT_EQ(photograph.left(), 231);
    EXPECT_EQ(photograph.top(), 0);
    EXPECT_EQ(photograph.height(), 921);
    EXPECT_NEAR(photograph.width(), 1381.5, 0.5);
    EXPECT_EQ(paints.regions[1], QRegion(0, 0, 1843, 921));
}

} // namespace
