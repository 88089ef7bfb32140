// The explore screen, the map and its key driven as a person does: real
// key presses and mouse clicks through the window system's path.
#include "support/RealInput.h"

#include "program/ProgramWindows.h"
#include "data/PlaceQueries.h"
#include "platform/Hints.h"
#include "platform/Printer.h"
#include "platform/WindowTimer.h"
#include "screens/explore/CaptionBox.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/explore/StretchedPicture.h"
#include "screens/explore/ViewTabStrip.h"
#include "screens/info/HelpWindow.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <map>

namespace {

class ExploreInputTest : public ExploreFixture {
protected:
    void SetUp() override { StartWith(Region()); }
    void TearDown() override
    {
        CloseMenus();
        ExploreFixture::TearDown();
    }
    // Place 3's first view, a landscape one, with its caption on screen.
    CaptionBox* ShowCaptionOfPlace3()
    {
        GoTo(3);
        ActivateWindow(ATExplore);
        ATExplore->NextPButtonClick();
        auto* box = ATExplore->findChild<CaptionBox*>("LanCap");
        EXPECT_TRUE(box->isVisible());
        return box;
    }
    QMenu* Menu() const { return ATExplore->findChild<QMenu*>("EPopupMenu"); }
    // The point of a word in a caption, in its viewport's coordinates.
    static QPoint WordPoint(CaptionBox* box, const QString& word)
    {
        QTextCursor found = box->document()->find(word);
        QTextCursor middle(box->document());
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        return box->cursorRect(middle).center();
    }
};

// Tab is one of the keys that show the next view; it never walks the
// focus into a caption.
TEST_F(ExploreInputTest, TabShowsTheNextView)
{
    GoTo(0);
    ActivateWindow(ATExplore);
    QTest::keyClick(ATExplore, Qt::Key_Tab);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    QTest::keyClick(ATExplore, Qt::Key_Tab);
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    EXPECT_EQ(qobject_cast<CaptionBox*>(QApplication::focusWidget()), nullptr);
}

// A caption holds no caret and shows the screen's menu, not its own.
TEST_F(ExploreInputTest, CaptionRightClickShowsTheScreenMenu)
{
    CaptionBox* box = ShowCaptionOfPlace3();
    EXPECT_FALSE(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QTest::mouseClick(box->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), Menu());
}

// Every selection change gives the focus back at once, a plain click too.
TEST_F(ExploreInputTest, PlainClickInCaptionGivesTheFocusBack)
{
    CaptionBox* box = ShowCaptionOfPlace3();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, WordPoint(box, "Walk"));
    EXPECT_FALSE(box->hasFocus());
    EXPECT_FALSE(ATExplore->findChild<WindowTimer*>("FocusTimer")->Enabled());
    EXPECT_EQ(ExplorePlace, 3);
}

TEST_F(ExploreInputTest, DoubleClickedPlaceNameInCaptionGoesThere)
{
    CaptionBox* box = ShowCaptionOfPlace3();
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, WordPoint(box, "Place05"));
    EXPECT_EQ(ExplorePlace, 5);
    EXPECT_EQ(ATExplore->HistoryCount(), 1);
}

// The second release of a double click is no click: one view further, not two.
TEST_F(ExploreInputTest, DoubleClickOnPhotographShowsOneViewFurther)
{
    GoTo(0);
    ActivateWindow(ATExplore);
    ATExplore->NextPButtonClick();
    auto* picture = ATExplore->findChild<StretchedPicture*>("LanPicture");
    ASSERT_TRUE(picture->isVisible());
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(ATExplore->CurrentTab(), 3);
}

// Holding the right button on the map button ends a peek on its release.
TEST_F(ExploreInputTest, RightReleaseOverMapButtonEndsPeek)
{
    GoTo(0);
    ActivateWindow(ATExplore);
    ATExplore->NextPButtonClick();
    ATExplore->NextPButtonClick();
    ATExplore->SaveViewState();
    ATExplore->ShowMapInstead();
    ASSERT_EQ(ExploreMode, ModeSavedView);
    auto* mapButton = ATExplore->findChild<QToolButton*>("MapButton");
    QTest::mousePress(mapButton, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mouseRelease(mapButton, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    EXPECT_EQ(ExploreMode, ModeViewFollows);
}

// With no peek pending the release brings the screen's menu, as a right
// click elsewhere on the screen does.
TEST_F(ExploreInputTest, RightClickOnMapButtonWithoutPeekShowsTheMenu)
{
    GoTo(0);
    ActivateWindow(ATExplore);
    auto* mapButton = ATExplore->findChild<QToolButton*>("MapButton");
    QTest::mousePress(mapButton, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mouseRelease(mapButton, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), Menu());
}

struct EyeCase {
    Qt::MouseButton button;
    int firstVisibleTab;
};

class EyeButtons : public ExploreInputTest, public ::testing::WithParamInterface<EyeCase> {};

// The scroll buttons scroll for any button but the right one.
TEST_P(EyeButtons, ScrollUnlessRightButton)
{
    GoTo(0);
    ActivateWindow(ATExplore);
    QPushButton* down = ATExplore->Tabs()->EyeDownButton();
    ASSERT_TRUE(down->isEnabled());
    QTest::mousePress(down, GetParam().button, {}, QPoint(5, 5));
    EXPECT_EQ(ATExplore->FirstVisibleTab(), GetParam().firstVisibleTab);
    QTest::mouseRelease(down, GetParam().button, {}, QPoint(5, 5));
    EXPECT_FALSE(ATExplore->Tabs()->findChild<WindowTimer*>("DownTimer")->Enabled());
    CloseMenus();
}

INSTANTIATE_TEST_SUITE_P(Buttons, EyeButtons,
                         ::testing::Values(EyeCase{Qt::LeftButton, 2}, EyeCase{Qt::MiddleButton, 2},
                                           EyeCase{Qt::RightButton, 1}));

// The map shows its hints while the explore screen is the active window.
TEST_F(ExploreInputTest, MapHintsShowWhileExploreScreenIsActive)
{
    GoTo(3);
    ActivateWindow(ATExplore);
    ASSERT_TRUE(MapWin->isVisible());
    SetHintsEnabled(true);
    ToolTipCounter counter(MapWin);
    const int place = 3;
    const QPoint dot(PlaceAt(place).X - MapWin->HorizontalPosition(), PlaceAt(place).Y - MapWin->VerticalPosition());
    QTest::mouseMove(MapWin, dot + QPoint(1, 0));
    QTest::mouseMove(MapWin, dot);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.count > 0; }, 3000));
}

// With the map up, F1 and Ctrl+P are the explore screen's; the keys that
// follow reach it too.
TEST_F(ExploreInputTest, F1AndCtrlPWorkWhileTheMapIsUp)
{
    GoTo(0);
    ASSERT_TRUE(ActivateWindow(ATExplore));
    QWindow* window = ATExplore->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(ATExplore->CurrentTab(), 1);
    QTest::keyClick(window, Qt::Key_0);
    ASSERT_TRUE(MapWin->isVisible());
    int printDialogs = 0;
    SetPrinterDialogResponder([&](QPrinter&) {
        ++printDialogs;
        return false;
    });
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    SetPrinterDialogResponder({});
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(ATExplore->CurrentTab(), 0) << "Ctrl+P is no next-view key";
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_TRUE(ATHelpWin->isVisible());
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_FALSE(ATHelpWin->isVisible());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
}

// Counts the paints each widget it watches gets.
class PaintCount : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
    std::map<QObject*, int> paints;
};

// Enter paints the next view before the key is done with (the next view's
// decode, started then, would compete with the paint), and only once, also
// when the other picture control takes over from the one before. Place 2's
// first view is upright, its second a landscape one; after the last view
// Enter brings the map back.
TEST_F(ExploreInputTest, EnterPaintsEachViewOnceBeforeTheKeyIsDone)
{
    GoTo(2);
    ASSERT_TRUE(ActivateWindow(ATExplore));
    QWindow* window = ATExplore->window()->windowHandle();
    auto* lan = ATExplore->findChild<StretchedPicture*>("LanPicture");
    auto* port = ATExplore->findChild<StretchedPicture*>("PortPicture");
    PaintCount count;
    lan->installEventFilter(&count);
    port->installEventFilter(&count);
    for (StretchedPicture* shown : {port, lan, static_cast<StretchedPicture*>(nullptr), port}) {
        SCOPED_TRACE(shown ? shown->objectName().toStdString() : "the map");
        count.paints.clear();
        QTest::keyClick(window, Qt::Key_Return);
        if (!shown) {
            ASSERT_TRUE(MapWin->isVisible());
            continue;
        }
        EXPECT_EQ(count.paints[shown], 1);
        QCoreApplication::processEvents();
        WaitForDecoder();
        EXPECT_EQ(count.paints[shown], 1);
    }
}

// Ctrl+P with a view on screen begins a map peek with the Ctrl; the print
// dialog takes the Ctrl's release, and the view comes back as it closes.
TEST_F(ExploreInputTest, ThePeekOfCtrlPEndsWhenThePrintDialogCloses)
{
    GoTo(0);
    ASSERT_TRUE(ActivateWindow(ATExplore));
    QWindow* window = ATExplore->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(ATExplore->CurrentTab(), 1);
    bool dialogShown = false;
    QTimer inDialog;
    QObject::connect(&inDialog, &QTimer::timeout, [&] {
        auto* dialog = ATExplore->window()->findChild<QWidget*>("PrintDialog");
        if (!dialog || !dialog->isVisible())
            return;
        inDialog.stop();
        dialogShown = true;
        QTest::keyRelease(window, Qt::Key_Control);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    inDialog.start(10);
    QTest::keyPress(window, Qt::Key_Control);
    ASSERT_TRUE(MapWin->isVisible()) << "Ctrl began a map peek";
    QTest::keyPress(window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(MapWin->isVisible());
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    QTest::keyRelease(window, Qt::Key_P);
}

// A hint shown over the map takes no key from the screen.
TEST_F(ExploreInputTest, AKeyAfterAMapHintReachesTheExploreScreen)
{
    GoTo(3);
    ASSERT_TRUE(ActivateWindow(ATExplore));
    SetHintsEnabled(true);
    QWindow* window = ATExplore->window()->windowHandle();
    const QPoint dot(PlaceAt(3).X - MapWin->HorizontalPosition(), PlaceAt(3).Y - MapWin->VerticalPosition());
    // The hint is placed at the pointer, which the offscreen screen keeps only when told.
    QCursor::setPos(MapWin->mapToGlobal(dot));
    QTest::mouseMove(window, MapWin->mapTo(MapWin->window(), dot + QPoint(1, 0)));
    QTest::mouseMove(window, MapWin->mapTo(MapWin->window(), dot));
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(PlaceLabel(3)));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
}

// The outline of each ten-mile segment stays inside (x0 + 73i, 0) to
// (x0 + 73i + 73, 9), right and bottom excluded.
TEST_F(ExploreInputTest, MileScaleSegmentsLieInTheirBoxes)
{
    const QImage& scale = MapKey->MileScale();
    const int x0 = MapKey->ScaleStart();
    const QColor white(Qt::white), background(0, 40, 64);
    EXPECT_EQ(scale.pixelColor(x0 + 36, 0), white);
    EXPECT_EQ(scale.pixelColor(x0 + 36, 1), white);
    EXPECT_EQ(scale.pixelColor(x0 + 36, 2), background);
    EXPECT_EQ(scale.pixelColor(x0 + 36, 8), white);
    EXPECT_EQ(scale.pixelColor(x0 + 36, 9), background);
    EXPECT_EQ(scale.pixelColor(x0 - 1, 4), background);
    EXPECT_EQ(scale.pixelColor(x0, 4), white);
    EXPECT_EQ(scale.pixelColor(x0 + 72, 4), white);
    EXPECT_EQ(scale.pixelColor(x0 + 71, 4), white);
    EXPECT_EQ(scale.pixelColor(x0 + 70, 4), background);
    EXPECT_EQ(scale.pixelColor(x0 + 73 + 36, 9), background);
}

} // namespace
