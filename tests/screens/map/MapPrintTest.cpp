#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/MapTileNames.h"
#include "platform/Printer.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/map/MapWindow.h"
#include "support/PdfPrinter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>

#include <sstream>

namespace {

// The map is scrolled to (700, 300): the client area then shows parts of
// tile columns 1 and 2 and rows 1 to 3, each tile one flat colour of its
// own, so that every pixel of a copy or a print can be worked out here.
constexpr int ScrollX = 700, ScrollY = 300;
constexpr int FirstColumn = 1, LastColumn = 2, FirstRow = 1, LastRow = 3;
const QColor Sea(175, 216, 206); // where no tile reads

QColor TileColour(int column, int row)
{
    return QColor(40 + 30 * column, 30 + 11 * row, (column + row) % 2 ? 60 : 120);
}

// A 24-bit tile filled with its colour, scrambled as the data set stores it.
std::vector<std::uint8_t> FlatTile(int column, int row)
{
    BmpImage tile;
    tile.width = MapTileWidth;
    tile.height = MapTileHeight;
    tile.bitsPerPixel = 24;
    tile.pixels.assign(tile.Stride() * MapTileHeight, 0);
    const QColor colour = TileColour(column, row);
    for (int y = 0; y < MapTileHeight; ++y)
        for (int x = 0; x < MapTileWidth; ++x) {
            std::uint8_t* pixel = &tile.pixels[y * tile.Stride() + x * 3];
            pixel[0] = static_cast<std::uint8_t>(colour.blue());
            pixel[1] = static_cast<std::uint8_t>(colour.green());
            pixel[2] = static_cast<std::uint8_t>(colour.red());
        }
    DescrambleBitmap(tile.Rows(), TileKeyText(column, row));
    return SerializeBmp(tile);
}

// The colour of map point (x, y).
QColor MapColour(int x, int y)
{
    const int column = x / MapTileWidth, row = y / MapTileHeight;
    const bool written = FirstColumn <= column && column <= LastColumn && FirstRow <= row && row <= LastRow;
    return written ? TileColour(column, row) : Sea;
}

// How many pixels of an image of the client area differ from the map at
// the scroll position, and where the first one is.
std::string DifferencesFromTheMap(const QImage& image)
{
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor expected = MapColour(ScrollX + x, ScrollY + y);
            const QColor seen = image.pixelColor(x, y);
            if (seen.rgb() != expected.rgb() && count++ == 0)
                first << ", first at (" << x << ", " << y << "): " << seen.name().toStdString() << " for "
                      << expected.name().toStdString();
        }
    return std::to_string(count) + " pixels differ" + first.str();
}

bool Near(const QColor& a, const QColor& b)
{
    constexpr int Tolerance = 12;
    return std::abs(a.red() - b.red()) <= Tolerance && std::abs(a.green() - b.green()) <= Tolerance &&
           std::abs(a.blue() - b.blue()) <= Tolerance;
}

class MapPrintTest : public ExploreFixture {
protected:
    void SetUp() override
    {
        for (int column = FirstColumn; column <= LastColumn; ++column)
            for (int row = FirstRow; row <= LastRow; ++row)
                data.Write(TileName(column, row).replace(3, 1, "/"), FlatTile(column, row));
        StartWith(Region());
        GoTo(4);
        ASSERT_TRUE(MapWin->isVisible());
        for (QScrollBar* bar : MapWin->findChildren<QScrollBar*>())
            bar->setValue(bar->orientation() == Qt::Horizontal ? ScrollX : ScrollY);
        ASSERT_EQ(MapWin->HorizontalPosition(), ScrollX);
        ASSERT_EQ(MapWin->VerticalPosition(), ScrollY);
    }
    QAction* Item(QObject* window, const char* name) { return window->findChild<QAction*>(name); }
};

TEST_F(MapPrintTest, AltPPrintsTheVisibleMapWithoutText)
{
    PdfPrinter printer(data.Path() / "map.pdf");
    bool flagDuringDialog = false;
    SetPrinterDialogResponder([&](QPrinter& p) {
        flagDuringDialog = MapWin->PrintDialogOpen();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(printer.file.string()));
        p.setPageOrientation(QPageLayout::Portrait);
        return true;
    });
    Key(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(flagDuringDialog);
    EXPECT_FALSE(MapWin->PrintDialogOpen());
    // At 800 x 600 the client area is 768 x 512 less the scroll bars.
    const QSize client = MapWin->ClientSize();
    ASSERT_FALSE(printer.bands.empty());
    EXPECT_EQ(printer.bands[0].image.width(), client.width());
    const int c = printer.bands[0].image.height();
    EXPECT_EQ(c % 2, 0);
    EXPECT_GE(c * static_cast<int>(printer.bands.size()), client.height());
    EXPECT_LT(c * (static_cast<int>(printer.bands.size()) - 1), client.height());
    std::string text = PdfText(printer.file);
    text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); }),
               text.end());
    EXPECT_EQ(text, "");
    EXPECT_TRUE(messages.empty());

    // On the page: the map across the width, and in each part of it the
    // colour of the tile shown there.
    const QImage page = RasterisePage(printer.file, 1, 50);
    ASSERT_FALSE(page.isNull());
    QRect printed;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!Near(page.pixelColor(x, y), Qt::white))
                printed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(printed.isEmpty()) << "a blank page";
    EXPECT_GT(printed.width(), page.width() * 3 / 4);
    const auto onPage = [&](int x, int y) {
        return QPoint(printed.left() + x * printed.width() / client.width(),
                      printed.top() + y * printed.height() / client.height());
    };
    // The parts' edges on the client area: tile edges within it.
    const int columnEdges[] = {0, 2 * MapTileWidth - ScrollX, client.width()};
    const int rowEdges[] = {0, 2 * MapTileHeight - ScrollY, 3 * MapTileHeight - ScrollY, client.height()};
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row) {
            const int x = (columnEdges[column] + columnEdges[column + 1]) / 2;
            const int y = (rowEdges[row] + rowEdges[row + 1]) / 2;
            const QColor expected = TileColour(FirstColumn + column, FirstRow + row);
            const QColor seen = page.pixelColor(onPage(x, y));
            EXPECT_TRUE(Near(seen, expected)) << "tile " << FirstColumn + column << ", " << FirstRow + row << ": "
                                              << seen.name().toStdString() << " for "
                                              << expected.name().toStdString();
        }
}

TEST_F(MapPrintTest, ASetUpFromTheControlScreenHoldsForTheMap)
{
    std::vector<Band> bands;
    SetBandObserver([&](const QImage& image, const QRect& target) { bands.push_back({image, target}); });
    const std::filesystem::path file = data.Path() / "map.pdf";
    int dialogs = 0;
    bool setupFlag = false;
    SetPrinterDialogResponder([&](QPrinter& p) {
        // The set-up dialog turns the page; the print dialog only names the file.
        if (dialogs++ == 0) {
            setupFlag = MapWin->SetupDialogOpen();
            p.setPageOrientation(QPageLayout::Landscape);
        }
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(file.string()));
        return true;
    });
    Item(ATHomeWin, "HomePrintSetup")->trigger();
    EXPECT_TRUE(setupFlag);
    Item(MapWin, "PrintMap")->trigger();
    EXPECT_EQ(dialogs, 2);
    // Landscape: vertical strips as high as the client area.
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands[0].image.height(), MapWin->ClientSize().height());
    SetPrinterDialogResponder({});
    SetBandObserver({});
    SharedPrinter().setPageOrientation(QPageLayout::Portrait);
}

TEST_F(MapPrintTest, PrintingRefusedOrFailedTellsTheUser)
{
    PdfPrinter printer(data.Path() / "map.pdf");
    SetStretchCapabilityOverride(false);
    MapWin->PrintMapClick();
    SetStretchCapabilityOverride(std::nullopt);
    SetBandFailure(2, 87);
    MapWin->PrintMapClick();
    EXPECT_EQ(printer.bands.size(), 2u);
    std::vector<std::string> expected{"Printer does not print bitmaps", "Printing stopped with error code 87"};
    EXPECT_EQ(MessageTexts(), expected);
}

TEST_F(MapPrintTest, HiddenCopyMapPutsTheClientAreaOnTheClipboard)
{
    QAction* copy = Item(MapWin, "MCopyMap");
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isVisible());
    copy->trigger();
    const QImage image = QGuiApplication::clipboard()->image();
    // 768 x 512 at 800 x 600, less the scroll bars.
    const int bar = MapWin->findChild<QScrollBar*>()->sizeHint().height();
    ASSERT_EQ(image.size(), QSize(768 - bar, 512 - bar));
    EXPECT_EQ(DifferencesFromTheMap(image), "0 pixels differ");
}

} // namespace
