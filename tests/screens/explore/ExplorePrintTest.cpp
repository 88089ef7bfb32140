/*
 * Tests the explore window's printing and copying: SplitCaption's three-line split, Ctrl+P and
 * EPrintClick, the hidden clipboard actions, and how the printed caption lines match the lines on
 * screen. Printing goes into a PdfPrinter that counts dialogs and keeps each image band it
 * receives. Each fixture starts the window with a region, then builds its PdfPrinter over a file
 * in the fixture's data folder, and the tests read back the band images and, with PdfText, the
 * text of that file. TearDown drops the printer before the fixture's own teardown runs.
 */
#include "data/Tables.h"
#include "platform/Printer.h"
#include "platform/SystemText.h"
#include "program/ProgramWindows.h"
#include "screens/explore/CaptionLines.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/explore/StretchedPicture.h"
#include "screens/map/MapWindow.h"
#include "support/PdfPrinter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

TEST(CaptionLinesTest, SplitsAtTheSpacesAfterAThirdAndTwoThirds)
{
    struct Case {
        std::string caption;
        std::array<std::string, 3> lines;
    };
    // "aaa bbb ccc ddd": length 15, a third is 5 (the space at 7), two
    // thirds 10 (the space at 11).
    const Case cases[] = {
        {"aaa bbb ccc ddd", {"aaa bbb", "ccc", "ddd"}},
        {"NoSpacesAtAll", {"NoSpacesAtAll", "", ""}},
        // Length 12: a third is 4, no space from there: line 1 is the whole.
        {"ab cdefghijk", {"ab cdefghijk", "", ""}},
        // Length 9: the first space at or after 3 is at 5; two thirds is 6,
        // no space after it: line 2 runs to the end.
        {"abcde fgh", {"abcde", "fgh", ""}},
        {"", {"", "", ""}},
    };
    // The caption is streamed after a failed comparison, so the failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(SplitCaption(c.caption), c.lines) << c.caption;
}

class ExplorePrintTest : public ExploreFixture {
protected:
    void SetUp() override
    {
        StartWith(Region());
        printer = std::make_unique<PdfPrinter>(data.Path() / "print.pdf");
    }
    void TearDown() override
    {
        printer.reset();
        ExploreFixture::TearDown();
    }
    // Shows the place's first view with the 1 key and waits for its picture to decode, so a later
    // print has a view to print. The ASSERT leaves only this helper, so the calling test goes on
    // after a failure.
    void ShowFirstView(int place)
    {
        GoTo(place);
        Key(Qt::Key_1);
        WaitForDecoder();
        ASSERT_EQ(ATExplore->CurrentView(), FirstViewOf(place));
    }
    QWidget* Control(const char* name) { return ATExplore->findChild<QWidget*>(name); }
    std::unique_ptr<PdfPrinter> printer;
};

TEST_F(ExplorePrintTest, NothingIsPrintedBeforeAViewWasShown)
{
    GoTo(4);
    // Alt+P prints the map while no view has been shown. The counters are cleared afterwards, so
    // only EPrintClick is measured below.
    Key(Qt::Key_P, Qt::AltModifier); // the map is up: the map prints
    printer->bands.clear();
    printer->dialogs = 0;
    ATExplore->EPrintClick();
    // With no view shown yet, the print command opens no dialog and sends no band.
    EXPECT_EQ(printer->dialogs, 0);
    EXPECT_TRUE(printer->bands.empty());
}

TEST_F(ExplorePrintTest, CtrlPPrintsTheLandscapeViewWithItsCaptionBelow)
{
    ShowFirstView(4);
    const int ws = Control("LanPicture")->width();
    const QRect icon = Control("IconImage")->geometry();
    // hs is the bottom edge of the icon image, the height of the part captured; at 800 x 600 it is
    // 554 + 36 = 590.
    const int hs = icon.top() + icon.height();
    ATExplore->activateWindow();
    QTest::keyClick(ATExplore, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printer->dialogs, 1);
    // A portrait page: horizontal strips of the ws x hs capture.
    ASSERT_FALSE(printer->bands.empty());
    EXPECT_EQ(printer->bands[0].image.width(), ws);
    const int c = printer->bands[0].image.height();
    // The band height is even, and the two count checks require the fewest bands of that height
    // that cover hs. With c = 100 and hs = 590, six bands give 600 >= 590 while five give 500 <
    // 590.
    EXPECT_EQ(c % 2, 0);
    EXPECT_GE(static_cast<int>(printer->bands.size()) * c, hs);
    EXPECT_LT((static_cast<int>(printer->bands.size()) - 1) * c, hs);

    const int view = FirstViewOf(4);
    const std::string text = PdfText(printer->file);
    EXPECT_NE(text.find(PlaceLabel(4)), std::string::npos) << text;
    const auto lines = SplitCaption(std::string(ViewCaption(view)));
    // Only the first of the caption's three split lines is looked for in the printed text.
    EXPECT_NE(text.find(lines[0]), std::string::npos) << text;

    // The window is as it was.
    for (const char* name : {"StepPanel", "NextPButton", "SShowButton", "PicTabPanel", "MapButton", "CloseBtn"})
        EXPECT_TRUE(Control(name)->isVisible()) << name;
    // After printing, each listed control is visible and the window colour equals WindowColour, as
    // before the print.
    EXPECT_EQ(ATExplore->palette().color(QPalette::Window), WindowColour);
}

TEST_F(ExplorePrintTest, WhileTheMapIsUpTheLastViewShownPrints)
{
    ShowFirstView(4);
    // The 0 key puts the map up, yet the print uses the last view shown. The landscape width of
    // band 0 and the place label in the text show this.
    Key(Qt::Key_0);
    ASSERT_TRUE(MapWin->isVisible());
    ATExplore->EPrintClick();
    EXPECT_EQ(printer->bands[0].image.width(), Control("LanPicture")->width());
    EXPECT_NE(PdfText(printer->file).find(PlaceLabel(4)), std::string::npos);
}

TEST_F(ExplorePrintTest, TheCaptionAreaIsCapturedBlankOnWhite)
{
    ShowFirstView(4);
    const QRect caption = Control("LanCap")->geometry();
    ATExplore->EPrintClick();
    ASSERT_FALSE(printer->bands.empty());
    // Put the strips together again (band 0 starts with the surplus).
    const int c = printer->bands[0].image.height();
    const int hs = Control("IconImage")->geometry().bottom() + 1;
    // o counts the surplus rows the bands hold beyond hs, all at the top of band 0, so screen row
    // y is stitched row y + o. With c = 100 and 6 bands, o = 10 and row 512 is row 22 of band 5.
    const int o = c * static_cast<int>(printer->bands.size()) - hs;
    int dark = 0;
    // Every third pixel of the caption box is sampled. Rows stop at hs - 1, where the capture
    // ends, so at 800 x 600 rows 512 to 589 of the 512 to 599 box are checked.
    for (int y = caption.top(); y <= std::min(caption.bottom(), hs - 1); y += 3)
        for (int x = caption.left(); x <= caption.right(); x += 3) {
            const QImage& band = printer->bands[static_cast<size_t>((y + o) / c)].image;
            if (band.pixelColor(x, (y + o) % c) != QColor(Qt::white))
                ++dark;
        }
    EXPECT_EQ(dark, 0);
}

TEST_F(ExplorePrintTest, AnUprightViewPrintsTheFullHeightAndItsLinesBeside)
{
    ShowFirstView(2);
    ATExplore->EPrintClick();
    ASSERT_FALSE(printer->bands.empty());
    // For an upright view the capture covers the portrait picture's full height, while the bands
    // keep the landscape picture's width.
    const int hs = Control("PortPicture")->height();
    const int c = printer->bands[0].image.height();
    EXPECT_EQ(printer->bands[0].image.width(), Control("LanPicture")->width());
    EXPECT_GE(c * static_cast<int>(printer->bands.size()), hs);
    EXPECT_LT((static_cast<int>(printer->bands.size()) - 1) * c, hs);
    const std::string text = PdfText(printer->file);
    EXPECT_NE(text.find(PlaceLabel(2)), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(ViewTitle(FirstViewOf(2)))), std::string::npos) << text;
}

TEST_F(ExplorePrintTest, CancelledOrRefusedPrintsPrintNothing)
{
    ShowFirstView(4);
    printer.reset();
    // A printer made with false as its third argument still counts one dialog, but gets no bands
    // and raises no message: the cancelled case.
    printer = std::make_unique<PdfPrinter>(data.Path() / "print.pdf", QPageLayout::Portrait, false);
    ATExplore->EPrintClick();
    EXPECT_EQ(printer->dialogs, 1);
    EXPECT_TRUE(printer->bands.empty());
    EXPECT_TRUE(messages.empty());

    printer.reset();
    printer = std::make_unique<PdfPrinter>(data.Path() / "print.pdf");
    // With the stretch capability forced off, the print is refused before any band, one error box
    // is shown, and the step panel is visible again afterwards.
    SetStretchCapabilityOverride(false);
    ATExplore->EPrintClick();
    EXPECT_TRUE(printer->bands.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Wisterlea Error");
    EXPECT_EQ(messages[0].text, "Printer does not print bitmaps");
    EXPECT_TRUE(Control("StepPanel")->isVisible());
}

TEST_F(ExplorePrintTest, ABandThatFailsSkipsTheTypeAndReportsItsCode)
{
    ShowFirstView(4);
    // Band 0 is made to fail with code 5. The error is reported once, and the place label never
    // reaches the file.
    SetBandFailure(0, 5);
    ATExplore->EPrintClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Printing stopped with error code 5");
    EXPECT_EQ(PdfText(printer->file).find(PlaceLabel(4)), std::string::npos);
    EXPECT_TRUE(Control("StepPanel")->isVisible());
}

TEST_F(ExplorePrintTest, HiddenCopyCommandsPutThePictureAndTheCaptionOnTheClipboard)
{
    ShowFirstView(4);
    QAction* copyImage = ATExplore->findChild<QAction*>("ECopyImage");
    QAction* copyCaption = ATExplore->findChild<QAction*>("ECopyCaption");
    ASSERT_TRUE(copyImage && copyCaption);
    // The copy actions are not visible, yet triggering them still works.
    EXPECT_FALSE(copyImage->isVisible());
    copyImage->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(768, 512));
    copyCaption->trigger();
    const int view = FirstViewOf(4);
    const std::string header(ViewAt(view).Text);
    // The clipboard text is the view's header and its caption, each passed through FromSystemText
    // and joined by a newline.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              FromSystemText(header) + "\n" + FromSystemText(std::string(ViewCaption(view))));

    ATExplore->hide();
    // The same image action, run on place 2's first view, copies the 400 x 600 upright picture.
    ShowFirstView(2);
    copyImage->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(400, 600)) << "the upright picture";
}

// An upright view's caption prints in the lines the box on screen shows,
// broken where the box breaks them.
class UprightPrintTest : public ExploreFixture {
protected:
    void SetUp() override
    {
        RegionDescription region = Region();
        // The caption is long enough that the upright caption box wraps it over several lines.
        region.places[2].views[0].caption =
            "Stone walls climb the fell above the village, past the old mill race and the chapel, to the cairn "
            "on the summit where the view opens over the lake and the hills beyond.";
        StartWith(region);
        printer = std::make_unique<PdfPrinter>(data.Path() / "print.pdf");
    }
    void TearDown() override
    {
        printer.reset();
        ExploreFixture::TearDown();
    }
    // The lines of a text box as it wraps them, found by moving its cursor
    // from line to line.
    static QStringList ScreenLines(QTextEdit* box)
    {
        // Each pass selects one displayed line from start to end. The loop stops when the cursor
        // cannot move down past the last line, so an empty document still yields one empty line.
        QStringList lines;
        QTextCursor cursor(box->document());
        do {
            cursor.movePosition(QTextCursor::StartOfLine);
            cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
            lines << cursor.selectedText().trimmed();
            cursor.clearSelection();
        } while (cursor.movePosition(QTextCursor::Down));
        return lines;
    }
    std::unique_ptr<PdfPrinter> printer;
};

TEST_F(UprightPrintTest, TheCaptionPrintsInTheLinesOfTheBoxOnScreen)
{
    GoTo(2);
    Key(Qt::Key_1);
    WaitForDecoder();
    auto* box = ATExplore->findChild<QTextEdit*>("PortCap");
    ASSERT_TRUE(box->isVisible());
    const QStringList onScreen = ScreenLines(box);
    // Name, title, an empty line and the caption in several lines.
    ASSERT_GE(onScreen.size(), 6);
    // The first screen line is the place label with its comma, and the third is the blank line
    // between title and caption.
    EXPECT_EQ(onScreen[0].toStdString(), PlaceLabel(2) + ",");
    EXPECT_EQ(onScreen[2].toStdString(), "");
    ATExplore->activateWindow();
    QTest::keyClick(ATExplore, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(printer->dialogs, 1);
    QStringList printed;
    // The PDF text is split at newlines with blank lines dropped, and the screen's empty line is
    // dropped the same way, before the two are compared line by line.
    for (const QString& line : QString::fromStdString(PdfText(printer->file)).split('\n'))
        if (!line.trimmed().isEmpty())
            printed << line.trimmed();
    QStringList expected = onScreen;
    expected.removeAll("");
    EXPECT_EQ(printed.join('\n').toStdString(), expected.join('\n').toStdString());
}

} // namespace
