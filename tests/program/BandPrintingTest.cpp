/*
 * Tests banded printing of a window image. PlanBands splits an extent into an even number of at
 * least 16 equal bands, with the white surplus at the start of band 0, and FitOnPage scales the
 * image to fill one page direction and centres the other. PrintWindowImage sends the bands to the
 * printer, then calls the typesetting callback, and reports failures through a message box.
 * Through PdfPrinter the tests see each band and where it was placed.
 */
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "program/BandPrinting.h"
#include "support/PdfPrinter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct BandCase {
    int extent, count, size, surplus;
};

TEST(BandPrintingTest, BandsAreEvenAndSixteenOrMore)
{
    // 768 / 16 = 48; ceil(767 / 16) = 48 with one pixel over; ceil(784 / 16) = 49
    // and ceil(784 / 17) = 47 are odd, ceil(784 / 18) = 44 is even: 18 x 44 = 792.
    for (const BandCase& c : {BandCase{768, 16, 48, 0}, BandCase{767, 16, 48, 1}, BandCase{784, 18, 44, 8},
                              BandCase{512, 16, 32, 0}}) {
        // Surplus is count x size minus extent: for 767, 16 x 48 = 768 leaves 1 white pixel.
        const BandPlan plan = PlanBands(c.extent);
        EXPECT_EQ(plan.count, c.count) << c.extent;
        EXPECT_EQ(plan.size, c.size) << c.extent;
        EXPECT_EQ(plan.surplus, c.surplus) << c.extent;
    }
}

TEST(BandPrintingTest, PageFitFillsOneDirectionAndCentresTheOther)
{
    // 768 x 512 on 1000 x 1400: 768 x 1400 >= 1000 x 512, fit the width;
    // printed height 1000 x 512 / 768 = 666, top (1400 - 666) / 2 = 367.
    EXPECT_EQ(FitOnPage(768, 512, 1000, 1400), QRect(QPoint(0, 367), QPoint(999, 1032)));
    // 300 x 600 on 1000 x 700: 300 x 700 < 1000 x 600, fit the height;
    // printed width 300 x 700 / 600 = 350, left (1000 - 350) / 2 = 325.
    EXPECT_EQ(FitOnPage(300, 600, 1000, 700), QRect(QPoint(325, 0), QPoint(674, 699)));
}

// Column x of the source has red x % 256, so each band shows where it came from.
QImage NumberedColumns(int width, int height)
{
    // BGR888 keeps each colour exact, so the checks can compare single pixels.
    QImage image(width, height, QImage::Format_BGR888);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, QColor(x % 256, 0, 100));
    return image;
}

TEST(BandPrintingTest, BandZeroStartsWithTheWhiteSurplus)
{
    const QImage source = NumberedColumns(767, 4);
    const BandPlan plan = PlanBands(767);
    // With true the bands are column strips: width 48, with column 0 as the white surplus and
    // source column c at band column c + 1, so band column 47 is source column 46.
    const QImage band0 = BandImage(source, plan, 0, true);
    EXPECT_EQ(band0.size(), QSize(48, 4));
    EXPECT_EQ(band0.pixelColor(0, 2), QColor(Qt::white));
    EXPECT_EQ(band0.pixelColor(1, 2), QColor(0, 0, 100));
    EXPECT_EQ(band0.pixelColor(47, 2), QColor(46, 0, 100));
    // Band 1 holds source columns 48 - 1 = 47 to 94.
    const QImage band1 = BandImage(source, plan, 1, true);
    EXPECT_EQ(band1.pixelColor(0, 0), QColor(47, 0, 100));
    EXPECT_EQ(band1.pixelColor(47, 0), QColor(94, 0, 100));
}

// Message boxes go to a responder that records them and answers OK, so errors can be checked
// without a dialog; the destructor clears it.
class BandPrintJobTest : public ::testing::Test {
protected:
    BandPrintJobTest()
    {
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            messages.push_back(request);
            return BoxOk;
        });
    }
    ~BandPrintJobTest() override { SetMessageBoxResponder({}); }
    TempDir dir;
    std::vector<MessageBoxRequest> messages;
};

TEST_F(BandPrintJobTest, PortraitPagesTakeHorizontalStripsAndTheTypeFollows)
{
    PdfPrinter printer(dir.Path() / "out.pdf");
    ASSERT_TRUE(RunPrintDialog());
    QImage source(768, 512, QImage::Format_BGR888);
    source.fill(QColor(200, 0, 0));
    bool typeset = false;
    // The callback runs only after every band has printed, as the failed-band test shows.
    PrintWindowImage("Moorwise: Map", source, [&](PrintJob&, const QRect&) { typeset = true; });
    EXPECT_TRUE(typeset);
    EXPECT_TRUE(messages.empty());
    // 512 rows: 16 strips of 32 rows, stacked down the page area.
    ASSERT_EQ(printer.bands.size(), 16u);
    EXPECT_EQ(printer.bands[0].image.size(), QSize(768, 32));
    // Strips lie edge to edge: each top is the previous top plus its height.
    EXPECT_EQ(printer.bands[1].target.top() - printer.bands[0].target.top(), printer.bands[0].target.height());
    EXPECT_EQ(printer.bands[0].target.left(), 0) << "the width fills the page";

    // The page shows red across its width in its middle, white above and below.
    const QImage page = RasterisePage(printer.file);
    ASSERT_FALSE(page.isNull());
    // 768 x 512 fits the page width and is centred vertically, so the middle is red and the top
    // edge is white.
    const QColor middle = page.pixelColor(page.width() / 2, page.height() / 2);
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 60);
    EXPECT_EQ(page.pixelColor(page.width() / 2, 2), QColor(Qt::white));
}

TEST_F(BandPrintJobTest, LandscapePagesTakeVerticalStrips)
{
    PdfPrinter printer(dir.Path() / "out.pdf", QPageLayout::Landscape);
    ASSERT_TRUE(RunPrintDialog());
    PrintWindowImage("Moorwise: Photo", NumberedColumns(767, 600));
    ASSERT_EQ(printer.bands.size(), 16u);
    // 767 columns need 16 bands of 48, and the first column of band 0 is the white surplus.
    EXPECT_EQ(printer.bands[0].image.size(), QSize(48, 600));
    EXPECT_EQ(printer.bands[0].image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(printer.bands[1].target.left() - printer.bands[0].target.left(), printer.bands[0].target.width());
    EXPECT_EQ(printer.bands[0].target.top(), 0) << "767 x 600 is taller than a landscape page: the height fills it";
}

TEST_F(BandPrintJobTest, AFailedBandStopsBandingAndTellsTheCode)
{
    PdfPrinter printer(dir.Path() / "out.pdf");
    ASSERT_TRUE(RunPrintDialog());
    // With the failure set at 3, three bands reach the printer, then printing stops and the code
    // 1234 appears in the message.
    SetBandFailure(3, 1234);
    bool typeset = false;
    PrintWindowImage("Moorwise: Photo", NumberedColumns(100, 100), [&](PrintJob&, const QRect&) { typeset = true; });
    EXPECT_EQ(printer.bands.size(), 3u);
    EXPECT_FALSE(typeset);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Wisterlea Error");
    EXPECT_EQ(messages[0].text, "Printing stopped with error code 1234");
}

TEST_F(BandPrintJobTest, AnUnwritableFileStopsTheFirstBand)
{
    // The output folder does not exist, so no band is written and the message's code is not fixed.
    PdfPrinter printer(dir.Path() / "missing" / "out.pdf");
    ASSERT_TRUE(RunPrintDialog());
    PrintWindowImage("Moorwise: Photo", NumberedColumns(100, 100));
    EXPECT_TRUE(printer.bands.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("Printing stopped with error code ", 0), 0u);
}

TEST_F(BandPrintJobTest, APrinterWithoutBitmapsIsRefused)
{
    // The override forces the capability answer to false, and nullopt returns to the printer's own
    // answer; only the refusal shows a message.
    SetStretchCapabilityOverride(false);
    EXPECT_FALSE(PrinterTakesBitmaps());
    SetStretchCapabilityOverride(std::nullopt);
    EXPECT_TRUE(PrinterTakesBitmaps());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Wisterlea Error");
    EXPECT_EQ(messages[0].text, "Printer does not print bitmaps");
}

} // namespace
