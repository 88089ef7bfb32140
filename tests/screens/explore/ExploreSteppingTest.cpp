/*
 * Tests moving between places in the explore window: the compass step buttons and keys, the back
 * history, switching into and out of a found set, and the coast tour order. It also covers place
 * names in captions acting as links, the Ctrl and Shift peeks at the map, and the map button.
 * SetUp changes the region before StartWith: place 2 gets a caption naming London, places 5 and 12
 * share one category bit, and five places carry CoastViewBit. FindCategories with those bits then
 * builds the found sets the tests use. Tests drive the window through keys, its public handlers
 * and the globals ExplorePlace, ExploreMode and ExploreWithinSet.
 */
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "program/ProgramWindows.h"
#include "screens/explore/CaptionBox.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/ExitDialog.h"
#include "screens/map/MapWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>

namespace {

class ExploreSteppingTest : public ExploreFixture {
protected:
    void SetUp() override
    {
        RegionDescription region = Region();
        region.places[2].views[0].caption = "Walk to London";
        // Places 5 and 12 make a found set; the coast tour's places carry the coast bit.
        for (int p : {5, 12})
            region.places[static_cast<size_t>(p)].views[0].maskA |= 0x1000;
        for (int p : {23, 17, 11, 2, 0})
            region.places[static_cast<size_t>(p)].views[0].maskA |= CoastViewBit;
        StartWith(region);
    }
    void ShowInFoundSet(int place)
    {
        // The place, a fresh mode and the within-set flag are set before show, which the tests
        // rely on to arrive at that place inside the found set.
        ExplorePlace = place;
        ExploreMode = ModeAfresh;
        ExploreWithinSet = true;
        ATExplore->show();
    }
    // Selects a word of a caption as a double-click does.
    void SelectWord(const char* boxName, const QString& word)
    {
        auto* box = ATExplore->findChild<CaptionBox*>(boxName);
        const int at = box->toPlainText().indexOf(word);
        ASSERT_GE(at, 0);
        QTextCursor cursor = box->textCursor();
        // The selection is set through setTextCursor, and the tests expect the box to act on that.
        // The ASSERT leaves only this helper when the word is missing.
        cursor.setPosition(at);
        cursor.setPosition(at + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
};

TEST_F(ExploreSteppingTest, AStepThatFindsNothingDisablesItsButton)
{
    GoTo(0);
    QPushButton* north = Button("NorthButton");
    EXPECT_FALSE(north->isEnabled());
    // The button is forced on and clicked to show that a step finding no place turns it off again,
    // without moving or adding to the history.
    north->setEnabled(true);
    north->click();
    EXPECT_FALSE(north->isEnabled());
    EXPECT_EQ(ExplorePlace, 0);
    EXPECT_EQ(ATExplore->HistoryCount(), 0);
}

TEST_F(ExploreSteppingTest, BackGoesBack512TimesAfter600Steps)
{
    GoTo(10);
    std::vector<int> left; // the place each step started from
    // Down and Up alternate so every step moves; left keeps the place each step started from.
    for (int step = 1; step <= 600; ++step) {
        left.push_back(ExplorePlace);
        Key(step % 2 == 1 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(ExplorePlace, left.back());
    }
    QPushButton* back = Button("BackButton");
    // Delete and Backspace both go back. Press n returns to where step 601 - n started, so the
    // first press gives left[599]. After 512 presses back is disabled, leaving the starts of the
    // first 88 steps out of reach.
    for (int press = 1; press <= 512; ++press) {
        ASSERT_TRUE(back->isEnabled()) << press;
        Key(press % 2 == 1 ? Qt::Key_Delete : Qt::Key_Backspace);
        ASSERT_EQ(ExplorePlace, left[static_cast<size_t>(600 - press)]) << press;
    }
    EXPECT_FALSE(back->isEnabled());
    const int place = ExplorePlace;
    // With the history empty, a direct call to the handler leaves the place unchanged.
    ATExplore->BackButtonClick();
    EXPECT_EQ(ExplorePlace, place);
}

TEST_F(ExploreSteppingTest, FoundSetSwitchMovesToTheNearestMemberAndClearsHistory)
{
    ASSERT_EQ(FindCategories(0x1000, 0), 2);
    GoTo(1);
    // The pushed entry gives the history something that switching into the found set must clear.
    ATExplore->PushHistory(0);
    auto* within = ATExplore->findChild<QCheckBox*>("WithinSet");
    ASSERT_TRUE(within->isEnabled());
    // From (200, 160): place 5 at (107, 400) is nearer than place 12 at (314, 820).
    within->click();
    EXPECT_TRUE(ExploreWithinSet);
    EXPECT_EQ(ExplorePlace, 5);
    EXPECT_EQ(ATExplore->HistoryCount(), 0);
    EXPECT_FALSE(Button("BackButton")->isEnabled());
    EXPECT_EQ(ATExplore->TabViewCount(), 1);
    EXPECT_FALSE(Button("NorthButton")->isEnabled());
    EXPECT_TRUE(Button("SouthButton")->isEnabled());

    // Down now steps within the found set from 5 to 12. Leaving the set keeps the place and the
    // one step taken after the switch.
    Key(Qt::Key_Down);
    EXPECT_EQ(ExplorePlace, 12);
    within->click();
    EXPECT_FALSE(ExploreWithinSet);
    EXPECT_EQ(ExplorePlace, 12);
    EXPECT_EQ(ATExplore->HistoryCount(), 1);
}

TEST_F(ExploreSteppingTest, ArrowsFollowTheCoastWhileTheTourOrderIsActive)
{
    ASSERT_EQ(FindCategories(CoastViewBit, 0), 5);
    // With the coast order applied inside the found set, the clock buttons replace the compass
    // ones. Right and Left move along the tour, Up and Down leave the place alone, and only the
    // three sideways moves enter the history.
    ApplyCoastOrder();
    ShowInFoundSet(23);
    EXPECT_TRUE(Button("ClockButton")->isVisible());
    EXPECT_FALSE(Button("NorthButton")->isVisible());
    Key(Qt::Key_Right);
    EXPECT_EQ(ExplorePlace, 17);
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    EXPECT_EQ(ExplorePlace, 17);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(ExplorePlace, 0);
    EXPECT_EQ(ATExplore->HistoryCount(), 3);

    ATExplore->hide();
    GoTo(23);
    EXPECT_FALSE(Button("ClockButton")->isVisible());
    EXPECT_TRUE(Button("NorthButton")->isVisible());
    // Outside the found set the compass buttons return, and Up leads to a place with a smaller Y.
    Key(Qt::Key_Up);
    EXPECT_LT(PlaceAt(ExplorePlace).Y, PlaceAt(23).Y);
}

TEST_F(ExploreSteppingTest, PlaceNamesInCaptionsAreLinks)
{
    GoTo(3);
    ATExplore->ShowViewTab(1);
    SelectWord("LanCap", "Walk");
    // Walk names no place, so nothing moves, but the selection is cleared.
    EXPECT_EQ(ExplorePlace, 3);
    EXPECT_FALSE(ATExplore->findChild<CaptionBox*>("LanCap")->textCursor().hasSelection());
    // One letter of a name is not a name.
    SelectWord("LanCap", "Ab");
    EXPECT_EQ(ExplorePlace, 3);
    SelectWord("LanCap", "Place05");
    EXPECT_EQ(ExplorePlace, 5);
    EXPECT_EQ(ATExplore->HistoryCount(), 1);

    ATExplore->BackButtonClick();
    ATExplore->ShowViewTab(1);
    // In the landscape caption, London leads to the place named London Gov; the upright caption
    // further down finds London itself.
    SelectWord("LanCap", "London");
    EXPECT_EQ(PlaceName(ExplorePlace), "London Gov");

    // Beside an upright picture the word is looked up with the comma.
    ATExplore->hide();
    GoTo(2);
    ATExplore->ShowViewTab(1);
    SelectWord("PortCap", "London");
    EXPECT_EQ(PlaceName(ExplorePlace), "London");
}

TEST_F(ExploreSteppingTest, ADoubleClickOnANameInACaptionGoesThere)
{
    GoTo(3);
    ATExplore->ShowViewTab(1);
    auto* box = ATExplore->findChild<CaptionBox*>("LanCap");
    QTextCursor onWord(box->document());
    onWord.setPosition(box->toPlainText().indexOf("Place05") + 2);
    const QPoint at = box->cursorRect(onWord).center();
    // Press, release, double-click and release are sent, with no button held on release, at the
    // middle of the cursor rectangle two letters into Place05.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, box->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &event);
    }
    EXPECT_EQ(ExplorePlace, 5);
}

TEST_F(ExploreSteppingTest, CaptionLinksStayInTheFoundSet)
{
    // The found set holds the two marked places and the five coast places, 2 + 5 = 7. Following
    // London from place 2 inside it leaves the place at 2.
    ASSERT_EQ(FindCategories(0x1000 | CoastViewBit, 0), 7);
    ShowInFoundSet(2);
    ATExplore->ShowViewTab(1);
    SelectWord("PortCap", "London");
    EXPECT_EQ(ExplorePlace, 2);
}

TEST_F(ExploreSteppingTest, CtrlPeeksAtTheMapAndBringsTheViewBack)
{
    GoTo(4);
    ATExplore->ShowViewTab(2);
    // Ctrl down peeks at the map and saves the view. Ctrl up brings back tab 2 and leaves the mode
    // at ModeViewFollows.
    Key(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    EXPECT_TRUE(MapWin->isVisible());
    EXPECT_EQ(ExploreMode, ModeSavedView);
    KeyUp(Qt::Key_Control);
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    EXPECT_FALSE(MapWin->isVisible());
    EXPECT_EQ(ExploreMode, ModeViewFollows);

    // With the map on screen Ctrl does nothing.
    ATExplore->ShowMapInstead();
    Key(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(ExploreMode, ModeViewFollows);
    KeyUp(Qt::Key_Control);
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
}

TEST_F(ExploreSteppingTest, APeekRestartsTheLocalShowAtTheSameView)
{
    GoTo(0);
    ATExplore->SShowButtonClick();
    WaitForDecoder();
    // One tick of the show timer moves the local show on to tab 2.
    ATExplore->ShowTimerTimer();
    ASSERT_EQ(ATExplore->CurrentTab(), 2);
    // Shift stops the running show and saves it with the view; releasing Shift starts it again at
    // the same tab.
    Key(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(ATExplore->LocalShowRunning());
    EXPECT_EQ(ExploreMode, ModeSavedWithShow);
    KeyUp(Qt::Key_Shift);
    EXPECT_TRUE(ATExplore->LocalShowRunning());
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    EXPECT_EQ(ExploreMode, ModeShowGoesOn);
}

TEST_F(ExploreSteppingTest, AMoveOnTheMapDuringAPeekShowsTheNewPlacesFirstView)
{
    GoTo(4);
    ATExplore->ShowViewTab(2);
    Key(Qt::Key_Control, Qt::ControlModifier);
    const PlaceRecord& target = PlaceAt(8);
    // The click point is in the map window's own coordinates: the place's map position less the
    // map's scroll position.
    MapWin->SetClickPoint(QPoint(target.X - MapWin->HorizontalPosition(), target.Y - MapWin->VerticalPosition()));
    MapWin->FormClick();
    EXPECT_EQ(ExplorePlace, 8);
    EXPECT_EQ(ExploreMode, ModeSavedView);
    WaitForDecoder();
    // Releasing Ctrl shows tab 1 with the new place's first view, not the tab 2 saved at place 4.
    KeyUp(Qt::Key_Control);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    EXPECT_EQ(ATExplore->CurrentView(), FirstViewOf(8));
}

TEST_F(ExploreSteppingTest, CancellingTheExitKeepsTheViewAndCtrlStillPeeks)
{
    // Answer sets the exit dialog's reply for this test and is cleared right after the close, so
    // no later code sees this reply.
    TExitInfoDlg::Answer = [] { return ExitDialogCancel; };
    GoTo(4);
    ATExplore->ShowViewTab(2);
    ATExplore->CloseBtnClick();
    TExitInfoDlg::Answer = nullptr;
    EXPECT_TRUE(ATExplore->isVisible());
    EXPECT_TRUE(ATExplore->isEnabled());
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
    // The cancelled exit leaves the mode at ModeAfresh, yet Ctrl still peeks and returns to tab 2.
    EXPECT_EQ(ExploreMode, ModeAfresh);
    Key(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
    KeyUp(Qt::Key_Control);
    EXPECT_EQ(ATExplore->CurrentTab(), 2);
}

TEST_F(ExploreSteppingTest, MapButtonShowsTheMapOnlyForLeftAndMiddle)
{
    GoTo(4);
    ATExplore->ShowViewTab(1);
    // A right press leaves the view in place; a middle press shows the map.
    ATExplore->MapButtonMouseDown(Qt::RightButton);
    EXPECT_EQ(ATExplore->CurrentTab(), 1);
    ATExplore->MapButtonMouseDown(Qt::MiddleButton);
    EXPECT_EQ(ATExplore->CurrentTab(), 0);
}

} // namespace
