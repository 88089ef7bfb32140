/*
 * Checks the help window. It covers the formatting of the help text, whether its wording matches
 * what the explore screen and map really do, F1 showing and hiding it, keys reaching the screen
 * below, the start-up checkbox saved as a state bit, printing to PDF, and the paragraph layout of
 * SetParagraph. Before each test the fixture creates a product key, starts the program and runs
 * the deferred init. The layout tests call SetParagraph directly with fixed metrics and record
 * each line it draws.
 */
#include "support/RealInput.h"

#include "app/DeferredInit.h"
#include "app/StartWindow.h"
#include "app/WindowCreation.h"
#include "data/Tables.h"
#include "platform/Hints.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/StateBits.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/HelpWindow.h"
#include "screens/info/InfoFlags.h"
#include "screens/info/RichTextPrint.h"
#include "screens/map/MapWindow.h"
#include "support/PdfPrinter.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>

namespace {

class HelpWindowTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        CreateProductKey(0);
        StartProgram();
        DeferredInit();
        // If start-up asks to quit, the test ends here, before any window is used.
        ASSERT_FALSE(QuitRequested);
    }
    QTextEdit* Text() { return ATHelpWin->HelpText(); }
    QCheckBox* Box() { return ATHelpWin->findChild<QCheckBox*>("NoHelpBox"); }
    // The look of the middle of the first block that holds `text`.
    QTextCharFormat LookOf(const QString& text)
    {
        // LookOf returns the first block that contains the text. A failure names the text, and a
        // default format comes back so the caller's checks fail as well.
        for (QTextBlock block = Text()->document()->begin(); block.isValid(); block = block.next())
            if (block.text().contains(text)) {
                QTextCursor cursor(block);
                // charFormat reports the character before the cursor, so the cursor goes to the
                // middle of the block to read the text's own format rather than the format at the
                // block boundary.
                cursor.setPosition(block.position() + static_cast<int>(block.text().size()) / 2);
                return cursor.charFormat();
            }
        ADD_FAILURE() << text.toStdString();
        return {};
    }
    // Calls the start window's timer handler and jingle-end handler directly, so the test doesn't
    // wait for either. The start-up choice of whether to show help is made during these calls.
    void HandOver()
    {
        StartWin()->show();
        StartWin()->InitTimerTimer();
        StartWin()->JinglePlayerNotify();
    }
};

TEST_F(HelpWindowTest, TheTitleIsCentredAndBoldTheHeadingsBoldAndLarger)
{
    const QTextBlock title = Text()->document()->firstBlock();
    EXPECT_EQ(title.text(), "Using Wisterlea (Vozo Zivirezi)");
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(LookOf("Using Wisterlea").font().bold(), true);
    // The title expects pixel size 21 and the headings 17.
    EXPECT_EQ(LookOf("Using Wisterlea").font().pixelSize(), 13 + 8);
    for (const char* heading : {"Coverage", "Help Hints", "Adjusting Your Computer", "Getting Started",
                                "Exploring Tips", "Searching and Travelling Through Time", "Show Business",
                                "Printing"}) {
        // Headings are matched with their eight leading spaces, so a heading word that also
        // appears in body text is not mistaken for the heading.
        const QTextCharFormat look = LookOf(QString("        ") + heading);
        EXPECT_TRUE(look.font().bold()) << heading;
        EXPECT_EQ(look.font().pixelSize(), 13 + 4) << heading;
    }
    EXPECT_FALSE(LookOf("Press F1 at any time").font().bold());
    EXPECT_FALSE(Text()->toPlainText().contains("Copying To Other Applications"));
    // After loading, the text has no selection and the cursor sits at its start.
    EXPECT_FALSE(Text()->textCursor().hasSelection());
    EXPECT_EQ(Text()->textCursor().position(), 0);
}

// What the help says of the explore screen's home button and of the map's
// hints is what they are and do.
TEST_F(HelpWindowTest, TheHelpDescribesTheHomeButtonAndTheMapHintsAsTheyAre)
{
    const QString help = Text()->toPlainText();
    EXPECT_TRUE(help.contains("Press the Home key, or click the picture at the bottom left, to return to the "
                              "control screen."));
    EXPECT_TRUE(help.contains("On the detailed map, rest the pointer over a dot to see the name of the place.\n"));
    EXPECT_FALSE(help.contains("county"));

    ExplorePlace = 0;
    ExploreMode = ModeAfresh;
    ATExplore->show();
    ASSERT_TRUE(ActivateWindow(ATExplore));
    SetHintsEnabled(true);
    // The dot is the place's map coordinates minus the map's scroll position, which gives a point
    // in the widget's own coordinates.
    const QPoint dot(PlaceAt(0).X - MapWin->HorizontalPosition(), PlaceAt(0).Y - MapWin->VerticalPosition());
    // The map asks where the pointer is when it words its hint.
    QCursor::setPos(MapWin->mapToGlobal(dot));
    // The pointer reaches the dot through a few moves, and the last one lands exactly on it.
    for (QPoint step : {QPoint(2, 0), QPoint(1, 0), QPoint(0, 0)})
        QTest::mouseMove(MapWin, dot + step);
    // The hint has 3000 ms to appear, and its text must be the name of place 0.
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), "Place00");
    QToolTip::hideText();

    QWidget* home = ATExplore->findChild<QWidget*>("IconImage");
    const QRect onScreen(home->mapTo(ATExplore, QPoint(0, 0)), home->size());
    // The home picture must lie in the left quarter and the bottom quarter of the screen, as the
    // help says.
    EXPECT_LT(onScreen.right(), ScreenWidth / 4) << "at the left";
    EXPECT_GT(onScreen.top(), ScreenHeight * 3 / 4) << "at the bottom";
    QTest::mouseClick(home, Qt::LeftButton, {}, home->rect().center());
    EXPECT_TRUE(ATHomeWin->isVisible());
    EXPECT_FALSE(ATExplore->isVisible());
}

TEST_F(HelpWindowTest, F1ShowsTheHelpAndF1InTheHelpHidesIt)
{
    ATHomeWin->show();
    ATHomeWin->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ATHomeWin));
    QTest::keyClick(ATHomeWin, Qt::Key_F1);
    EXPECT_TRUE(ATHelpWin->isVisible());
    EXPECT_TRUE(HelpShowing);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ATHelpWin)) << "the help window is now the active window";
    // The F1 is sent to the help's text edit, so the edit must not consume it and the window must
    // hide.
    QTest::keyClick(ATHelpWin->HelpText(), Qt::Key_F1);
    EXPECT_FALSE(ATHelpWin->isVisible());
    EXPECT_FALSE(HelpShowing);

    // The explore screen's menu carries F1 too, and the map's shows it: the
    // map lies in the explore screen's window, which has one F1.
    const QList<QAction*> actions = ATExplore->actions();
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
                            [](QAction* a) { return a->shortcut() == QKeySequence(Qt::Key_F1); }));
    // The map's popup menu lists F1 against its "Help" action.
    EXPECT_EQ(MapWin->PopupMenu()->findChild<QAction*>("Help")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(HelpWindowTest, KeysInTheHelpGoToTheScreenBelow)
{
    // The control screen's Home key goes to the explore screen.
    ATHomeWin->show();
    ShowHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ATHelpWin));
    // The Home key typed into the help reaches the control screen, which switches to the explore
    // screen while the help stays up.
    QTest::keyClick(ATHelpWin->HelpText(), Qt::Key_Home);
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_FALSE(ATHomeWin->isVisible());
    EXPECT_TRUE(ATHelpWin->isVisible());
}

// Trace: on the first start the bit is clear, so the help shows. Ticking the box and closing
// writes the bit. On the next start the help stays hidden and the box comes back ticked. Unticking
// it and calling hide, not close, clears the bit again, so both ways of hiding save.
TEST_F(HelpWindowTest, TheBoxIsSavedOnEveryHideAndHoldsForTheNextStart)
{
    HandOver();
    ASSERT_TRUE(ATHelpWin->isVisible()) << "shown at start-up while the bit is clear";
    EXPECT_FALSE(Box()->isChecked());
    // The click lands 8 px in from the left at mid-height.
    QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(8, Box()->height() / 2));
    EXPECT_TRUE(Box()->isChecked());
    ATHelpWin->close();
    EXPECT_FALSE(ATHelpWin->isVisible());
    EXPECT_TRUE(ReadStateBit(NoHelpAtStartBit));

    // The next start.
    DestroyProgramWindows();
    ResetProgramState();
    StartProgram();
    DeferredInit();
    HandOver();
    EXPECT_TRUE(ATHomeWin->isVisible());
    EXPECT_FALSE(ATHelpWin->isVisible());
    ShowHelp();
    EXPECT_TRUE(Box()->isChecked());
    QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(8, Box()->height() / 2));
    ATHelpWin->hide();
    EXPECT_FALSE(ReadStateBit(NoHelpAtStartBit));
}

TEST_F(HelpWindowTest, PrintSetsTheTextOnPagesAndARightPressDoesNothing)
{
    PdfPrinter printer(data.Path() / "help.pdf");
    ShowHelp();
    QPushButton* print = ATHelpWin->findChild<QPushButton*>("PrintBtn");
    // A right press opens no print dialog. Only the left press opens one, and it writes the PDF.
    QTest::mousePress(print, Qt::RightButton);
    EXPECT_EQ(printer.dialogs, 0);
    QTest::mousePress(print, Qt::LeftButton);
    EXPECT_EQ(printer.dialogs, 1);
    const std::string text = PdfText(printer.file);
    EXPECT_NE(text.find("Using Wisterlea (Vozo Zivirezi)"), std::string::npos) << text;
    EXPECT_NE(text.find("Searching and Travelling Through Time"), std::string::npos);
    // The section left out of the window is also left out of the print, and the help fits on one
    // page.
    EXPECT_EQ(text.find("Copying To Other"), std::string::npos);
    EXPECT_EQ(PdfPageCount(printer.file), 1);
    // The title stands centred: the ink of the first line starts well right
    // of the margin and ends as far from the other edge.
    const QImage page = RasterisePage(printer.file, 1, 40);
    ASSERT_FALSE(page.isNull());
    // inkIn widens left and right to take in every pixel of row y whose lightness is under 128.
    auto inkIn = [&](int y, int& left, int& right) {
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y).lightness() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    };
    // Rows are scanned downward until the first row with ink. right stays -1 until one is found.
    int top = 0, left = page.width(), right = -1;
    while (top < page.height() && right < 0)
        inkIn(top++, left, right);
    // Six more rows are added so the whole height of the title line is measured.
    for (int y = top; y < top + 6; ++y)
        inkIn(y, left, right);
    EXPECT_GT(left, page.width() / 5);
    // The left margin must be more than a fifth of the page, and the two margins must be within an
    // eighth of the page width of each other.
    EXPECT_NEAR(left, page.width() - 1 - right, page.width() / 8);
}

// Ten pixels a character and a line; a page 100 wide and 50 high.
struct Drawn {
    bool newPage;
    int x, y;
    QString line;
};
// Builds a 100 x 50 page with 10-high lines that are 10 wide per character, and records each line
// drawn. y is both the starting line top and the updated position after the paragraph.
std::vector<Drawn> Set(const QString& text, int blank, bool centred, int& y)
{
    std::vector<Drawn> drawn;
    ParagraphSetting setting;
    setting.pageWidth = 100;
    setting.pageHeight = 50;
    setting.lineHeight = 10;
    setting.width = [](const QString& s) { return static_cast<int>(s.size()) * 10; };
    setting.draw = [&](bool newPage, int x, int lineY, const QString& line) { drawn.push_back({newPage, x, lineY, line}); };
    SetParagraph(text, blank, centred, setting, y);
    return drawn;
}

TEST(HelpPrintLayoutTest, PageBreaksFollowTheGapAndTheLineBottom)
{
    int y = 30;
    // A gap of 2 x 10 reaches the bottom: the paragraph starts the next page, gap dropped.
    auto drawn = Set("word", 2, false, y);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].newPage);
    EXPECT_EQ(drawn[0].y, 0);
    // One line less of gap fits.
    y = 20;
    drawn = Set("word", 1, false, y);
    EXPECT_FALSE(drawn[0].newPage);
    EXPECT_EQ(drawn[0].y, 30);
    // 20 + 10 puts the line at 30, and y ends one line lower, at 40.
    EXPECT_EQ(y, 40);
    // A line that would end exactly at the bottom moves on.
    y = 40;
    // A line from 40 to 50 would end exactly at the page bottom.
    drawn = Set("word", 0, false, y);
    EXPECT_TRUE(drawn[0].newPage);
    EXPECT_EQ(drawn[0].y, 0);
    y = 30;
    drawn = Set("word", 0, false, y);
    EXPECT_FALSE(drawn[0].newPage);
}

TEST(HelpPrintLayoutTest, LinesWrapAtSpacesAndCentre)
{
    struct Case {
        QString text;
        bool centred;
        std::vector<QString> lines;
        std::vector<int> xs;
    };
    // 90 wide fits but adding " cccc" would make 140. Centred lines start at (100 − 90) / 2 = 5
    // and (100 − 40) / 2 = 30. "aaaa bbbbb" is exactly 100. Twelve characters split into 10 and 2.
    const Case cases[] = {
        {"aaaa bbbb cccc", false, {"aaaa bbbb", "cccc"}, {0, 0}},
        // Exactly as wide as the page: accepted.
        {"aaaa bbbbb cc", false, {"aaaa bbbbb", "cc"}, {0, 0}},
        {"aaaa bbbb cccc", true, {"aaaa bbbb", "cccc"}, {5, 30}},
        // One word wider than the page breaks between characters.
        {"abcdefghijkl", false, {"abcdefghij", "kl"}, {0, 0}},
    };
    for (const Case& c : cases) {
        int y = 0;
        const auto drawn = Set(c.text, 0, c.centred, y);
        ASSERT_EQ(drawn.size(), c.lines.size()) << c.text.toStdString();
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].line, c.lines[i]) << c.text.toStdString();
            EXPECT_EQ(drawn[i].x, c.xs[i]) << c.text.toStdString();
            // Lines stack 10 apart from 0, since none of these paragraphs reaches the bottom.
            EXPECT_EQ(drawn[i].y, static_cast<int>(i) * 10);
        }
    }
}

TEST(HelpPrintLayoutTest, AParagraphOfMoreLinesThanTheLineStoreIsPrintedWhole)
{
    QStringList words;
    // Each word is 9 characters (90 wide), and two words with a space would be 190, so each word
    // takes its own line.
    for (int i = 0; i < 3 * HelpLineLimit; ++i)
        words << QString("w%1").arg(i % 10) + "xxxxxxx";
    int y = 0;
    const auto drawn = Set(words.join(' '), 0, false, y);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(3 * HelpLineLimit));
    // The last word is number 3 × HelpLineLimit − 1, and that number's last digit picks the prefix
    // w5.
    EXPECT_EQ(drawn.back().line, "w5xxxxxxx"); // word 1535
}

} // namespace
