/*
 * Checks the zoom drawn on the map between a place's dot and its picture. First it checks the pure
 * parts: the frame rectangles ComputeZoomFrames works out, the dotted focus rectangle
 * InvertFocusRect draws, and what DrawZoomFrame leaves on a canvas after each frame. Then it runs
 * the zoom through ShowFixture and the ExplodeTimer in the live show window. Drawing works by
 * inverting pixels, so drawing the same shape twice erases it. DrawZoomFrame relies on this to
 * remove the previous frame's rectangle.
 */
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "platform/WindowTimer.h"
#include "program/ProgramWindows.h"
#include "screens/control/SlideshowSheet.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowFixture.h"
#include "screens/slideshow/ShowWindow.h"
#include "screens/slideshow/ShowZoom.h"

#include <gtest/gtest.h>

namespace {

// One frame check: the picture rectangle aimed at, the frame index and the rectangle that frame
// must have.
struct FrameCase {
    const char* name;
    QRect target;
    int frame;
    QRect expected;
};

// Parameterised on FrameCase, with each case named by its name field.
class ZoomFrames800 : public ::testing::TestWithParam<FrameCase> {};

// At 800 x 600 the landscape picture is (0, 0, 768, 512), centre (384, 256);
// the upright one (152, 0, 360, 540), centre (332, 270). From (99, 99):
// frame 1 of the landscape zoom is 768 / 14 = 54 by 512 / 14 = 36 round
// (285 * 54 / 768 + 99, 36 * 157 / 512 + 99) = (119, 110).
INSTANTIATE_TEST_SUITE_P(
    Frames, ZoomFrames800,
    ::testing::Values(FrameCase{"LandscapeFirst", {0, 0, 768, 512}, 0, {99, 99, 0, 0}},
                      FrameCase{"LandscapeOne", {0, 0, 768, 512}, 1, {92, 92, 54, 36}},
                      FrameCase{"LandscapeHalf", {0, 0, 768, 512}, 7, {49, 49, 384, 256}},
                      FrameCase{"LandscapeLast", {0, 0, 768, 512}, 13, {7, 7, 713, 475}},
                      FrameCase{"UprightHalf", {152, 0, 360, 540}, 7, {125, 49, 180, 270}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each frame's size is the target's size times the frame index over 14, in integers. Frame 7 is
// 768 * 7 / 14 = 384 by 256, and frame 13 is 768 * 13 / 14 = 713 by 475. For the upright picture,
// frame 7 is 360 * 7 / 14 = 180 by 270.
TEST_P(ZoomFrames800, FrameRectanglesAreWorkedInIntegers)
{
    const ZoomFrames frames = ComputeZoomFrames(GetParam().target, QPoint(99, 99));
    EXPECT_EQ(frames[static_cast<size_t>(GetParam().frame)].Rect(), GetParam().expected);
}

// Inverting is its own undo, which lets the zoom erase an old rectangle by drawing it again.
TEST(ZoomDrawing, AFocusRectangleDrawnTwiceLeavesNoTrace)
{
    QImage canvas(64, 48, QImage::Format_RGB32);
    canvas.fill(QColor(123, 104, 48));
    const QImage before = canvas.copy();
    InvertFocusRect(canvas, QRect(5, 6, 30, 20));
    EXPECT_NE(canvas, before);
    // Only pixels whose x + y is even are inverted, giving a dotted edge. Pixel (5, 6) has an odd
    // sum and keeps its colour.
    EXPECT_EQ(canvas.pixelColor(6, 6), QColor(255 - 123, 255 - 104, 255 - 48)); // (6 + 6) even: inverted
    EXPECT_EQ(canvas.pixelColor(5, 6), QColor(123, 104, 48));
    InvertFocusRect(canvas, QRect(5, 6, 30, 20));
    EXPECT_EQ(canvas, before);
}

// Draws every frame from 1 onward, as the zoom timer would, on a black canvas with the dot at
// (400, 300).
TEST(ZoomDrawing, EachFrameLeavesFourRaysAndOnlyTheNewestRectangle)
{
    QImage canvas(800, 600, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    const ZoomFrames frames = ComputeZoomFrames(QRect(0, 0, 768, 512), QPoint(400, 300));
    for (int k = 1; k < ZoomFrameCount; ++k)
        DrawZoomFrame(canvas, frames, k);
    // Frame 13's dotted rectangle is there, frame 12's is gone.
    const QRect last = frames[13].Rect(), before = frames[12].Rect();
    int lit = 0;
    for (int x = last.left(); x < last.left() + last.width(); ++x)
        lit += canvas.pixelColor(x, last.top()) == QColor(Qt::white) ? 1 : 0;
    // A dotted edge lights about every other pixel, so roughly half the width must be white.
    EXPECT_GE(lit, last.width() / 2 - 1);
    // Frame 12's rectangle was drawn once and then erased when frame 13 was drawn.
    EXPECT_EQ(canvas.pixelColor(before.center().x() | 1, before.top()), QColor(Qt::black));
    // A ray runs from the dot towards the picture's top-left corner; the dot
    // itself, where all four rays start, is inverted four times.
    EXPECT_EQ(canvas.pixelColor(399, 299), QColor(Qt::white));
    // The start point is inverted four times, an even number, so it ends up black again.
    EXPECT_EQ(canvas.pixelColor(400, 300), QColor(Qt::black));
}

// Uses ShowFixture's program start and timers unchanged.
class ShowZoomTest : public ShowFixture {};

TEST_F(ShowZoomTest, TheZoomRunsFromThePlacesDotToThePictureOnTheMap)
{
    StartShowProgram(ShowRegion());
    Sheet()->ChooseShow(ShowKindCoast);
    OpenShow(11);
    // The picture must be decoded before the zoom starts, since the zoom ends by showing it.
    WaitForDecoder();
    // This copy is taken before the zoom, so the test can show that the first tick already drew on
    // the map.
    const QImage map = MapWin->Canvas().copy();
    Timer("FirstPicTimer")->Fire();
    EXPECT_TRUE(Timer("ExplodeTimer")->Enabled());
    // A 1 ms interval runs the frames as fast as the event loop allows.
    EXPECT_EQ(Timer("ExplodeTimer")->Interval(), 1);
    // The first tick draws frame 1, so frame 2 is the next one due.
    EXPECT_EQ(ATShowWin->NextFrame(), 2);
    // Frame 0 starts one pixel up and left of the place's dot, in canvas coordinates after the
    // map's scroll offsets are subtracted.
    const QPoint start(PlaceAt(11).X - MapWin->HorizontalPosition() - 1, PlaceAt(11).Y - MapWin->VerticalPosition() - 1);
    EXPECT_EQ(ATShowWin->Zoom()[0].Rect().topLeft(), start);
    EXPECT_NE(MapWin->Canvas(), map);
    int frames = 0;
    // Fires the timer until it switches itself off, counting the ticks.
    while (Timer("ExplodeTimer")->Enabled()) {
        Timer("ExplodeTimer")->Fire();
        ++frames;
    }
    // Frames 2 to 13, then the call that shows the picture.
    EXPECT_EQ(frames, 13);
    EXPECT_FALSE(MapWin->isVisible());
    EXPECT_EQ(ATShowWin->ViewShown(), PlaceAt(11).FirstView);
}

} // namespace
