#include "program/DrawAcrossThreads.h"
#include "support/NoisePhotograph.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>

namespace {

constexpr QRgb Untouched = 0xff00ff00;

QImage Blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Untouched);
    return image;
}

void Prepare(QPainter& p)
{
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Large enough to be shared out; drawn a few pixels in from the corner and
// running past the right and bottom edges.
struct DrawCase {
    const char* what;
    QSize image;
    QRect target;
    QPoint shift; // the painter's own translation
};

TEST(DrawAcrossThreadsTest, PixelsAreThoseOfOneDrawOfTheWholeImage)
{
    const DrawCase cases[] = {
        {"scaled up", {768, 512}, {37, 11, 2764, 1843}, {}},
        {"scaled through a shifted painter", {400, 600}, {5, 3, 1000, 1500}, {31, 17}},
        {"copied", {1700, 1100}, {9, 21, 1700, 1100}, {}},
        {"past the edges", {768, 512}, {301, 207, 2000, 1333}, {}},
    };
    unsigned seed = 1;
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = NoisePhotograph(c.image, seed++);
        QImage expected = Blank({2100, 1500});
        {
            QPainter p(&expected);
            Prepare(p);
            p.translate(c.shift);
            p.drawImage(c.target, image);
        }
        QImage shared = Blank({2100, 1500});
        {
            QPainter p(&shared);
            Prepare(p);
            p.translate(c.shift);
            DrawImageAcrossThreads(p, c.target, image);
        }
        EXPECT_TRUE(shared == expected);
        // The same bands on this thread alone, as work done ahead draws them.
        QImage banded = Blank({2100, 1500});
        {
            QPainter p(&banded);
            Prepare(p);
            p.translate(c.shift);
            const std::atomic<bool> never{false};
            EXPECT_TRUE(DrawImageInBands(p, c.target, image, never));
        }
        EXPECT_TRUE(banded == expected);
    }
}

// Work done ahead gives up at the next band once it is told to.
TEST(DrawAcrossThreadsTest, BandsStopWhenToldTo)
{
    const QImage image = NoisePhotograph({768, 512}, 5);
    QImage banded = Blank({1600, 1000});
    QPainter p(&banded);
    Prepare(p);
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(DrawImageInBands(p, QRect(0, 0, 1500, 1000), image, stop));
    p.end();
    EXPECT_TRUE(banded == Blank({1600, 1000}));
}

TEST(DrawAcrossThreadsTest, DrawnAtAPointIsTheImageCopiedThere)
{
    const QImage image = NoisePhotograph({1500, 900}, 11);
    QImage shared = Blank({1600, 1000});
    {
        QPainter p(&shared);
        Prepare(p);
        DrawImageAcrossThreads(p, QPoint(40, 70), image);
    }
    EXPECT_TRUE(shared.copy(40, 70, 1500, 900) == image);
    EXPECT_EQ(shared.pixel(39, 70), Untouched);
    EXPECT_EQ(shared.pixel(40, 69), Untouched);
}

// A window that draws the image over all of itself with the shared draw.
class ImageWindow : public QWidget {
public:
    explicit ImageWindow(QImage image) : image_(std::move(image)) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        Prepare(p);
        DrawImageAcrossThreads(p, rect(), image_);
    }

private:
    QImage image_;
};

// A window repaints only what was exposed: the rest of its backing store
// holds what is on screen and must stay as it is.
TEST(DrawAcrossThreadsTest, AWindowsPaintWritesOnlyWhereItWasExposed)
{
    const QImage image = NoisePhotograph({768, 512}, 21);
    ImageWindow window(image);
    window.resize(1536, 1024);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    auto* store = static_cast<QImage*>(window.backingStore()->paintDevice());
    ASSERT_EQ(store->size(), QSize(1536, 1024));
    const QImage whole = store->copy();
    QImage expected(1536, 1024, QImage::Format_RGB32);
    {
        QPainter p(&expected);
        Prepare(p);
        p.drawImage(expected.rect(), image);
    }
    EXPECT_TRUE(whole.convertToFormat(QImage::Format_RGB32) == expected);

    store->fill(Untouched);
    const QRegion exposed = QRegion(100, 90, 1200, 300) + QRegion(700, 500, 300, 500);
    window.repaint(exposed);
    QImage onlyExposed = Blank(expected.size());
    {
        QPainter p(&onlyExposed);
        p.setClipRegion(exposed);
        p.drawImage(0, 0, expected);
    }
    EXPECT_TRUE(store->convertToFormat(QImage::Format_RGB32) == onlyExposed);
}

} // namespace
