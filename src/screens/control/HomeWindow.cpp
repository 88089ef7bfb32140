/*
 * Builds and runs the control screen: a title panel, a five-sheet tab control, the mini map, the
 * explore icon, two bars, an exit button and a context menu. LayoutRoutine sizes everything from
 * ScreenWidth and ScreenHeight, then checks that the data files answer, loads the tables and fills
 * the Go To list, ending the program through Shutdown on any failure. HomeTabsChange drives each
 * sheet's show and hide steps, and the Go To sheet's marks follow focus entering and leaving the
 * Go To box. Clicks on the mini map or the icon set the explore or show globals, show that screen
 * and hide this one.
 */
#include "screens/control/HomeWindow.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "data/TourTopics.h"
#include "pictures/MapTileNames.h"
#include "pictures/PictureCache.h"
#include "platform/Beep.h"
#include "platform/DataFiles.h"
#include "platform/FilesAnswer.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemText.h"
#include "platform/WindowTimer.h"
#include "program/PopupMenus.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/SetUpGuard.h"
#include "program/SharedMessages.h"
#include "program/Shutdown.h"
#include "program/StateBits.h"
#include "screens/AllWindows.h"
#include "screens/control/ControlState.h"
#include "screens/control/DrawnPicture.h"
#include "screens/control/ExitPath.h"
#include "screens/control/GoToCombo.h"
#include "screens/control/HomeTabs.h"
#include "screens/control/MiniMapView.h"
#include "screens/control/SearchSheet.h"
#include "screens/control/SlideshowSheet.h"
#include "screens/control/TimelineSheet.h"
#include "screens/control/TourSheet.h"
#include "screens/control/WhiteText.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/AboutBox.h"
#include "screens/info/ExitDialog.h"
#include "screens/info/HelpWindow.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowState.h"
#include "screens/slideshow/ShowWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The shared mini-map picture: made blank in LayoutRoutine, loaded by LoadMiniMap, emptied by
// FreeMiniMap, and passed to the view whenever marks are cleared.
QImage MiniMapBitmap;

namespace {

const QColor Silver(192, 192, 192);

// Indexes follow the order of addTab: the Go To sheet is added at the end of BuildGoToSheet,
// before the four others.
enum Sheet { GoToTab = 0, SearchTab = 1, TimelineTab = 2, TourTab = 3, SlideshowTab = 4 };

// A click goes between unchecked and checked; the grey state is set by
// code only, while the Go To box has the focus.
class MarkBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // From the grey state a click checks the box.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// A silver panel with a raised 2-pixel frame; autofill makes the palette colour paint its
// background.
QFrame* RaisedPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Silver);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

TATHomeWin::TATHomeWin() : ProgramWindow("ATHomeWin", WindowRole::Screen)
{
    setWindowTitle("Wisterlea Home/Control Screen");
    SetColours(WindowColour, Qt::white);
    BuildControls();
    // Layout runs at construction only on the first start and while not quitting; otherwise
    // nothing is laid out here.
    if (FirstStart && !QuitRequested)
        LayoutRoutine();
}

void TATHomeWin::BuildControls()
{
    prodTitle_ = RaisedPanel(this, "ProdTitle");
    prodTitleText_ = new QLabel("Wisterlea (Vozo Zivirezi)", prodTitle_);
    prodTitleText_->setAlignment(Qt::AlignCenter);
    QPalette black = prodTitleText_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    prodTitleText_->setPalette(black);
    auto* titleLayout = new QVBoxLayout(prodTitle_);
    titleLayout->addWidget(prodTitleText_);

    homeTabs_ = new HomeTabs(this);
    homeTabs_->setObjectName("HomeTabs");
    BuildGoToSheet();
    searchSheet_ = new SearchSheet(this);
    homeTabs_->addTab(searchSheet_, "Search");
    timelineSheet_ = new TimelineSheet(this);
    homeTabs_->addTab(timelineSheet_, "Timeline");
    tourSheet_ = new TourSheet(this);
    homeTabs_->addTab(tourSheet_, "Tour");
    showSheet_ = new SlideshowSheet(this);
    homeTabs_->addTab(showSheet_, "Slideshow");
    // The sheets show the window's dark blue with white text.
    for (int i = 0; i < homeTabs_->count(); ++i) {
        QWidget* sheet = homeTabs_->widget(i);
        QPalette p = sheet->palette();
        p.setColor(QPalette::Window, WindowColour);
        p.setColor(QPalette::WindowText, Qt::white);
        sheet->setPalette(p);
        sheet->setAutoFillBackground(true);
    }
    QPalette tabs = homeTabs_->tabBar()->palette();
    tabs.setColor(QPalette::WindowText, Qt::black);
    tabs.setColor(QPalette::ButtonText, Qt::black);
    homeTabs_->tabBar()->setPalette(tabs);
    // Connected after all five tabs exist, so the currentChanged sent when the first tab is added
    // does not reach HomeTabsChange.
    connect(homeTabs_, &QTabWidget::currentChanged, this, &TATHomeWin::HomeTabsChange);

    miniMap_ = new MiniMapView(this);
    connect(miniMap_, &MiniMapView::Clicked, this, &TATHomeWin::MiniMapClick);
    auto* icon = new DrawnPicture(this, "IconImage", PaintExploreIcon);
    icon->setToolTip("Go to explore screen (Home key)");
    connect(icon, &DrawnPicture::Clicked, this, &TATHomeWin::IconImageClick);
    iconImage_ = icon;
    leftBBar_ = RaisedPanel(this, "LeftBBar");
    rightBBar_ = RaisedPanel(this, "RightBBar");
    closeBtn_ = new QPushButton("Exit", this);
    closeBtn_->setObjectName("CloseBtn");
    closeBtn_->setToolTip("Exit Wisterlea (Vozo Zivirezi)");
    connect(closeBtn_, &QPushButton::clicked, this, &TATHomeWin::CloseBtnClick);

    homeMenu_ = new QMenu(this);
    homeMenu_->setObjectName("HomeMenu");
    connect(AddMenuItem(homeMenu_, "About", "&About..."), &QAction::triggered, this, [] { ShowAboutBox(); });
    QAction* help = AddMenuItem(homeMenu_, "HomeHelp", "&Help...");
    // F1 works without the menu open because the action is also added to the window itself.
    help->setShortcut(Qt::Key_F1);
    addAction(help);
    connect(help, &QAction::triggered, this, [] { ShowHelp(); });
    AddMenuSeparator(homeMenu_, "N1");
    connect(AddMenuItem(homeMenu_, "HomePrintSetup", "Printer Set&up..."), &QAction::triggered, this, [] {
        if (MapWin)
            MapWin->PrinterSetupBox();
    });

    // The timer fires every 700 ms; its handler disarms it and re-arms it after drawing.
    flashTimer_ = new WindowTimer(this, "MMFlashTimer", 700, [this] { MMFlashTimerTimer(); });
    // The window sees keys before its controls.
    qApp->installEventFilter(this);
}

void TATHomeWin::BuildGoToSheet()
{
    // Made without a parent; addTab at the end of this method reparents it into the tab control.
    goToSheet_ = new QWidget;
    goToSheet_->setObjectName("GoToSheet");
    startImage_ = new DrawnPicture(goToSheet_, "StartImage", PaintSignpost);
    label1_ = WhiteLabel(goToSheet_, "Label1", "Type a place name,\nor choose one below");
    markCheckBox_ = WithWhiteText(new MarkBox("Mark all places on map", goToSheet_), "MarkCheckBox");
    // Tristate lets code set the grey state that marks the Go To box as having focus.
    markCheckBox_->setTristate(true);
    connect(markCheckBox_, &QCheckBox::clicked, this, &TATHomeWin::MarkCheckBoxClick);
    label2_ = WhiteLabel(goToSheet_, "Label2", "Places:");
    goToCombo_ = new GoToCombo(goToSheet_);
    goButton_ = new QPushButton("Go", goToSheet_);
    goButton_->setObjectName("GoButton");
    connect(goButton_, &QPushButton::clicked, this, &TATHomeWin::GoButtonClick);
    // textChanged, unlike textEdited, also fires for setText from list clicks, arrow keys and the
    // start place, so every change of the line re-checks the circled place.
    connect(goToCombo_->Edit(), &QLineEdit::textChanged, this, &TATHomeWin::GoToComboChange);
    connect(goToCombo_->List(), &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { goToCombo_->Edit()->setText(item->text()); });
    connect(goToCombo_->List(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        goToCombo_->Edit()->setText(item->text());
        GoButtonClick();
    });
    // Focus moving into or out of any child of the Go To box, line or list, counts as one enter or
    // exit; moves between the two are ignored. The connection is kept so the destructor can cut
    // it.
    goToFocusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasIn = old && goToCombo_->isAncestorOf(old);
        const bool isIn = now && goToCombo_->isAncestorOf(now);
        if (isIn && !wasIn)
            GoToComboEnter();
        else if (wasIn && !isIn)
            GoToComboExit();
    });
    // Presses on the sheet's own background reach eventFilter through this filter.
    goToSheet_->installEventFilter(this);
    homeTabs_->addTab(goToSheet_, "Go To");
}

// Deleting the focused Go To box changes the application's focus; by then
// this window is half destroyed and must not hear of it.
TATHomeWin::~TATHomeWin()
{
    disconnect(goToFocusWatch_);
}

// A press on the Go To sheet's background takes the focus from every
// control. Keys for the window's controls come to the window first.
bool TATHomeWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == goToSheet_ && event->type() == QEvent::MouseButtonPress) {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    }
    // Only key presses aimed at widgets inside this window are tried here; keys for the window
    // itself come through keyPressEvent, so each key meets FormKey once.
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(watched)) && FormKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return ProgramWindow::eventFilter(watched, event);
}

// Home explores from anywhere on the window. Enter presses the button that
// has the focus, else Go, the Go To tab's default button, while that tab is
// up. Other keys are the controls'.
bool TATHomeWin::FormKey(int key)
{
    if (key == Qt::Key_Home) {
        IconImageClick();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Go is left out here and reaches GoButtonClick through the tab test below.
    if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget()); focused && focused != goButton_) {
        focused->click();
        return true;
    }
    if (homeTabs_->currentIndex() == GoToTab) {
        GoButtonClick();
        return true;
    }
    // False lets the key go on to the control or the base handler.
    return false;
}

void TATHomeWin::LayoutRoutine()
{
    // Stops before any geometry when the program is ending; this is also where the machine check
    // fills ScreenHeight.
    if (!ReadyForSetUp())
        return;
    const int W = ScreenWidth, H = ScreenHeight;
    setGeometry(0, 0, W, H);
    // The left column takes 356/800 of the width and the mini map 384/800: at 1024 wide that is
    // 455 and 491, leaving 78 for the exit button's column.
    const int L = W * 356 / 800, M = W * 384 / 800;
    prodTitle_->setGeometry(0, 0, L, H * 56 / 600);
    prodTitleText_->setFont(ProgramFont(FontFace::BookmanOldStyle, W > 800 ? 27 : 21, true));
    miniMap_->setGeometry(L, 0, M, H);
    // The picture starts blank in the window colour at its fixed bitmap size until LoadMiniMap
    // fills it.
    MiniMapBitmap = QImage(MiniMapBitmapWidth, MiniMapBitmapHeight, QImage::Format_BGR888);
    MiniMapBitmap.fill(WindowColour);
    closeBtn_->setGeometry(L + M, H * 4 / 600, W - L - M, H * 25 / 600);
    const int T = W * 66 / 800;
    homeTabs_->SetTabWidth(T);
    // Five tabs of width T plus 5 pixels: at 800 x 600, T is 66 and the control is 335 wide and
    // 460 high.
    homeTabs_->setGeometry(W * 12 / 800, H * 64 / 600, 5 * T + 5, H * 460 / 600);
    // Sheets are 8 narrower and 30 lower than the control: 327 x 430 at 800 x 600.
    const QSize sheet(homeTabs_->width() - 8, homeTabs_->height() - 30);
    homeTabs_->SetSheetSize(sheet);
    LayoutGoToSheet();
    searchSheet_->LayOut(W, H, sheet.width(), sheet.height());
    timelineSheet_->LayOut(W, H, sheet.width(), sheet.height());
    tourSheet_->LayOut(W, H, sheet.width(), sheet.height());
    showSheet_->LayOut(W, H, sheet.width(), sheet.height());
    // The icon sits at the tab control's left offset, above the bottom by the smaller of that
    // offset and 12: at 800 x 600 it spans 12..80 across and 552..588 down.
    iconImage_->setGeometry(homeTabs_->x(), H - std::min(homeTabs_->x(), 12) - 36, 68, 36);
    // At 800 x 600 the left bar starts at 12 * 5 / 3 + 68 = 88 and reaches the mini map at 356.
    leftBBar_->setGeometry(iconImage_->x() * 5 / 3 + 68, H - 35, L - (iconImage_->x() * 5 / 3 + 68), 35);
    rightBBar_->setGeometry(L + M, H - 35, W - L - M, 35);
    showSheet_->ApplySavedOptions();

    // The data checks run in order: the files answer within the wait limit, the table file loads,
    // the diagonal tiles open. Each failure sets StartAbort, shows its message and ends through
    // Shutdown.
    if (!StartFilesAnswer()) {
        StartAbort = true;
        // No box when the wait ended because quitting was already requested.
        if (!QuitRequested)
            ErrorBox(CannotReadDataMessage);
        Shutdown();
        return;
    }
    const TableLoadResult loaded = LoadTableFile();
    if (loaded != TableLoadResult::Ok) {
        StartAbort = true;
        ErrorBox(TableLoadMessage(loaded));
        Shutdown();
        return;
    }
    if (!DiagonalTilesPresent()) {
        StartAbort = true;
        ErrorBox(CannotReadDataMessage);
        Shutdown();
        return;
    }
    // The Go To names and tour topics are filled only once the tables report Ready.
    if (Tables.Ready) {
        std::vector<std::string> names;
        FillPlaceNames(names);
        goToCombo_->SetNames(names);
        tourSheet_->ShowTopics();
    }
}

void TATHomeWin::LayoutGoToSheet()
{
    const int W = ScreenWidth, H = ScreenHeight;
    // The same sheet size LayoutRoutine hands to SetSheetSize, recomputed from the tab control.
    const int sheetWidth = homeTabs_->width() - 8, sheetHeight = homeTabs_->height() - 30;
    // m is the side margin, d the top gap and e the gap between stacked controls, each scaled from
    // 800 x 600.
    const int m = W * 14 / 800, d = H * 15 / 600, e = H * 7 / 600;
    startImage_->setGeometry(m, m, 34, 75);
    label1_->adjustSize();
    label1_->move(3 * m + 34, d);
    markCheckBox_->adjustSize();
    markCheckBox_->move(m + label1_->x(), d + 2 * e + label1_->height());
    goButton_->resize(75, 25);
    // Go is anchored to the sheet's bottom-right corner; the box is laid upward from Go, and its
    // label upward from the box.
    goButton_->move(sheetWidth - m - goButton_->width(), sheetHeight - H * 14 / 600 - goButton_->height());
    const int comboHeight = H * 260 / 600;
    // At 800 x 600, with sheet 327 x 430, m 14 and e 7: Go sits at (238, 391), and the box is 299
    // wide and 260 high from y 128 to 388.
    goToCombo_->setGeometry(m, goButton_->y() + 4 - e - comboHeight, sheetWidth - 2 * m, comboHeight);
    label2_->adjustSize();
    label2_->move(m, goToCombo_->y() - e - label2_->height());
}

// The files the start reads on this thread, tried first on one of their
// own: storage that does not answer gives the error instead of a program
// that hangs. The pictures go through the picture cache, which times its
// own reads.
bool TATHomeWin::StartFilesAnswer()
{
    std::vector<std::filesystem::path> files;
    // The text files first, then every map tile column by column.
    for (const char* name : {TableFileName, TourTitlesFileName, "ExtraText.txt", "000\\J0.dat", "000\\J1.dat"})
        files.push_back(DataFilePath(name));
    for (int c = 0; c < MapTileColumns; ++c)
        for (int r = 0; r < MapTileRows; ++r)
            files.push_back(DataFilePath(TileName(c, r)));
    // The last argument reports whether quitting has been requested, read through the atomic's
    // load.
    return FilesAnswer(std::move(files), ReadWaitLimit(), [] { return QuitRequested.load(); });
}

bool TATHomeWin::DiagonalTilesPresent()
{
    // Only the six tiles on the diagonal, (0,0) to (5,5), are opened; each is closed at once.
    for (int i = 0; i < 6; ++i) {
        std::FILE* tile = OpenDataFile(TileName(i, i), "rb");
        if (!tile)
            return false;
        std::fclose(tile);
    }
    return true;
}

void TATHomeWin::SaveOptions()
{
    // Only the slideshow sheet has options to save.
    showSheet_->SaveOptions();
}

void TATHomeWin::LoadMiniMap()
{
    // Loads into the shared bitmap, then hands it to the view with no marks on it.
    LoadKeyedPicture(MiniMapBitmap, DataFilePath("Tolulu.jpg").string(), "Tolu");
    miniMap_->ClearMarks(MiniMapBitmap);
}

void TATHomeWin::FreeMiniMap()
{
    MiniMapBitmap = QImage();
}

// The region spans 8 x 384 by 8 x 600 map pixels, from map row 40 down.
QPoint TATHomeWin::MiniMapPixel(int x, int y) const
{
    // When the map rectangle fills the whole view, the scale comes from the screen size: at 800 x
    // 600 the default explore point (1476, 2510) lands on pixel (184, 308). Otherwise the map
    // rectangle's own offset and size are used.
    const QRect map = miniMap_->MapRect();
    if (map == miniMap_->rect())
        return {x * ScreenWidth / 6400, (y - 40) * ScreenHeight / 4800};
    return {map.x() + x * map.width() / (8 * MiniMapBitmapWidth),
            map.y() + (y - 40) * map.height() / (8 * MiniMapBitmapHeight)};
}

QPoint TATHomeWin::MapPoint(QPoint pixel) const
{
    const QRect map = miniMap_->MapRect();
    // The reverse of MiniMapPixel, losing what integer division drops: pixel (184, 308) gives back
    // (1472, 2504).
    if (map == miniMap_->rect())
        return {pixel.x() * 6400 / ScreenWidth, pixel.y() * 4800 / ScreenHeight + 40};
    return {(pixel.x() - map.x()) * 8 * MiniMapBitmapWidth / map.width(),
            (pixel.y() - map.y()) * 8 * MiniMapBitmapHeight / map.height() + 40};
}

int TATHomeWin::DotSize() const
{
    // 2 at 600 and at 768 high (1536 / 600 = 2), 3 at 900.
    return 2 * ScreenHeight / 600;
}

void TATHomeWin::ClearMarks()
{
    // Stopping the flash timer first keeps a later tick from drawing dots back onto the cleared
    // map.
    flashTimer_->SetEnabled(false);
    timelineSheet_->StopSearchTimer();
    miniMap_->ClearMarks(MiniMapBitmap);
}

void TATHomeWin::DrawPlaceDots(const QColor& colour)
{
    for (int p = 0; p < Tables.PlaceCount; ++p)
        miniMap_->DrawDot(MiniMapPixel(PlaceAt(p).X, PlaceAt(p).Y), colour, DotSize());
}

void TATHomeWin::StartFlashing(FlashSource source)
{
    // An empty set starts nothing; flashing begins in the light yellow phase.
    if (source == FlashSource::FoundSet ? !FoundSetNonEmpty() : !ShowSequenceNonEmpty())
        return;
    flashPhase_ = true;
    flashSource_ = source;
    flashTimer_->SetInterval(700);
    flashTimer_->SetEnabled(true);
}

void TATHomeWin::MMFlashTimerTimer()
{
    // Each tick disarms the timer and re-arms it only after drawing, so a set that has emptied
    // simply ends the flashing.
    flashTimer_->SetEnabled(false);
    if (flashSource_ == FlashSource::FoundSet ? !FoundSetNonEmpty() : !ShowSequenceNonEmpty())
        return;
    // The dots alternate light yellow and green, light yellow first.
    const QColor colour = flashPhase_ ? LightYellow : MarkGreen;
    flashPhase_ = !flashPhase_;
    if (flashSource_ == FlashSource::FoundSet) {
        for (int p = FoundFirst; p != -1; p = NextFound(p))
            miniMap_->DrawDot(MiniMapPixel(PlaceAt(p).X, PlaceAt(p).Y), colour, DotSize());
    } else {
        // The sequence may be a ring: stop after its tail.
        for (int p = ShowFirst, steps = 0; p != -1 && steps < ShowRemaining; ++steps) {
            // ShowRemaining also caps the walk, so a ring is drawn at most that many times.
            miniMap_->DrawDot(MiniMapPixel(PlaceAt(p).X, PlaceAt(p).Y), colour, DotSize());
            if (p == ShowLast)
                break;
            p = NextInShow(p);
        }
    }
    flashTimer_->SetInterval(700);
    flashTimer_->SetEnabled(true);
}

void TATHomeWin::MarkCheckBoxClick()
{
    ClearMarks();
    // Clearing first means unchecking leaves no dots and checking draws every place afresh.
    if (markCheckBox_->checkState() == Qt::Checked)
        DrawPlaceDots(LightYellow);
}

void TATHomeWin::GoToComboChange()
{
    const int place = FindPlaceByName(ToSystemText(goToCombo_->Edit()->text()));
    // Nothing is redrawn while the text still names the same place, or still names none.
    if (place == highlightedPlace_)
        return;
    // Marks are cleared only when a place was circled before.
    if (highlightedPlace_ != -1)
        ClearMarks();
    if (place != -1)
        miniMap_->DrawGoToCircle(MiniMapPixel(PlaceAt(place).X, PlaceAt(place).Y));
    highlightedPlace_ = place;
}

void TATHomeWin::GoToComboEnter()
{
    // A checked box is unchecked and its dots cleared first, so the grey state never lies over
    // all-place dots.
    if (markCheckBox_->checkState() == Qt::Checked) {
        markCheckBox_->setCheckState(Qt::Unchecked);
        ClearMarks();
    }
    markCheckBox_->setCheckState(Qt::PartiallyChecked);
    // When the line already holds a known name, its circle is drawn again at once.
    if (FindPlaceByName(ToSystemText(goToCombo_->Edit()->text())) != -1)
        GoToComboChange();
}

void TATHomeWin::GoToComboExit()
{
    if (highlightedPlace_ != -1) {
        ClearMarks();
        highlightedPlace_ = -1;
    }
    // Leaving the box always drops the grey state, whether or not a place was circled.
    markCheckBox_->setCheckState(Qt::Unchecked);
}

void TATHomeWin::GoToSheetShow()
{
    // Forgets the circled place without clearing: HomeTabsChange has already cleared marks when
    // another sheet was left.
    highlightedPlace_ = -1;
}

void TATHomeWin::GoButtonClick()
{
    const int place = FindPlaceByName(ToSystemText(goToCombo_->Edit()->text()));
    if (place == -1) {
        Beep();
        return;
    }
    // A named place starts explore in mode 0 over all places, not within a found set.
    ExplorePlace = place;
    ExploreMode = 0;
    ExploreWithinSet = false;
    // The explore screen is shown before this one hides, so one of the two stays shown throughout.
    ATExplore->show();
    hide();
}

void TATHomeWin::HomeTabsChange(int index)
{
    // The sheet left first, then the sheet shown.
    if (currentTab_ != GoToTab)
        ClearMarks();
    // Only the search sheet has a hide step.
    if (currentTab_ == SearchTab)
        searchSheet_->SearchSheetHide();
    currentTab_ = index;
    if (index == GoToTab) {
        GoToSheetShow();
        return;
    }
    // Every sheet but Go To unchecks a checked mark box and clears its dots.
    if (markCheckBox_->checkState() == Qt::Checked) {
        markCheckBox_->setCheckState(Qt::Unchecked);
        ClearMarks();
    }
    if (index == SearchTab)
        searchSheet_->SearchSheetShow();
    if (index == TimelineTab)
        timelineSheet_->TimeSheetShow();
    if (index == TourTab)
        tourSheet_->TourSheetShow();
    if (index == SlideshowTab)
        showSheet_->ShowSheetShow();
}

void TATHomeWin::MiniMapClick()
{
    const int tab = homeTabs_->currentIndex();
    // The click explores within the found set only when the current sheet produced it: a search
    // that found places, or a timeline or tour selection whose generation still matches the found
    // set.
    ExploreWithinSet = (tab == SearchTab && LastSearchCount > 0) ||
                       (tab == TimelineTab && FoundSetNonEmpty() && FoundSetGeneration == TimelineGeneration) ||
                       (tab == TourTab && FoundSetNonEmpty() && FoundSetGeneration == TourGeneration);
    // With no place visited yet the mode resets to 0.
    if (ExplorePlace == -1)
        ExploreMode = 0;
    // The press point is turned back into map units before the nearest place is looked up.
    const QPoint point = MapPoint(miniMap_->PressPoint());
    if (tab == SlideshowTab) {
        // With no show chosen yet the featured show is picked first, so the click has a sequence
        // to search when that show has places.
        if (!ShowSequenceNonEmpty())
            showSheet_->ChooseShow(ShowKindFeatured);
        const int start = NearestSequencePlace(point.x(), point.y());
        // A data set without a place for the show has nothing to show.
        if (start == -1) {
            Beep();
            return;
        }
        ShowPlace = start;
        ATShowWin->show();
    } else {
        ExplorePlace = ExploreWithinSet ? NearestFoundPlace(point.x(), point.y(), -1)
                                        : NearestPlace(point.x(), point.y(), -1);
        ATExplore->show();
    }
    // Every path but the beep hides this window after showing the other screen.
    hide();
}

void TATHomeWin::IconImageClick()
{
    // An empty found set (a search that found nothing) has no place to
    // offer: explore all places then, rather than show no place at all.
    if (ExploreWithinSet && !FoundSetNonEmpty())
        ExploreWithinSet = false;
    // With no visited place, explore starts from the default point; otherwise, within a found set,
    // it moves to the found place nearest the one last visited.
    if (ExplorePlace == -1) {
        ExplorePlace = ExploreWithinSet ? NearestFoundPlace(DefaultExploreX, DefaultExploreY, -1)
                                        : NearestPlace(DefaultExploreX, DefaultExploreY, -1);
        ExploreMode = 0;
    } else if (ExploreWithinSet) {
        ExplorePlace = NearestFoundPlace(PlaceAt(ExplorePlace).X, PlaceAt(ExplorePlace).Y, -1);
    }
    ATExplore->show();
    hide();
}

void TATHomeWin::CloseBtnClick()
{
    // The screens are disabled and focus dropped while the modal exit dialog runs, so the screens
    // take no input meanwhile.
    EnableAllWindows(false);
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    // A return screen set earlier is kept; only an unset one becomes 0, this screen.
    if (ExitReturnScreen == -1)
        ExitReturnScreen = 0;
    // Any result but cancel ends the program; Shutdown returns at once on later calls.
    if (ExitInfoDlg->ShowModal() != ExitDialogCancel) {
        Shutdown();
        return;
    }
    EnableAllWindows(true);
    if (ExitReturnScreen == 1)
        ATExplore->show();
    else if (ExitReturnScreen == 2)
        ATShowWin->show();
    else
        show();
    // Reset so the next exit starts unset.
    ExitReturnScreen = -1;
}

void TATHomeWin::keyPressEvent(QKeyEvent* event)
{
    if (!FormKey(event->key()))
        ProgramWindow::keyPressEvent(event);
}

void TATHomeWin::contextMenuEvent(QContextMenuEvent* event)
{
    homeMenu_->popup(event->globalPos());
}

void TATHomeWin::paintEvent(QPaintEvent* event)
{
    ProgramWindow::paintEvent(event);
    // The start place is handled on the first paint only, after the window is on screen.
    if (firstPaintDone_)
        return;
    firstPaintDone_ = true;
    // The place named in "StartHere.txt" is gone to once, as if typed.
    if (!Tables.PendingStartPlace.empty()) {
        std::string text = Tables.PendingStartPlace;
        Tables.PendingStartPlace.clear();
        // Trailing line breaks are stripped; a name ending in CR LF loses both.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        goToCombo_->Edit()->setText(FromSystemText(text));
        // An unknown name only beeps, as a typed one would.
        GoButtonClick();
    }
}

void TATHomeWin::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    // Resumes flashing that was running when the window was hidden; flashing that was off stays
    // off.
    if (flashWasRunning_)
        flashTimer_->SetEnabled(true);
}

void TATHomeWin::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    // Remembers whether flashing was on for the next show, then stops it and the timeline's search
    // timer while hidden.
    flashWasRunning_ = flashTimer_->Enabled();
    flashTimer_->SetEnabled(false);
    timelineSheet_->StopSearchTimer();
}
