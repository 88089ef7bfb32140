/*
 * Builds and runs the explore screen for one place at a time. The constructor makes the controls,
 * the menu and five timers. ExploreSetUp lays them out from the screen size and creates the
 * picture cache, and ReleaseExplore undoes this. Moves between places go through LeavePlace and
 * then ArriveAtPlace. currentTab_ ties the code together: 0 means the map is showing, and
 * 1..TabViewCount() means that tab's photograph and caption are showing. ExploreMode decides what
 * an arrival starts, and non-spontaneous show and hide events re-arrive at or leave ExplorePlace.
 */
#include "screens/explore/ExploreWindow.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "pictures/PictureCache.h"
#include "platform/Fonts.h"
#include "platform/SystemText.h"
#include "platform/WindowTimer.h"
#include "program/PopupMenus.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/SetUpGuard.h"
#include "screens/explore/CaptionBox.h"
#include "screens/explore/ExploreGlyphs.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/StretchedPicture.h"
#include "screens/explore/ViewTabStrip.h"
#include "screens/info/AboutBox.h"
#include "screens/info/HelpWindow.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// ShowIntervalMs is read once here as the starting interval of the show and to-view timers;
// ArriveAtPlace sets the to-view interval again on each arrival.
TATExplore::TATExplore() : ProgramWindow("ATExplore", WindowRole::Screen)
{
    SetColours(WindowColour, Qt::white);
    BuildControls();
    BuildMenu();
    showTimer_ = new WindowTimer(this, "ShowTimer", ShowIntervalMs, [this] { ShowTimerTimer(); });
    toViewTimer_ = new WindowTimer(this, "ToViewTimer", ShowIntervalMs, [this] { ToViewTimerTimer(); });
    toShowTimer_ = new WindowTimer(this, "ToShowTimer", 500, [this] { ToShowTimerTimer(); });
    toCacheTimer_ = new WindowTimer(this, "ToCacheTimer", 0, [this] { ToCacheTimerTimer(); });
    focusTimer_ = new WindowTimer(this, "FocusTimer", 1000, [this] { FocusTimerTimer(); });
    // Keys reach the screen's handler first, whichever control has the focus.
    qApp->installEventFilter(this);
}

// Parents the button to stepPanel_, so stepPanel_ must already exist when this is called.
QPushButton* TATExplore::StepButton(const char* name, const QString& caption, const QString& hint,
                                    void (TATExplore::*click)())
{
    auto* button = new QPushButton(caption, stepPanel_);
    button->setObjectName(name);
    button->setToolTip(hint);
    connect(button, &QPushButton::clicked, this, click);
    return button;
}

void TATExplore::BuildControls()
{
    // Both pictures start hidden, and ShowViewTab shows the one that fits the photograph. A click
    // on either acts as the next-view command.
    lanPicture_ = new StretchedPicture(this, "LanPicture");
    portPicture_ = new StretchedPicture(this, "PortPicture");
    for (StretchedPicture* picture : {lanPicture_, portPicture_}) {
        picture->hide();
        connect(picture, &StretchedPicture::Clicked, this, &TATExplore::NextPButtonClick);
    }
    lanCap_ = new CaptionBox(this, "LanCap", Qt::AlignHCenter);
    portCap_ = new CaptionBox(this, "PortCap", Qt::AlignLeft);
    connect(lanCap_, &QTextEdit::selectionChanged, this, &TATExplore::LanCapSelectionChange);
    connect(portCap_, &QTextEdit::selectionChanged, this, &TATExplore::PortCapSelectionChange);
    // A plain click moves the caret without selecting: also a selection change.
    connect(lanCap_, &QTextEdit::cursorPositionChanged, this, &TATExplore::LanCapSelectionChange);
    connect(portCap_, &QTextEdit::cursorPositionChanged, this, &TATExplore::PortCapSelectionChange);
    // Both boxes start hidden. Entering either box arms focusTimer_ for one second, and
    // CaptionSelectionChange disarms it again.
    for (CaptionBox* box : {lanCap_, portCap_}) {
        box->hide();
        connect(box, &CaptionBox::Entered, this, [this] {
            focusTimer_->SetInterval(1000);
            focusTimer_->SetEnabled(true);
        });
    }

    titlePanel_ = new QFrame(this);
    titlePanel_->setObjectName("TitlePanel");
    titlePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette silver = titlePanel_->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    silver.setColor(QPalette::WindowText, Qt::black);
    titlePanel_->setPalette(silver);
    titlePanel_->setAutoFillBackground(true);
    titlePanelText_ = new QLabel("Wisterlea (Vozo Zivirezi)", titlePanel_);
    titlePanelText_->setObjectName("TitlePanelText");
    titlePanelText_->setAlignment(Qt::AlignCenter);
    titlePanelText_->setWordWrap(true);
    auto* titleLayout = new QVBoxLayout(titlePanel_);
    titleLayout->setContentsMargins(1, 1, 1, 1);
    titleLayout->addWidget(titlePanelText_);

    tabs_ = new ViewTabStrip(this);
    connect(tabs_, &ViewTabStrip::TabClicked, this, &TATExplore::TabBtnClick);

    // Must be created before the StepButton calls below, which parent their buttons to it.
    stepPanel_ = new QFrame(this);
    stepPanel_->setObjectName("StepPanel");
    stepPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    backButton_ = StepButton("BackButton", "Back", "Step back (Delete key)", &TATExplore::BackButtonClick);
    northButton_ = StepButton("NorthButton", "N", "Step North (Cursor Up key)", &TATExplore::NorthButtonClick);
    eastButton_ = StepButton("EastButton", "E", "Step East (Cursor Right key)", &TATExplore::EastButtonClick);
    southButton_ = StepButton("SouthButton", "S", "Step South (Cursor Down key)", &TATExplore::SouthButtonClick);
    westButton_ = StepButton("WestButton", "W", "Step West (Cursor Left key)", &TATExplore::WestButtonClick);
    // The coast buttons share the compass panel. ExploreSetUp hides them, and ArriveAtPlace shows
    // them only in coast stepping.
    clockButton_ = StepButton("ClockButton", "", "Step clockwise around coast (Cursor Right key)",
                              &TATExplore::ClockButtonClick);
    clockButton_->setIcon(CoastGlyph(true));
    aClockButton_ = StepButton("AClockButton", "", "Step anti-clockwise around coast (Cursor Left key)",
                               &TATExplore::AClockButtonClick);
    aClockButton_->setIcon(CoastGlyph(false));
    // No step button takes the keyboard focus on a click, so the keys named in their hints stay
    // with the screen.
    for (QPushButton* b : {backButton_, northButton_, eastButton_, southButton_, westButton_, clockButton_, aClockButton_})
        b->setFocusPolicy(Qt::NoFocus);
    // Back stays disabled until PushHistory records a place.
    backButton_->setEnabled(false);
    withinSet_ = new QCheckBox("Explore in found set", stepPanel_);
    withinSet_->setObjectName("WithinSet");
    withinSet_->setToolTip("Move within set found by Tour, Timeline or Search");
    withinSet_->setFocusPolicy(Qt::NoFocus);
    QPalette white = withinSet_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    withinSet_->setPalette(white);
    connect(withinSet_, &QCheckBox::clicked, this, &TATExplore::WithinSetClick);

    mapButton_ = new QToolButton(this);
    mapButton_->setObjectName("MapButton");
    mapButton_->setToolTip("See map (Zero key or Ctrl while held down)");
    mapButton_->setIcon(MapGlyph());
    mapButton_->setIconSize(QSize(27, 22));
    // The screen filters the map button's events. PreventContextMenu stops a right press from
    // opening a menu, which leaves the right-button release to MapButtonMouseUp.
    mapButton_->installEventFilter(this);
    mapButton_->setContextMenuPolicy(Qt::PreventContextMenu);
    iconImage_ = new QToolButton(this);
    iconImage_->setObjectName("IconImage");
    iconImage_->setToolTip("Go to control screen (Home key)");
    iconImage_->setIcon(ControlScreenGlyph());
    iconImage_->setIconSize(QSize(40, 28));
    connect(iconImage_, &QToolButton::clicked, this, &TATExplore::IconImageClick);
    closeBtn_ = new QPushButton(this);
    closeBtn_->setObjectName("CloseBtn");
    closeBtn_->setToolTip("Exit Wisterlea (Vozo Zivirezi)");
    closeBtn_->setIcon(ExitGlyph());
    connect(closeBtn_, &QPushButton::clicked, this, &TATExplore::CloseBtnClick);
    nextPButton_ = new QPushButton(this);
    nextPButton_->setObjectName("NextPButton");
    nextPButton_->setToolTip("Next view (Enter key)");
    nextPButton_->setIcon(NextViewGlyph());
    nextPButton_->setIconSize(QSize(24, 20));
    connect(nextPButton_, &QPushButton::clicked, this, &TATExplore::NextPButtonClick);
    sShowButton_ = new QPushButton(this);
    sShowButton_->setObjectName("SShowButton");
    sShowButton_->setToolTip("Start/stop local slideshow (F5)");
    sShowButton_->setIconSize(QSize(24, 20));
    connect(sShowButton_, &QPushButton::clicked, this, &TATExplore::SShowButtonClick);
    // The two hidden, disabled dummies only hold the start and stop glyphs. The slideshow button
    // begins with the start glyph, matching startGlyphShown_ = true.
    glyphDummyN_ = new QToolButton(this);
    glyphDummyN_->setObjectName("GlyphDummyN");
    glyphDummyN_->setIcon(ShowStartGlyph());
    glyphDummyS_ = new QToolButton(this);
    glyphDummyS_->setObjectName("GlyphDummyS");
    glyphDummyS_->setIcon(ShowStopGlyph());
    for (QToolButton* dummy : {glyphDummyN_, glyphDummyS_}) {
        dummy->hide();
        dummy->setEnabled(false);
    }
    sShowButton_->setIcon(glyphDummyN_->icon());
    // The list type is spelled out because the braced list mixes QToolButton and QPushButton
    // pointers, from which no single element type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{mapButton_, iconImage_, closeBtn_, nextPButton_, sShowButton_})
        w->setFocusPolicy(Qt::NoFocus);
}

void TATExplore::BuildMenu()
{
    ePopupMenu_ = new QMenu(this);
    ePopupMenu_->setObjectName("EPopupMenu");
    const ScreenMenuHead head = AddScreenMenuHead(ePopupMenu_, "EMinimise", "ESeparate1", "EHelp");
    connect(head.minimise, &QAction::triggered, this, &TATExplore::EMinimiseClick);
    about_ = head.about;
    eHelp_ = head.help;
    connect(about_, &QAction::triggered, this, [] { ShowAboutBox(); });
    connect(eHelp_, &QAction::triggered, this, [] { ShowHelp(); });
    // Copy Image and Copy Caption begin hidden in the menu.
    QAction* copyImage = AddMenuItem(ePopupMenu_, "ECopyImage", "&Copy Image");
    copyImage->setVisible(false);
    connect(copyImage, &QAction::triggered, this, &TATExplore::ECopyImageClick);
    QAction* copyCaption = AddMenuItem(ePopupMenu_, "ECopyCaption", "Copy Cap&tion");
    copyCaption->setVisible(false);
    connect(copyCaption, &QAction::triggered, this, &TATExplore::ECopyCaptionClick);
    ePrint_ = AddMenuItem(ePopupMenu_, "EPrint", "&Print Image");
    ePrint_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(ePrint_, &QAction::triggered, this, &TATExplore::EPrintClick);
    ePrinterSetup_ = AddMenuItem(ePopupMenu_, "EPrinterSetup", "Printer Set&up...");
    connect(ePrinterSetup_, &QAction::triggered, this, &TATExplore::EPrinterSetupClick);
    // Adding these actions to the window itself makes their shortcuts, such as Ctrl+P, work while
    // the screen is active and the menu is closed.
    addActions({eHelp_, ePrint_});
}

void TATExplore::ExploreSetUp()
{
    // Does nothing until ReadyForSetUp allows it, and then setUp_ records that the cache exists.
    if (!ReadyForSetUp())
        return;
    const int W = ScreenWidth, H = ScreenHeight;
    // The third argument scales 12 by the width over 800: a width of 800 gives 12, and 1024 gives
    // 12288 / 800, which truncates to 15.
    layout_ = ComputeExploreLayout(W, H, W * 12 / 800, withinSet_->sizeHint());
    setGeometry(0, 0, W, H);
    lanPicture_->setGeometry(layout_.lanPicture);
    portPicture_->setGeometry(layout_.portPicture);
    titlePanel_->setGeometry(layout_.titlePanel);
    titlePanelText_->setFont(ProgramFont(FontFace::TimesNewRoman, layout_.titleFontHeight, true));
    closeBtn_->setGeometry(layout_.closeBtn);
    sShowButton_->setGeometry(layout_.sShowButton);
    nextPButton_->setGeometry(layout_.nextPButton);
    iconImage_->setGeometry(layout_.iconImage);
    tabs_->LayOut(layout_);
    mapButton_->setGeometry(layout_.mapButton);
    stepPanel_->setGeometry(layout_.stepPanel);
    withinSet_->setGeometry(layout_.withinSet);
    backButton_->setGeometry(layout_.backButton);
    northButton_->setGeometry(layout_.northButton);
    southButton_->setGeometry(layout_.southButton);
    eastButton_->setGeometry(layout_.eastButton);
    westButton_->setGeometry(layout_.westButton);
    clockButton_->setGeometry(layout_.clockButton);
    aClockButton_->setGeometry(layout_.aClockButton);
    clockButton_->hide();
    aClockButton_->hide();
    const QFont captionFont = ProgramFont(FontFace::MsSansSerif, layout_.captionFontHeight);
    lanCap_->setGeometry(layout_.lanCap);
    portCap_->setGeometry(layout_.portCap);
    for (CaptionBox* box : {lanCap_, portCap_})
        box->setFont(captionFont);
    ClearHistory();
    CreatePictureCache();
    setUp_ = true;
}

// Stops all five timers and the tab strip's repeat. The cache is freed only if ExploreSetUp
// created it.
void TATExplore::ReleaseExplore()
{
    StopArrivalTimers();
    tabs_->StopRepeat();
    showTimer_->SetEnabled(false);
    focusTimer_->SetEnabled(false);
    if (setUp_)
        FreePictureCache();
    ClearHistory();
}

int TATExplore::TabViewCount() const
{
    return tabs_->TabViewCount();
}

int TATExplore::FirstVisibleTab() const
{
    return tabs_->FirstVisibleTab();
}

bool TATExplore::LocalShowRunning() const
{
    return showTimer_->Enabled();
}

void TATExplore::RemoveFocus()
{
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
}

// loadingView is read with load(); a value of -1 means no view is being loaded.
bool TATExplore::PictureLoading() const
{
    return PictureCache() && PictureCache()->loadingView.load() != -1;
}

// Tabs count from 1, and callers keep the tab within 1..TabViewCount(). Within the found set, tab
// t is foundViews_[t-1]. Otherwise it is FirstView + t - 1, so with a FirstView of 120, tab 3 is
// view 122.
int TATExplore::ViewOfTab(int tab) const
{
    if (ExploreWithinSet)
        return foundViews_[static_cast<size_t>(tab - 1)];
    return PlaceAt(ExplorePlace).FirstView + tab - 1;
}

void TATExplore::ArriveAtPlace(int place)
{
    // A place out of range, including the unchosen -1, leaves the screen as it is.
    if (place < 0 || place >= Tables.PlaceCount)
        return;
    // A place's views run from FirstView up to, but not including, EndOfPlaceViews. For example,
    // with views 40..45 where only 41 and 44 carry MatchedBit, the screen shows 2 tabs and
    // firstView is 41. If no view matches, the count is 0 and firstView falls back to the place's
    // first view.
    const int first = PlaceAt(place).FirstView, end = EndOfPlaceViews(place);
    int count = end - first;
    int firstView = first;
    foundViews_.clear();
    if (ExploreWithinSet) {
        for (int v = first; v < end; ++v)
            if (ViewAt(v).CategoryMaskB & MatchedBit)
                foundViews_.push_back(v);
        count = static_cast<int>(foundViews_.size());
        firstView = foundViews_.empty() ? first : foundViews_.front();
    }
    if (MapWin)
        MapWin->MoveMapTo(place);
    // Each arrival begins on the map, with no tab selected.
    currentTab_ = 0;
    tabs_->ResetTabs(count);

    // Coast stepping replaces the compass when exploring within the set in tour order; the compass
    // buttons' enabled states are then left as they were.
    const bool coast = ExploreWithinSet && TourOrderActive;
    for (QPushButton* b : {northButton_, southButton_, eastButton_, westButton_})
        b->setVisible(!coast);
    clockButton_->setVisible(coast);
    aClockButton_->setVisible(coast);
    if (!ExploreWithinSet) {
        // Outside the set, the enabled states come from the place's neighbour bits: 0x01 north,
        // 0x02 south, 0x04 east, 0x08 west.
        const int flags = PlaceAt(place).NeighbourFlags;
        northButton_->setEnabled(flags & 0x01);
        southButton_->setEnabled(flags & 0x02);
        eastButton_->setEnabled(flags & 0x04);
        westButton_->setEnabled(flags & 0x08);
    } else if (!coast) {
        northButton_->setEnabled(StepNorth(place) != -1);
        southButton_->setEnabled(StepSouth(place) != -1);
        eastButton_->setEnabled(StepEast(place) != -1);
        westButton_->setEnabled(StepWest(place) != -1);
    }
    if (MapWin)
        MapWin->ShowMap();

    // With a 6000 ms interval, following modes prefetch the first view at 2000 ms. ModeViewFollows
    // then shows the view at 6000 ms, and ModeShowGoesOn restarts the slideshow instead. Any other
    // mode only prefetches, after the full 6000 ms.
    switch (ExploreMode) {
    case ModeViewFollows:
        PrefetchAfter(firstView, ShowIntervalMs / 3);
        toViewTimer_->SetInterval(ShowIntervalMs);
        toViewTimer_->SetEnabled(true);
        break;
    case ModeShowGoesOn:
        PrefetchAfter(firstView, ShowIntervalMs / 3);
        StartLocalShow(ShowIntervalMs);
        break;
    default:
        PrefetchAfter(firstView, ShowIntervalMs);
        break;
    }
}

void TATExplore::LeavePlace(bool pushHistory)
{
    if (pushHistory)
        PushHistory(ExplorePlace);
    // The mode must be chosen before the slideshow is stopped below, because it reads
    // LocalShowRunning. A pending saved view keeps its mode.
    if (ExploreMode != ModeSavedWithShow && ExploreMode != ModeSavedView)
        ExploreMode = LocalShowRunning() ? ModeShowGoesOn : ModeStepping;
    if (LocalShowRunning())
        SShowButtonClick();
    // The next place starts its slideshow from tab 1.
    resumeTab_ = 1;
    if (currentTab_ > 0)
        tabs_->DeselectTab(currentTab_);
    currentTab_ = 0;
    StopArrivalTimers();
    // Any picture still loading for this place is cancelled.
    if (PictureLoading())
        CancelPictureLoad(false);
}

void TATExplore::ShowViewTab(int t)
{
    // Out-of-range tabs and the tab already showing are ignored, so showing the same tab again
    // does no reloading.
    if (t < 1 || t > TabViewCount())
        return;
    const int v = ViewOfTab(t);
    if (t == currentTab_)
        return;
    StopArrivalTimers();
    // Only a load of some other view is cancelled; a load already working on v is left running.
    if (PictureLoading() && PictureCache()->loadingView.load() != v)
        CancelPictureLoad(true);
    const QImage& picture = GetViewPicture(v);
    // If a quit was requested by the time the picture is ready, nothing more is shown.
    if (QuitRequested)
        return;
    // Coming from a tab deselects that tab, while coming from the map (tab 0) hides the map.
    if (currentTab_ > 0)
        tabs_->DeselectTab(currentTab_);
    else if (MapWin)
        MapWin->HideMap();
    RemoveFocus();
    tabs_->SelectTab(t);
    currentTab_ = t;
    tabs_->KeepInStrip(t);
    // A photograph taller than it is wide is upright. For example, 600x800 uses the upright
    // picture and its caption box, whereas 800x600 uses the landscape ones.
    const bool upright = picture.height() > picture.width();
    portPicture_->setVisible(upright);
    lanPicture_->setVisible(!upright);
    (upright ? portPicture_ : lanPicture_)->SetPicture(picture);
    // The hidden one would keep a photograph the cache has decoded over.
    (upright ? lanPicture_ : portPicture_)->SetPicture(QImage());
    ShowCaption(v, !upright);
    // Painted before the next view's decode starts, which would compete
    // with the paint for the processors. The updates that the controls just
    // shown ask for come first, or they would paint the screen a second time.
    // (While the frame timer runs, the paint waits for its next tick.)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    // Prefetches the next tab's view, wrapping around: with 5 tabs, tab 5 prefetches the view of
    // tab 1.
    PrefetchView(ViewOfTab(t == TabViewCount() ? 1 : t + 1));
}

// Swaps to the caption box that matches the picture's shape and fills it from the view's
// fixed-size Text field. A landscape caption gets one header line. An upright caption gets a title
// line, a second line and an empty line.
void TATExplore::ShowCaption(int v, bool landscape)
{
    CaptionBox* box = landscape ? lanCap_ : portCap_;
    CaptionBox* other = landscape ? portCap_ : lanCap_;
    // The box that stays is not hidden meanwhile: hiding it would repaint
    // what lies under it and then the box again.
    other->hide();
    // Only the box on show stays enabled.
    box->setEnabled(true);
    other->setEnabled(false);
    const ViewRecord& view = ViewAt(v);
    const std::string_view text(view.Text, sizeof view.Text);
    // Each piece ends at its length or at a NUL, whichever comes first.
    auto piece = [&](int offset, int length) {
        const std::string_view part = text.substr(static_cast<size_t>(offset), static_cast<size_t>(std::max(0, length)));
        return FromSystemText(part.substr(0, part.find('\0')));
    };
    QStringList header;
    if (landscape) {
        header << piece(0, view.CaptionOffset - 2);
    } else {
        header << piece(0, view.TitleOffset - 1) << piece(view.TitleOffset, view.CaptionOffset - view.TitleOffset - 2)
               << QString();
    }
    box->Fill(header, FromSystemText(ViewCaption(v)));
    box->show();
    // Records which view is on screen.
    currentView_ = v;
}

void TATExplore::ShowMapInstead()
{
    // The slideshow is stopped first, so it cannot bring a tab back over the map.
    if (LocalShowRunning())
        SShowButtonClick();
    if (currentTab_ > 0)
        tabs_->DeselectTab(currentTab_);
    currentTab_ = 0;
    if (MapWin)
        MapWin->ShowMap();
}

void TATExplore::TabBtnClick(int tab)
{
    RemoveFocus();
    // A click on the tab already showing does nothing.
    if (tab != currentTab_)
        ShowViewTab(tab);
}

void TATExplore::NextPButtonClick()
{
    RemoveFocus();
    // While the slideshow runs, the command advances the slideshow itself.
    if (LocalShowRunning()) {
        ShowTimerTimer();
        return;
    }
    // Without a slideshow, a place with 3 tabs cycles map, 1, 2, 3, map.
    if (currentTab_ < TabViewCount())
        ShowViewTab(currentTab_ + 1);
    else
        ShowMapInstead();
}

// Stops only the three delayed-arrival timers; the slideshow and focus timers keep running.
void TATExplore::StopArrivalTimers()
{
    toViewTimer_->SetEnabled(false);
    toShowTimer_->SetEnabled(false);
    toCacheTimer_->SetEnabled(false);
}

void TATExplore::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    // Spontaneous events, which come from the window system rather than from show() or hide(), do
    // not re-arrive at or leave the place.
    if (!event->spontaneous())
        FormShow();
}

void TATExplore::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TATExplore::FormShow()
{
    const int mode = ExploreMode;
    // A pending saved view is treated as a plain step during the arrival, so ArriveAtPlace starts
    // nothing.
    if (mode == ModeSavedWithShow || mode == ModeSavedView)
        ExploreMode = ModeStepping;
    ArriveAtPlace(ExplorePlace);
    // Within the set, the history is cleared.
    if (ExploreWithinSet)
        ClearHistory();
    // The box is disabled while its check is set, because WithinSetClick ignores a disabled box.
    // It is then enabled only when the found set is non-empty.
    withinSet_->setEnabled(false);
    withinSet_->setChecked(ExploreWithinSet);
    withinSet_->setEnabled(FoundSetNonEmpty());
    // The saved view comes back only when the place, the within-set choice and the found-set
    // generation all still match what SaveViewState recorded. Otherwise the mode stays
    // ModeStepping.
    if ((mode == ModeSavedWithShow || mode == ModeSavedView) && ExplorePlace == peekPlace_ &&
        ExploreWithinSet == peekWithinSet_ && FoundSetGeneration == peekGeneration_) {
        ExploreMode = mode;
        EndMapPeek();
    }
}

// The flash timer keeps running: the next ShowMap restarts it.
void TATExplore::FormHide()
{
    // Leaves the place without recording it in the history, and hides the map and its key along
    // with the screen.
    LeavePlace(false);
    if (MapWin)
        MapWin->hide();
    if (MapKey)
        MapKey->hide();
}

void TATExplore::contextMenuEvent(QContextMenuEvent* event)
{
    // The screen's menu opens where the right click happened.
    ePopupMenu_->popup(event->globalPos());
}
