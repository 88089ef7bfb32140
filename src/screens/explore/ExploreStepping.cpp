// The explore screen's moves: compass and coast steps, Back, the found-set
// switch, place names in captions, the map peek and leaving the screen.
#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "platform/AsciiCase.h"
#include "platform/SystemText.h"
#include "platform/WindowTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/ExitPath.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/CaptionBox.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/map/MapWindow.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>

void TATExplore::MoveTo(int place, bool pushHistory)
{
    LeavePlace(pushHistory);
    ExplorePlace = place;
    ArriveAtPlace(place);
}

void TATExplore::CompassStep(int (*query)(int), QPushButton* button)
{
    const int q = query(ExplorePlace);
    RemoveFocus();
    if (q == -1)
        button->setEnabled(false);
    else
        MoveTo(q, true);
}

void TATExplore::CoastStep(int (*query)(int))
{
    const int q = query(ExplorePlace);
    RemoveFocus();
    if (q != -1)
        MoveTo(q, true);
}

void TATExplore::NorthButtonClick()
{
    CompassStep(StepNorth, northButton_);
}

void TATExplore::SouthButtonClick()
{
    CompassStep(StepSouth, southButton_);
}

void TATExplore::EastButtonClick()
{
    CompassStep(StepEast, eastButton_);
}

void TATExplore::WestButtonClick()
{
    CompassStep(StepWest, westButton_);
}

void TATExplore::ClockButtonClick()
{
    CoastStep(StepClockwise);
}

void TATExplore::AClockButtonClick()
{
    CoastStep(StepAnticlockwise);
}

void TATExplore::BackButtonClick()
{
    const int q = PopHistory();
    RemoveFocus();
    if (q != -1)
        MoveTo(q, false);
}

void TATExplore::PushHistory(int place)
{
    if (history_.Push(place))
        backButton_->setEnabled(true);
}

int TATExplore::PopHistory()
{
    const int place = history_.Pop();
    if (history_.Count() == 0)
        backButton_->setEnabled(false);
    return place;
}

void TATExplore::ClearHistory()
{
    history_.Clear();
    backButton_->setEnabled(false);
}

void TATExplore::WithinSetClick()
{
    if (!FoundSetNonEmpty() || !withinSet_->isEnabled())
        return;
    ExploreWithinSet = withinSet_->isChecked();
    int target = ExplorePlace;
    if (ExploreWithinSet && !IsInFoundSet(ExplorePlace))
        target = NearestFoundPlace(PlaceAt(ExplorePlace).X, PlaceAt(ExplorePlace).Y, -1);
    MoveTo(target, false);
    if (ExploreWithinSet)
        ClearHistory();
    if (MapWin) {
        MapWin->RedrawMap();
    }
}

void TATExplore::LanCapSelectionChange()
{
    CaptionSelectionChange(lanCap_, true);
}

void TATExplore::PortCapSelectionChange()
{
    CaptionSelectionChange(portCap_, false);
}

// A double-clicked word that names a place goes there.
void TATExplore::CaptionSelectionChange(CaptionBox* box, bool landscape)
{
    if (!box->isVisible())
        return;
    focusTimer_->SetEnabled(false);
    // An empty selection (a plain click) names no place but still gives the focus back.
    const std::string word = ToSystemText(box->textCursor().selectedText());
    // The key is built in a buffer of 256 characters: a longer selection
    // cannot be a place name.
    constexpr size_t KeyBufferSize = 256;
    std::string key = word + (landscape && EqualIgnoringAsciiCase(word, "London") ? " Gov" : ",");
    int q = key.size() < KeyBufferSize ? FindPlaceByName(key) : -1;
    if (q != -1 && ExploreWithinSet && !IsInFoundSet(q))
        q = -1;
    RemoveFocus();
    if (q == -1 || q == ExplorePlace)
        box->ClearSelection();
    else
        MoveTo(q, true);
}

void TATExplore::IconImageClick()
{
    SaveViewState();
    ATHomeWin->show();
    hide();
}

void TATExplore::CloseBtnClick()
{
    const int mode = ExploreMode;
    SaveViewState();
    RemoveFocus();
    ExitReturnScreen = 1;
    ATHomeWin->CloseBtnClick();
    // After Cancel the screen is still up with its view: nothing was left,
    // so no saved view may be pending (it would stop Ctrl from peeking).
    if (!QuitRequested && isVisible())
        ExploreMode = mode;
}

void TATExplore::MapButtonMouseDown(Qt::MouseButton button)
{
    if ((button == Qt::LeftButton || button == Qt::MiddleButton) && currentTab_ != 0)
        ShowMapInstead();
}

// The button keeps its right-button release (no menu opens on the press):
// it ends a pending peek, and otherwise brings the screen's menu.
void TATExplore::MapButtonMouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    if (ExploreMode == ModeSavedWithShow || ExploreMode == ModeSavedView)
        EndMapPeek();
    else
        ePopupMenu_->popup(QCursor::pos());
}

void TATExplore::SaveViewState()
{
    if (currentTab_ == 0)
        return;
    ExploreMode = LocalShowRunning() ? ModeSavedWithShow : ModeSavedView;
    peekTab_ = currentTab_;
    peekPlace_ = ExplorePlace;
    peekWithinSet_ = ExploreWithinSet;
    peekGeneration_ = FoundSetGeneration;
}

void TATExplore::EndMapPeekIfReleased()
{
    if ((ExploreMode == ModeSavedWithShow || ExploreMode == ModeSavedView) &&
        !(QGuiApplication::queryKeyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
        EndMapPeek();
}

void TATExplore::BeginMapPeek()
{
    if (currentTab_ == 0)
        return;
    SaveViewState();
    ShowMapInstead();
}

void TATExplore::EndMapPeek()
{
    if (ExplorePlace == peekPlace_ && ExploreWithinSet == peekWithinSet_ && FoundSetGeneration == peekGeneration_) {
        if (ExploreMode == ModeSavedWithShow) {
            showCycles_ = 1;
            resumeTab_ = peekTab_;
            SShowButtonClick();
            ExploreMode = ModeShowGoesOn;
        } else {
            ShowViewTab(peekTab_);
            ExploreMode = ModeViewFollows;
        }
    } else if (currentTab_ != 0) {
        ExploreMode = ModeViewFollows;
    } else if (ExploreMode == ModeSavedWithShow) {
        ExploreMode = ModeShowGoesOn;
        ToShowTimerTimer();
    } else {
        ExploreMode = ModeViewFollows;
        ToViewTimerTimer();
    }
}
