/*
 * Builds and runs the slideshow screen: two picture widgets, header labels, a caption box, a
 * scrolling strip, side buttons, a title panel, five show timers, a ShowTexts and a ShowMusic.
 * ShowSetUp checks that the standard music can be read and lays the controls out for the screen
 * size. Each showing made by the program starts a run in FormShow, which takes the text mode and
 * music from the home screen's slideshow sheet, moves the map to ShowPlace and arms the
 * first-picture timer. Each such hiding ends the run in FormHide. stopped_ is shared with the
 * sequencing handlers and ShowTexts; once it is set, no timer is armed again.
 */
#include "screens/slideshow/ShowWindow.h"

#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "pictures/PictureCache.h"
#include "platform/DataFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/SharedMessages.h"
#include "program/Shutdown.h"
#include "program/TextScale.h"
#include "screens/control/ExitPath.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/SlideshowSheet.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/explore/StretchedPicture.h"
#include "screens/info/HelpWindow.h"
#include "screens/info/TextStrip.h"
#include "screens/map/MapKey.h"
#include "screens/map/MapWindow.h"
#include "screens/slideshow/ShowMusic.h"
#include "screens/slideshow/ShowState.h"
#include "screens/slideshow/ShowTexts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>
#include <QToolButton>

namespace {

using IconPainter = void (*)(QPainter&, const QRectF&);

// Each glyph is painted once into a transparent 24-pixel pixmap, inset by 2. NoFocus keeps key
// presses with the window, where Esc, Home and F1 are handled.
QToolButton* GlyphButton(QWidget* parent, const char* name, const QString& hint, IconPainter paint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    QPixmap glyph(24, 24);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, QRectF(2, 2, 20, 20));
    button->setIcon(QIcon(glyph));
    button->setIconSize(QSize(24, 24));
    return button;
}

void PaintStopGlyph(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 30));
    p.drawRect(r.adjusted(3, 3, -3, -3));
}

// Draws a left-pointing arrow: the head spans the left half and the shaft runs from 30 to 70
// percent of the height.
void PaintBackGlyph(QPainter& p, const QRectF& r)
{
    QPainterPath arrow;
    arrow.moveTo(r.left(), r.center().y());
    arrow.lineTo(r.left() + r.width() * 0.5, r.top());
    arrow.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.3);
    arrow.lineTo(r.right(), r.top() + r.height() * 0.3);
    arrow.lineTo(r.right(), r.top() + r.height() * 0.7);
    arrow.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.7);
    arrow.lineTo(r.left() + r.width() * 0.5, r.bottom());
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 160));
    p.drawPath(arrow);
}

// Draws two note heads with stems, joined by a beam between the stem tops.
void PaintMusicGlyph(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::black);
    const double w = r.width(), h = r.height();
    p.drawEllipse(QRectF(r.left() + w * 0.05, r.top() + h * 0.7, w * 0.35, h * 0.28));
    p.drawEllipse(QRectF(r.left() + w * 0.55, r.top() + h * 0.6, w * 0.35, h * 0.28));
    p.drawLine(QPointF(r.left() + w * 0.4, r.top() + h * 0.84), QPointF(r.left() + w * 0.4, r.top() + h * 0.1));
    p.drawLine(QPointF(r.left() + w * 0.9, r.top() + h * 0.74), QPointF(r.left() + w * 0.9, r.top()));
    p.drawLine(QPointF(r.left() + w * 0.4, r.top() + h * 0.1), QPointF(r.left() + w * 0.9, r.top()));
}

void PaintExitGlyph(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(150, 20, 20), 3));
    p.drawLine(r.topLeft() + QPointF(4, 4), r.bottomRight() - QPointF(4, 4));
    p.drawLine(r.topRight() + QPointF(-4, 4), r.bottomLeft() + QPointF(4, -4));
}

// The text is drawn in coordinates rotated by -90 degrees about the centre, so it reads upward and
// its rectangle swaps width and height.
void PaintSideTitle(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor(0, 40, 64));
    p.save();
    p.translate(r.center());
    p.rotate(-90);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(r.width() * 0.55));
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter,
               "Wisterlea (Vozo Zivirezi)");
    p.restore();
}

// Draws hills above a blue band over the bottom 15 percent.
void PaintLogo(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 60));
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.35);
    hills.lineTo(r.left() + r.width() * 0.55, r.top() + r.height() * 0.6);
    hills.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.2);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.drawPath(hills);
    p.setBrush(QColor(60, 120, 200));
    p.drawRect(QRectF(r.left(), r.bottom() - r.height() * 0.15, r.width(), r.height() * 0.15));
}

// Labels start hidden; ShowTexts shows them in product-text mode.
QLabel* WhiteTextLabel(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    label->hide();
    return label;
}

} // namespace

TATShowWin::TATShowWin() : ProgramWindow("ATShowWin", WindowRole::Screen)
{
    SetColours(WindowColour, Qt::white);
    BuildControls();
}

void TATShowWin::BuildControls()
{
    lanPicture_ = new StretchedPicture(this, "LanPicture");
    portPicture_ = new StretchedPicture(this, "PortPicture");
    placenamePanel_ = WhiteTextLabel(this, "PlacenamePanel", Qt::AlignCenter);
    placenameMemo_ = WhiteTextLabel(this, "PlacenameMemo", Qt::AlignLeft | Qt::AlignTop);
    capSpace_ = new QTextEdit(this);
    capSpace_->setObjectName("CapSpace");
    // The caption box is for display only: it takes no focus, allows no selection, has no menu,
    // and mouse events pass through it to what lies beneath.
    capSpace_->setReadOnly(true);
    capSpace_->setFrameStyle(QFrame::NoFrame);
    capSpace_->setFocusPolicy(Qt::NoFocus);
    capSpace_->setTextInteractionFlags(Qt::NoTextInteraction);
    capSpace_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    capSpace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    capSpace_->setContextMenuPolicy(Qt::NoContextMenu);
    capSpace_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette caption = capSpace_->palette();
    // A base colour equal to the window colour makes the box's background match the window.
    caption.setColor(QPalette::Base, WindowColour);
    caption.setColor(QPalette::Text, Qt::white);
    capSpace_->setPalette(caption);
    capSpace_->hide();
    textScrollBox_ = new TextStrip(this, "TextScrollBox", "TextPaintBox", QString());

    stopButton_ = GlyphButton(this, "StopButton", "Stop to explore here (Esc key)", PaintStopGlyph);
    connect(stopButton_, &QToolButton::clicked, this, &TATShowWin::StopButtonClick);
    goBackButton_ = GlyphButton(this, "GoBackButton", "Back to control screen (Home key)", PaintBackGlyph);
    connect(goBackButton_, &QToolButton::clicked, this, &TATShowWin::GoBackButtonClick);
    musicButton_ = GlyphButton(this, "MusicButton", "Music on/off", PaintMusicGlyph);
    connect(musicButton_, &QToolButton::clicked, this, &TATShowWin::MusicButtonClick);

    titlePanel_ = new QFrame(this);
    titlePanel_->setObjectName("TitlePanel");
    titlePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette silver = titlePanel_->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    titlePanel_->setPalette(silver);
    titlePanel_->setAutoFillBackground(true);
    sideTitle_ = new DrawnPicture(titlePanel_, "SideTitle", PaintSideTitle);
    logoImage_ = new DrawnPicture(titlePanel_, "LogoImage", PaintLogo);
    speedButton1_ = GlyphButton(titlePanel_, "SpeedButton1", "Exit Wisterlea (Vozo Zivirezi)", PaintExitGlyph);
    connect(speedButton1_, &QToolButton::clicked, this, &TATShowWin::SpeedButton1Click);

    // Interval 0 is only a start value; Arm sets each interval when the timer is started.
    firstPicTimer_ = new WindowTimer(this, "FirstPicTimer", 0, [this] { FirstPicTimerTimer(); });
    nextPicTimer_ = new WindowTimer(this, "NextPicTimer", 0, [this] { NextPicTimerTimer(); });
    backToMapTimer_ = new WindowTimer(this, "BackToMapTimer", 0, [this] { BackToMapTimerTimer(); });
    newMapPlaceTimer_ = new WindowTimer(this, "NewMapPlaceTimer", 0, [this] { NewMapPlaceTimerTimer(); });
    explodeTimer_ = new WindowTimer(this, "ExplodeTimer", 1, [this] { ExplodeTimerTimer(); });

    // ShowTexts sees the stop flag, so its scrolling ends with the show.
    texts_ = new ShowTexts(placenamePanel_, placenameMemo_, capSpace_, textScrollBox_);
    texts_->Stopped = [this] { return stopped_; };
    music_ = new ShowMusic(this);
}

// ShowTexts is no QObject child, so it is deleted here; the widgets it points at are the window's
// children.
TATShowWin::~TATShowWin()
{
    delete texts_;
}

void TATShowWin::ShowSetUp()
{
    // The standard piece is only opened and closed, as a check that the data can be read. On
    // failure the program aborts its start and shuts down without laying out.
    if (std::FILE* music = OpenDataFile(StandardMusicName, "rb")) {
        std::fclose(music);
    } else {
        StartAbort = true;
        ErrorBox(CannotReadDataMessage);
        Shutdown();
        return;
    }
    LayOut();
}

void TATShowWin::LayOut()
{
    const int W = ScreenWidth, H = ScreenHeight;
    setGeometry(0, 0, W, H);
    // Sizes are fractions of an 800 by 600 layout. At 1024 by 768 the landscape picture is 983 by
    // 655, and the portrait one is 460 by 691 at x 194.
    lanPicture_->setGeometry(0, 0, W * 768 / 800, H * 512 / 600);
    portPicture_->setGeometry(W * 152 / 800, 0, W * 360 / 800, H * 540 / 600);
    placenamePanel_->setGeometry(0, lanPicture_->height(), lanPicture_->width(), H * 25 / 600);
    placenameMemo_->setGeometry(W * 520 / 800, H * 448 / 600, W * 218 / 800, H * 65 / 600);

    // r is half of the space left beside the landscape picture after the 32-pixel column: 0 at 800
    // wide, 4 at 1024.
    const int r = (W - lanPicture_->width() - 32) / 2;
    const int column = lanPicture_->width() + r;
    // The three buttons stack upward from the picture's bottom, H*4/600 apart.
    stopButton_->setGeometry(column, lanPicture_->height() - 32, 32, 32);
    goBackButton_->setGeometry(column, stopButton_->y() - H * 4 / 600 - 32, 32, 32);
    musicButton_->setGeometry(column, goBackButton_->y() - H * 4 / 600 - 32, 32, 32);
    // The title panel fills the column from the top down to the music button, leaving a gap of r
    // but at least 10.
    titlePanel_->setGeometry(column, 0, 32, musicButton_->y() - std::max(r, 10));
    // Inside the panel the logo sits 7 pixels above the bottom, the side title 9 pixels above the
    // logo, and the exit button at the top.
    logoImage_->setGeometry(2, titlePanel_->height() - 7 - 58, 28, 58);
    sideTitle_->setGeometry(2, logoImage_->y() - 9 - 231, 28, 231);
    speedButton1_->setGeometry(2, 2, 28, 28);

    textScrollBox_->setGeometry(0, portPicture_->height() + H * 4 / 600, W, ScaledTextHeight(33, W, H));
    textScrollBox_->hide();
    // At H 600 the caption box is 60 high at 540, and the upper caption top is (512 + 540) / 2 =
    // 526.
    const int captionHeight = H * 60 / 600;
    const int lower = H - captionHeight;
    capSpace_->setGeometry(0, lower, W, captionHeight);
    texts_->LayOut(W, H, lower, (lanPicture_->height() + lower) / 2);
}

void TATShowWin::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    // Only shows and hides made by the program start or end a run, not spontaneous ones from the
    // window system.
    if (!event->spontaneous())
        FormShow();
}

void TATShowWin::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TATShowWin::FormShow()
{
    SlideshowSheet* options = ATHomeWin ? ATHomeWin->ShowSheet() : nullptr;
    // Captions win over scrolling titles; with no sheet the mode is product text.
    const ShowTextMode mode = !options                          ? ShowTextMode::ProductText
                              : options->CaptionsChosen()        ? ShowTextMode::Captions
                              : options->ScrollingTitlesChosen() ? ShowTextMode::ScrollingTitles
                                                                 : ShowTextMode::ProductText;
    texts_->Begin(mode);
    // The map takes no input while the show runs; FormHide enables it again.
    if (MapWin)
        MapWin->setEnabled(false);
    for (QWidget* control : std::initializer_list<QWidget*>{placenameMemo_, placenamePanel_, capSpace_,
                                                            textScrollBox_, portPicture_})
        control->hide();
    // The start place is also kept in ShowStartPlace.
    placeOnShow_ = ShowStartPlace = ShowPlace;
    viewShown_ = -1;
    if (MapWin) {
        MapWin->MoveMapTo(ShowPlace);
        MapWin->ShowMap();
    }
    texts_->ShowPlaceTitle(ShowPlace);
    nextView_ = NextViewOfPlace(ShowPlace, -1);
    if (nextView_ != -1)
        PrefetchView(nextView_);
    // stopped_ is cleared before the product text and the first timer start, since StartScrolling
    // and Arm do nothing while it is set.
    stopped_ = false;
    if (mode == ShowTextMode::ProductText)
        texts_->StartProductText();
    // A piece that cannot be played has been reported; the show goes on silently.
    if (options && options->MusicChecked())
        music_->Start(options->UserMusicChecked());
    // The map with the place title stays for one full interval before the first picture's zoom.
    Arm(firstPicTimer_, ShowIntervalMs);
}

void TATShowWin::StopShowTimers()
{
    // The scrolling text's frame timer is not among these; Tick stops it once it sees stopped_.
    for (WindowTimer* timer : {firstPicTimer_, nextPicTimer_, backToMapTimer_, newMapPlaceTimer_, explodeTimer_})
        timer->SetEnabled(false);
}

void TATShowWin::FormHide()
{
    // stopped_ is set first so that Arm refuses any timer a late handler would start.
    stopped_ = true;
    StopShowTimers();
    music_->Stop();
    if (!MapWin)
        return;
    MapWin->setEnabled(true);
    // A show stopped during its zoom leaves the trail on the map.
    MapWin->RedrawMap();
    // Back on the explore screen the map stays with its key; otherwise it is hidden. Either way it
    // returns to the explore place when there is one.
    if (ATExplore && ATExplore->isVisible()) {
        if (MapKey)
            MapKey->show();
    } else {
        MapWin->HideMap();
    }
    if (ExplorePlace != -1)
        MapWin->MoveMapTo(ExplorePlace);
}

void TATShowWin::StopButtonClick()
{
    // The explore screen opens afresh at the place on show, with ExploreWithinSet off; hiding this
    // window then runs FormHide.
    stopped_ = true;
    ExploreWithinSet = false;
    ExploreMode = ModeAfresh;
    ExplorePlace = placeOnShow_;
    // The explore screen comes in front with the keyboard, the map over it.
    if (ATExplore)
        ATExplore->show();
    hide();
}

void TATShowWin::GoBackButtonClick()
{
    stopped_ = true;
    if (ATHomeWin)
        ATHomeWin->show();
    hide();
}

void TATShowWin::SpeedButton1Click()
{
    // Focus is cleared and the timers stopped before hiding, then ExitReturnScreen is set before
    // the home window's close handler runs.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    StopShowTimers();
    stopped_ = true;
    hide();
    ExitReturnScreen = 2;
    if (ATHomeWin)
        ATHomeWin->CloseBtnClick();
}

void TATShowWin::MusicButtonClick()
{
    SlideshowSheet* options = ATHomeWin ? ATHomeWin->ShowSheet() : nullptr;
    // The button toggles the music and keeps the sheet's music check in step with it.
    if (music_->On()) {
        music_->Stop();
        if (options)
            options->SetMusicChecked(false);
    } else {
        music_->Start(options && options->UserMusicChecked());
        if (options)
            options->SetMusicChecked(true);
    }
}

void TATShowWin::keyPressEvent(QKeyEvent* event)
{
    // Esc and Home click the buttons, so keys and clicks take one path; other keys go to
    // ProgramWindow.
    if (event->key() == Qt::Key_Escape)
        stopButton_->click();
    else if (event->key() == Qt::Key_Home)
        goBackButton_->click();
    else if (event->key() == Qt::Key_F1)
        ShowHelp();
    else
        ProgramWindow::keyPressEvent(event);
}

void TATShowWin::contextMenuEvent(QContextMenuEvent* event)
{
    // The home screen's menu serves as this screen's context menu.
    if (ATHomeWin)
        ATHomeWin->HomeMenu()->popup(event->globalPos());
}
