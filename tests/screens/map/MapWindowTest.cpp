#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/Tables.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/map/MapWindow.h"
#include "support/ProgramFixture.h"
#include "support/TestRegion.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

namespace {

// Writes tile (c, r) as the data set has it: a 24-bit BMP with scrambled rows.
void WriteTile(const TempDir& data, int c, int r, QImage tile)
{
    tile = tile.convertToFormat(QImage::Format_BGR888);
    DescrambleBitmap(BitmapRows{tile.bits(), tile.width(), tile.height(), 24, tile.bytesPerLine(),
                                static_cast<size_t>(tile.bytesPerLine())},
                     TileKeyText(c, r));
    const std::string name = TileName(c, r).replace(3, 1, "/");
    ASSERT_TRUE(tile.save(QString::fromStdString((data.Path() / name).string()), "BMP"));
}

TEST(FillDot, RecoloursExactlyTheDotAndBackAgain)
{
    // A dot in DotColour with a soft edge inside a dark ring, on green.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 70));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(48, 30, 20));
    p.drawEllipse(QPointF(20.5, 20.5), 4.8, 4.8);
    p.setBrush(DotColour);
    p.drawEllipse(QPointF(20.5, 20.5), 3.1, 3.1);
    p.end();
    const QImage before = image;
    FillDot(image, 20, 20, DotColour, LitColour);
    int lit = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool wasDot = ColourNear(before.pixelColor(x, y), DotColour);
            EXPECT_EQ(image.pixelColor(x, y) == LitColour, wasDot) << x << "," << y;
            lit += wasDot ? 1 : 0;
            if (!wasDot) {
                EXPECT_EQ(image.pixelColor(x, y), before.pixelColor(x, y));
            }
        }
    EXPECT_GT(lit, 12);
    FillDot(image, 20, 20, LitColour, DotColour);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (ColourNear(before.pixelColor(x, y), DotColour)) {
                EXPECT_EQ(image.pixelColor(x, y), DotColour);
            }
}

TEST(FillDot, ColourNearAllowsFifteenInEachComponent)
{
    EXPECT_TRUE(ColourNear(QColor(255, 255, 128), QColor(240, 255, 143)));
    EXPECT_FALSE(ColourNear(QColor(255, 255, 128), QColor(239, 255, 128)));
}

class MapWindowTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        bar = QScrollBar(Qt::Horizontal).sizeHint().height();
        cw = 768 - bar;
        ch = 512 - bar;
        m = ch / 8;
        // Place 0 in the middle of a 3000 x 3000 map; centring on it puts the
        // window's corner at (h, v), to multiples of 16.
        h = ((1500 - cw / 2) + 8) & ~15;
        v = ((1500 - ch / 2) + 8) & ~15;
        std::vector<PlacePoint> points = {
            {1500, 1500},                     // 0 centre
            {h + m - 10, v + ch / 2 + 7},     // 1: 10 left of the margin
            {h + m - cw / 4 - 2, v + ch / 2 + 9}, // 2: more than a quarter window left
            {h + m - 10, v + m - 10},         // 3: left and above
            {h + cw - m + 5, v + ch / 2 + 11}, // 4: just right of the margin
            {2990, 2990},                     // 5: the map's far corner
        };
        for (int i = 0; points.size() < 20; ++i)
            points.push_back({100 + 10 * i, 100 + 3 * i});
        data.Write(TableFileName, SerializeTableFile(BuildTableSet(PointRegion(points, 3000, 3000))));
        // Place 0's dot on its tile (2, 5), on green.
        QImage tile(512, 256, QImage::Format_RGB32);
        tile.fill(QColor(90, 140, 70));
        QPainter p(&tile);
        p.setPen(Qt::NoPen);
        p.setBrush(DotColour);
        p.drawEllipse(QPoint(1500 - 1024, 1500 - 1280), 3, 3);
        p.end();
        WriteTile(data, 2, 5, tile);
        StartProgram();
        ASSERT_FALSE(QuitRequested);
        BeforeMapSetUp();
        MapWin->MapSetUp();
        ASSERT_FALSE(QuitRequested);
        ASSERT_EQ(MapWin->ClientSize(), QSize(cw, ch));
    }
    virtual void BeforeMapSetUp() {}
    int Place(int n) { return FindPlaceByName("Place" + std::string(n < 10 ? "0" : "") + std::to_string(n)); }

    int bar = 0, cw = 0, ch = 0, m = 0, h = 0, v = 0;
};

TEST_F(MapWindowTest, WindowCoversThePictureArea)
{
    EXPECT_EQ(MapWin->geometry(), QRect(0, 0, 768, 512));
}

TEST_F(MapWindowTest, DecidesBetweenStayingAQuarterScrollAndCentring)
{
    MapWin->MoveMapTo(Place(0));
    EXPECT_EQ(MapWin->HorizontalPosition(), h);
    EXPECT_EQ(MapWin->VerticalPosition(), v);
    EXPECT_EQ(MapWin->ScrollDecision(Place(0), m), 0);
    EXPECT_EQ(MapWin->ScrollDecision(Place(1), m), 3);
    EXPECT_EQ(MapWin->ScrollDecision(Place(2), m), 5);
    EXPECT_EQ(MapWin->ScrollDecision(Place(3), m), 5);
    EXPECT_EQ(MapWin->ScrollDecision(Place(4), m), 4);
}

TEST_F(MapWindowTest, QuarterScrollMovesByAQuarterRoundedTo16)
{
    MapWin->MoveMapTo(Place(0));
    MapWin->MoveMapTo(Place(1));
    EXPECT_EQ(MapWin->HorizontalPosition(), ((h - cw / 4) + 8) & ~15);
    EXPECT_EQ(MapWin->HorizontalPosition() % 16, 0);
    EXPECT_EQ(MapWin->VerticalPosition(), v);
}

TEST_F(MapWindowTest, PositionsAreClampedAtTheMapsEdge)
{
    MapWin->MoveMapTo(Place(5));
    EXPECT_EQ(MapWin->HorizontalPosition(), 3000 - cw);
    EXPECT_EQ(MapWin->VerticalPosition(), 3000 - ch);
}

// The map's image is as big as the window: it is held only while the map is
// shown, and drawn afresh, where the map stands now, when it comes up.
TEST_F(MapWindowTest, TheMapsImageIsHeldOnlyWhileShown)
{
    EXPECT_TRUE(MapWin->Canvas().isNull());
    MapWin->MoveMapTo(Place(0));
    EXPECT_TRUE(MapWin->Canvas().isNull());
    MapWin->ShowMap();
    ASSERT_EQ(MapWin->Canvas().size(), QSize(cw, ch));
    EXPECT_EQ(MapWin->Canvas().pixelColor(1500 - h, 1500 - v), DotColour);
    MapWin->HideMap();
    // Let go just after.
    QCoreApplication::processEvents();
    EXPECT_TRUE(MapWin->Canvas().isNull());
    // Shown again before that, the map keeps its image.
    MapWin->ShowMap();
    MapWin->HideMap();
    MapWin->ShowMap();
    QCoreApplication::processEvents();
    ASSERT_EQ(MapWin->Canvas().size(), QSize(cw, ch));
    EXPECT_EQ(MapWin->Canvas().pixelColor(1500 - h, 1500 - v), DotColour);
}

// A copy or print of the map taken while it is hidden shows the map, not a
// blank, and the same pixels as the map once shown.
TEST_F(MapWindowTest, TheHiddenMapIsCapturedAsItWouldBeShown)
{
    MapWin->MoveMapTo(Place(0));
    const QImage hidden = MapWin->CaptureClient().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(hidden.size(), QSize(cw, ch));
    EXPECT_EQ(hidden.pixelColor(1500 - h, 1500 - v), DotColour);
    MapWin->ShowMap();
    EXPECT_EQ(hidden, MapWin->Canvas());
}

TEST_F(MapWindowTest, StoppingTheFlashAfterTheFirstTickLeavesTheDotInDotColour)
{
    MapWin->ShowMap();
    MapWin->MoveMapTo(Place(0));
    EXPECT_EQ(MapWin->FlashPlace(), Place(0));
    const QPoint dot(1500 - h, 1500 - v);
    // The tile was descrambled: its dot is there.
    EXPECT_EQ(MapWin->Canvas().pixelColor(dot), DotColour);
    MapWin->FlashTimerTimer();
    EXPECT_TRUE(MapWin->FlashLit());
    EXPECT_EQ(MapWin->Canvas().pixelColor(dot), LitColour);
    EXPECT_EQ(MapWin->Canvas().pixelColor(dot + QPoint(6, 0)), QColor(90, 140, 70));
    MapWin->StopFlash();
    EXPECT_FALSE(MapWin->FlashLit());
    EXPECT_EQ(MapWin->Canvas().pixelColor(dot), DotColour);
}

TEST_F(MapWindowTest, PlacesOutsideTheFoundSetAreMasked)
{
    MapWin->ShowMap();
    MapWin->MoveMapTo(Place(0));
    ExploreWithinSet = true;
    MapWin->RedrawMap();
    // The set is empty: place 0's dot is covered.
    EXPECT_EQ(MapWin->Canvas().pixelColor(1500 - h, 1500 - v), MaskColour);
    ExploreWithinSet = false;
    MapWin->RedrawMap();
    EXPECT_EQ(MapWin->Canvas().pixelColor(1500 - h, 1500 - v), DotColour);
}

// The start window has the tiles read ahead while it waits; the set-up
// takes them from there.
class MapTilesReadAheadTest : public MapWindowTest {
protected:
    void BeforeMapSetUp() override { MapWin->PreloadTiles(); }
};

TEST_F(MapTilesReadAheadTest, DrawTheSameMap)
{
    MapWin->MoveMapTo(Place(0));
    MapWin->ShowMap();
    const QPoint dot(1500 - h, 1500 - v);
    EXPECT_EQ(MapWin->Canvas().pixelColor(dot), DotColour);
    EXPECT_EQ(MapWin->Canvas().pixelColor(dot + QPoint(6, 0)), QColor(90, 140, 70));
}

class MapLowMemoryTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        MachineFacts facts = GoodMachine();
        facts.totalMemoryBytes = 50'000'000;
        SetMachineFactsOverride(facts);
        data.Write(TableFileName, SerializeTableFile(BuildTableSet(PointRegion(
                                      {{100, 100}, {50, 200},  {60, 300},  {70, 400},  {80, 500},  {90, 600},
                                       {95, 700},  {85, 800},    {75, 900},  {65, 1000}, {55, 1100}, {45, 1200}, {35, 1300},
                                       {25, 1400}, {15, 1500},   {30, 1600}, {40, 1700}, {50, 1800}, {60, 1900}, {2990, 2990}},
                                      3000, 3000))));
        StartProgram();
        MapWin->MapSetUp();
        ASSERT_FALSE(QuitRequested);
    }
};

// The set-up loads columns 0..1 and rows 0..2 (768 / 512, 512 / 256); its
// first drawing keeps only those in view, above the horizontal scroll bar.
TEST_F(MapLowMemoryTest, HoldsOnlyTheTilesInView)
{
    const int bar = QScrollBar(Qt::Horizontal).sizeHint().height();
    const int cw = 768 - bar, ch = 512 - bar;
    EXPECT_EQ(MapWin->LoadedTiles(), QRect(QPoint(0, 0), QPoint(1, (ch - 1) / 256)));
    EXPECT_TRUE(MapWin->TileLoaded(1, 1));
    EXPECT_FALSE(MapWin->TileLoaded(2, 0));
    EXPECT_FALSE(MapWin->TileLoaded(0, 3));
    MapWin->MoveMapTo(FindPlaceByName("Place19"));
    // Place 19 lies at (2990, 2990): the map's bottom-right corner comes into view.
    const QRect visible(QPoint((3000 - cw) / 512, (3000 - ch) / 256), QPoint(5, 11));
    EXPECT_EQ(MapWin->LoadedTiles(), visible);
    EXPECT_FALSE(MapWin->TileLoaded(0, 0));
    EXPECT_TRUE(MapWin->TileLoaded(5, 11));
    EXPECT_FALSE(MapWin->TileLoaded(5, 12));
}

// Damaged tiles give one warning for the start, naming how many and the
// first in the order they are read (column by column); the map still draws
// the tiles that load.
struct DamagedTiles {
    const char* name;
    std::vector<std::pair<int, int>> unreadable; // written as a few stray bytes
    std::vector<std::pair<int, int>> misfit;     // a readable 8 x 8 picture
    std::string expectedText;                    // before the first file's path
    std::pair<int, int> first;
};

class MapDamagedTilesTest : public ProgramFixture, public ::testing::WithParamInterface<DamagedTiles> {};

TEST_P(MapDamagedTilesTest, WarnOnceAndDrawWhatLoads)
{
    const DamagedTiles& c = GetParam();
    QImage red(512, 256, QImage::Format_RGB32);
    red.fill(QColor(200, 40, 40));
    WriteTile(data, 0, 0, red);
    for (auto [column, row] : c.unreadable)
        data.Write(TileName(column, row).replace(3, 1, "/"), column == 5 ? std::string() : std::string("BM\x10"));
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    for (auto [column, row] : c.misfit)
        WriteTile(data, column, row, small);
    StartProgram();
    MapWin->MapSetUp();
    ASSERT_FALSE(QuitRequested);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Wisterlea (Vozo Zivirezi) 1.2 Warning");
    EXPECT_EQ(messages[0].text,
              c.expectedText + DataFilePath(TileName(c.first.first, c.first.second)).string());
    MapWin->ShowMap();
    EXPECT_EQ(MapWin->Canvas().pixelColor(10, 10), QColor(200, 40, 40));
    // The map's own sea-green where tile (0, 1) was left unread.
    EXPECT_EQ(MapWin->Canvas().pixelColor(10, 256 + 10), QColor(175, 216, 206));
}

std::vector<std::pair<int, int>> EveryTileBut00()
{
    std::vector<std::pair<int, int>> tiles;
    for (int column = 0; column < MapTileColumns; ++column)
        for (int row = 0; row < MapTileRows; ++row)
            if (column || row)
                tiles.push_back({column, row});
    return tiles;
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, MapDamagedTilesTest,
    ::testing::Values(
        DamagedTiles{"One", {{0, 1}}, {}, "A map tile cannot be read, so the map shows without it - is Wisterlea "
                                          "(Vozo Zivirezi) 1.2 correctly installed? The tile is: ", {0, 1}},
        DamagedTiles{"UnreadableAndMisfit", {{3, 2}, {0, 1}}, {{1, 7}}, "3 map tiles cannot be read, so the map shows "
                     "without them - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed? The first is: ", {0, 1}},
        DamagedTiles{"AllButOne", EveryTileBut00(), {}, "113 map tiles cannot be read, so the map shows without "
                     "them - is Wisterlea (Vozo Zivirezi) 1.2 correctly installed? The first is: ", {0, 1}}),
    [](const ::testing::TestParamInfo<DamagedTiles>& info) { return std::string(info.param.name); });

} // namespace
