/*
 * Builds the Slideshow tab: four show panels in a 2 x 2 grid, an options group and a 1 x 1
 * read-only edit that takes keyboard focus for the panels. ChooseShow is the common path: it
 * highlights the chosen panel, records it in the global SelectedShow, builds the show sequence,
 * clears the home window's marks and starts the mini map flashing that sequence. Clicks, arrow
 * keys on the focus edit, tabbing into it and showing the tab all lead there. Options move to and
 * from state bits through ApplySavedOptions and SaveOptions. A MIDI file picked from the music
 * menu is copied to the user music target.
 */
#include "screens/control/SlideshowSheet.h"

#include "data/FoundSet.h"
#include "data/ShowSequence.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemText.h"
#include "platform/UserFiles.h"
#include "program/ControlColours.h"
#include "program/StateBits.h"
#include "screens/control/DrawnPicture.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/PanelLook.h"
#include "screens/control/WhiteText.h"
#include "screens/explore/ExploreState.h"
#include "screens/slideshow/ShowMusic.h"
#include "screens/slideshow/ShowTexts.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>

// -1 while no show is chosen; otherwise 0 to 3, indexing panels_ and ShowChoices.
int SelectedShow = -1;
// Full path of the last MIDI file picked; its folder opens the next music dialog.
std::string LastMusicFile;

namespace {

// showPanel_ is sized from these as two panels plus one gap each way: 280 x 190.
constexpr int PanelWidth = 138, PanelHeight = 93, PanelGap = 4;
const QColor GreyText(192, 192, 192);

struct ShowChoice {
    const char* text;
    const char* hint;
};
// Indexed by show number. Entry 3's text holds two line breaks, which is why ShowChoicePanel gives
// show 3 a three-line layout.
const ShowChoice ShowChoices[4] = {
    {"Divezaviv Izazoda", "Sample many varied beautiful scenes"},
    {"Round-Coast Trip", "Move clockwise around the coast"},
    {"Everywhere", "See images of all places covered"},
    {"Last set found by\nSearch, Timeline\nor Tour", "See the last found set as a slideshow"},
};

// The pictures of the four shows: a sampler of scenes, the coast with a
// clockwise arrow, a spread of places, and a magnifying glass over a set.
void PaintShowPicture(QPainter& p, const QRectF& r, int show)
{
    const double w = r.width(), h = r.height();
    const QPointF c = r.center();
    switch (show) {
    case 0:
        for (int i = 0; i < 3; ++i) {
            const QRectF frame(r.left() + w * (0.05 + 0.3 * i), r.top() + h * (0.15 + 0.1 * (i % 2)), w * 0.32,
                               h * 0.55);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor::fromHsv(100 + 60 * i, 120, 200));
            p.drawRect(frame);
        }
        break;
    case 1: {
        p.setPen(QPen(QColor(30, 90, 170), 3));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(c.x() - w * 0.35, c.y() - h * 0.35, w * 0.7, h * 0.7);
        // Qt arc angles are in sixteenths of a degree: the ring runs 300 degrees counter-clockwise
        // from 30 degrees, leaving a gap at the right for the arrowhead.
        p.drawArc(ring, 30 * 16, 300 * 16);
        QPainterPath head;
        head.moveTo(c.x() + w * 0.3, c.y() - h * 0.28);
        head.lineTo(c.x() + w * 0.42, c.y() - h * 0.05);
        head.lineTo(c.x() + w * 0.18, c.y() - h * 0.1);
        head.closeSubpath();
        p.setBrush(QColor(30, 90, 170));
        p.drawPath(head);
        break;
    }
    case 2:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 110, 0));
        // A 3 x 3 grid of dots: i % 3 picks the column and i / 3 the row, 0.32 of the size apart
        // starting at 0.18.
        for (int i = 0; i < 9; ++i)
            p.drawEllipse(QPointF(r.left() + w * (0.18 + 0.32 * (i % 3)), r.top() + h * (0.18 + 0.32 * (i / 3))),
                          w * 0.06, h * 0.06);
        break;
    default:
        p.setPen(QPen(QColor(80, 60, 30), 3));
        p.setBrush(QColor(220, 240, 255));
        p.drawEllipse(QRectF(r.left() + w * 0.1, r.top() + h * 0.1, w * 0.5, h * 0.5));
        p.drawLine(QPointF(r.left() + w * 0.53, r.top() + h * 0.53), QPointF(r.left() + w * 0.9, r.top() + h * 0.9));
        break;
    }
}

class ArrowsOnlySpinBox : public QSpinBox {
public:
    // The text field is read-only, so a value cannot be typed in.
    explicit ArrowsOnlySpinBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

} // namespace

ShowChoicePanel::ShowChoicePanel(QWidget* parent, int show) : QFrame(parent), show_(show)
{
    setObjectName(QString("ShowPanel%1").arg(show));
    setToolTip(ShowChoices[show].hint);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(3);
    setAutoFillBackground(true);
    // The grid cell comes from the show number: column show % 2 and row show / 2. For example,
    // show 3 sits at (142, 97).
    setGeometry((show % 2) * (PanelWidth + PanelGap), (show / 2) * (PanelHeight + PanelGap), PanelWidth,
                PanelHeight);
    auto* picture = new DrawnPicture(this, qPrintable(QString("ShowImage%1").arg(show)),
                                     [this, show](QPainter& p, const QRectF& r) {
                                         // The lambda reads the panel's enabled state when it
                                         // paints, so an unavailable panel's picture is drawn at
                                         // quarter opacity.
                                         if (!isEnabled())
                                             p.setOpacity(0.25);
                                         PaintShowPicture(p, r, show);
                                     });
    picture->setToolTip(ShowChoices[show].hint);
    // Show 3's three text lines need room, so its picture shrinks to 34 pixels high at y 4 and the
    // text starts at 40 with 50 pixels of height. The other shows use a 40-pixel picture at y 10
    // and text from y 54.
    const bool threeLines = show == 3;
    picture->setGeometry((PanelWidth - 40) / 2, threeLines ? 4 : 10, 40, threeLines ? 34 : 40);
    text_ = new QLabel(ShowChoices[show].text, this);
    text_->setObjectName(QString("ShowText%1").arg(show));
    text_->setToolTip(ShowChoices[show].hint);
    text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text_->setGeometry(4, threeLines ? 40 : 54, PanelWidth - 8, threeLines ? 50 : 30);
    // Clicks on the picture and the text are the panel's.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each panel starts raised in its normal colour and enabled.
    SetHighlighted(false);
    SetAvailable(true);
}

QColor ShowChoicePanel::NormalColour() const
{
    // Shows 0 and 3 are lighter than 1 and 2, giving a checkerboard across the 2 x 2 grid.
    return show_ == 0 || show_ == 3 ? QColor(236, 236, 236) : QColor(206, 206, 206);
}

void ShowChoicePanel::SetHighlighted(bool highlighted)
{
    SetPanelLit(this, NormalColour(), highlighted);
}

void ShowChoicePanel::SetAvailable(bool available)
{
    setEnabled(available);
    QPalette p = text_->palette();
    // The text colour is set in all three colour groups, so a disabled panel keeps this grey and
    // an enabled one keeps black, rather than taking the style's colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, available ? Qt::black : GreyText);
    text_->setPalette(p);
    update();
}

void ShowChoicePanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release inside the panel counts, so a press dragged off the panel chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked(show_);
}

SlideshowSheet::SlideshowSheet(TATHomeWin* home) : home_(home)
{
    setObjectName("ShowSheet");
    label8_ = WhiteLabel(this, "Label8", "Choose a show");
    label9_ = WhiteLabel(this, "Label9", "Then click place to start on map...");
    showPanel_ = new QFrame(this);
    showPanel_->setObjectName("ShowPanel");
    showPanel_->resize(2 * PanelWidth + PanelGap, 2 * PanelHeight + PanelGap);
    for (int n = 0; n < 4; ++n) {
        panels_[n] = new ShowChoicePanel(showPanel_, n);
        connect(panels_[n], &ShowChoicePanel::Clicked, this, &SlideshowSheet::ChooseShow);
    }
    // The edit is 1 x 1, frameless and lowered behind the panels, and its base colour matches the
    // panel under it so it does not show. The event filter turns its key presses and tab-in focus
    // into show choices.
    tabToDummy2_ = new QLineEdit(showPanel_);
    tabToDummy2_->setObjectName("TabToDummy2");
    tabToDummy2_->setReadOnly(true);
    tabToDummy2_->setFrame(false);
    tabToDummy2_->setGeometry(0, 0, 1, 1);
    QPalette dummy = tabToDummy2_->palette();
    dummy.setColor(QPalette::Base, panels_[0]->NormalColour());
    tabToDummy2_->setPalette(dummy);
    tabToDummy2_->lower();
    tabToDummy2_->installEventFilter(this);
    // BuildOptionBox takes its width from showPanel_, so showPanel_ must be sized first.
    BuildOptionBox();
    BuildMusicMenu();
}

void SlideshowSheet::BuildOptionBox()
{
    optionBox_ = WithWhiteText(new QGroupBox("Options:", this), "OptionBox");
    optionBox_->resize(showPanel_->width(), 120);
    cSpinEdit1_ = new ArrowsOnlySpinBox(optionBox_);
    cSpinEdit1_->setObjectName("CSpinEdit1");
    // 2 to 20 seconds, starting at 6; each change goes through CSpinEdit1Change to ShowIntervalMs.
    cSpinEdit1_->setRange(2, 20);
    cSpinEdit1_->setValue(6);
    cSpinEdit1_->setToolTip("Time each image shows for");
    // Its arrows are the only way to change it: they must show.
    GiveLightControlColours(cSpinEdit1_);
    cSpinEdit1_->setGeometry(10, 22, 50, 24);
    connect(cSpinEdit1_, &QSpinBox::valueChanged, this, &SlideshowSheet::CSpinEdit1Change);
    staticText46_ = WhiteLabel(optionBox_, "StaticText46", "Seconds per image");
    staticText46_->setToolTip("Time each image shows for");
    staticText46_->move(68, 26);
    radioButton1_ = WithWhiteText(new QRadioButton("Product text", optionBox_), "RadioButton1");
    radioButton1_->setToolTip("See large scrolling product text");
    radioButton2_ = WithWhiteText(new QRadioButton("Scrolling titles", optionBox_), "RadioButton2");
    radioButton2_->setToolTip("See large scrolling view titles");
    radioButton3_ = WithWhiteText(new QRadioButton("Captions", optionBox_), "RadioButton3");
    radioButton3_->setToolTip("See small static view titles");
    // The three buttons stack 21 pixels apart, at y 52, 73 and 94.
    int top = 52;
    for (QRadioButton* button : {radioButton1_, radioButton2_, radioButton3_}) {
        button->setGeometry(10, top, 150, 20);
        top += 21;
    }
    radioButton1_->setChecked(true);
    musicOn_ = WithWhiteText(new QCheckBox("Music", optionBox_), "MusicOn");
    musicOn_->setGeometry(172, 52, 90, 20);
    musicOn_->setChecked(true);
    speedButton1_ = new QToolButton(optionBox_);
    speedButton1_->setObjectName("SpeedButton1");
    speedButton1_->setToolTip("Load new music for slideshows");
    speedButton1_->setGeometry(172, 76, 28, 25);
    // A note glyph on a transparent 20 x 20 pixmap: a filled head, a stem and a flag.
    QPixmap glyph(20, 20);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(3, 13, 6, 5));
        p.drawLine(QPointF(9, 15), QPointF(9, 3));
        p.drawLine(QPointF(9, 3), QPointF(16, 6));
    }
    speedButton1_->setIcon(QIcon(glyph));
    // Connected to pressed rather than clicked, so the menu opens as soon as the mouse goes down.
    connect(speedButton1_, &QToolButton::pressed, this, &SlideshowSheet::SpeedButton1MouseDown);
}

void SlideshowSheet::BuildMusicMenu()
{
    musicPopupMenu_ = new QMenu(this);
    musicPopupMenu_->setObjectName("MusicPopupMenu");
    musicPopupMenu_->setToolTipsVisible(true);
    // The group makes the two music sources exclusive.
    auto* group = new QActionGroup(this);
    standardMusic_ = musicPopupMenu_->addAction("&Standard Music");
    standardMusic_->setObjectName("StandardMusic");
    standardMusic_->setToolTip("Play standard music during slideshows");
    musicIHaveLoaded_ = musicPopupMenu_->addAction("&Music I Have Loaded");
    musicIHaveLoaded_->setObjectName("MusicIHaveLoaded");
    musicIHaveLoaded_->setToolTip("Play music I loaded during slideshows");
    for (QAction* item : {standardMusic_, musicIHaveLoaded_}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    standardMusic_->setChecked(true);
    musicPopupMenu_->addSeparator()->setObjectName("N2");
    loadNewMusicFile_ = musicPopupMenu_->addAction("&Load New Slideshow Music");
    loadNewMusicFile_->setObjectName("LoadNewMusicFile");
    loadNewMusicFile_->setToolTip("Load a midi file of new slideshow music");
    // aboutToShow re-checks for a user music file each time the menu opens.
    connect(musicPopupMenu_, &QMenu::aboutToShow, this, &SlideshowSheet::MusicPopupMenuPopup);
    connect(standardMusic_, &QAction::triggered, this, &SlideshowSheet::StandardMusicClick);
    connect(musicIHaveLoaded_, &QAction::triggered, this, &SlideshowSheet::MusicIHaveLoadedClick);
    connect(loadNewMusicFile_, &QAction::triggered, this, &SlideshowSheet::LoadNewMusicFileClick);
}

void SlideshowSheet::LayOut(int, int H, int sheetWidth, int sheetHeight)
{
    label8_->adjustSize();
    label9_->adjustSize();
    // a is half the spare width, capped at 80. g splits the vertical slack into four gaps; the +28
    // cancels the option box's 28-pixel pull-up. For example, with sheetHeight 400, H = 600 and
    // 16-pixel labels, g = 56 / 4 = 14.
    const int a = std::min((sheetWidth - showPanel_->width()) / 2, 80);
    const int g = (sheetHeight + 28 - label8_->height() - showPanel_->height() - optionBox_->height() -
                   label9_->height() - H * 30 / 600) /
                  4;
    label8_->move(a, g);
    showPanel_->move(a, label8_->y() + label8_->height() + g);
    optionBox_->move(a, showPanel_->y() + showPanel_->height() + H * 30 / 600 - 28);
    label9_->move(a, sheetHeight - g - label9_->height());
}

void SlideshowSheet::ApplySavedOptions()
{
    // Defaults are set first and then overridden by the bits. If both title bits are set, Captions
    // wins because it is applied last.
    musicOn_->setChecked(!ReadStateBit(MusicOffBit));
    standardMusic_->setChecked(true);
    if (ReadStateBit(UserMusicBit))
        musicIHaveLoaded_->setChecked(true);
    radioButton1_->setChecked(true);
    if (ReadStateBit(ScrollingTitlesBit))
        radioButton2_->setChecked(true);
    if (ReadStateBit(CaptionsBit))
        radioButton3_->setChecked(true);
}

void SlideshowSheet::SaveOptions()
{
    // Music is stored as an off bit. Product text is not stored; it is what remains when neither
    // title bit is set.
    WriteStateBit(MusicOffBit, !musicOn_->isChecked());
    WriteStateBit(UserMusicBit, musicIHaveLoaded_->isChecked());
    WriteStateBit(ScrollingTitlesBit, radioButton2_->isChecked());
    WriteStateBit(CaptionsBit, radioButton3_->isChecked());
}

void SlideshowSheet::ChooseShow(int n)
{
    // Out-of-range numbers, and show 3 while no found set exists, are ignored with nothing
    // changed.
    if (n < 0 || n > 3 || (n == ShowKindLastFound && !FoundSetNonEmpty()))
        return;
    // The highlight and focus change only for a different show, but the sequence is rebuilt and
    // the flashing restarted even when the same show is chosen again.
    if (SelectedShow != n) {
        if (SelectedShow >= 0)
            panels_[SelectedShow]->SetHighlighted(false);
        panels_[n]->SetHighlighted(true);
        SelectedShow = n;
        QPalette dummy = tabToDummy2_->palette();
        // The hidden edit takes the chosen panel's lit colour so it stays invisible over it, and
        // gets focus so the arrow keys move the choice.
        dummy.setColor(QPalette::Base, panels_[n]->palette().color(QPalette::Window));
        tabToDummy2_->setPalette(dummy);
        tabToDummy2_->setFocus();
    }
    // A coast tour's set runs round the coast.
    BuildShowSequence(n == ShowKindLastFound && TourOrderActive ? ShowKindCoast : n);
    home_->ClearMarks();
    home_->StartFlashing(TATHomeWin::FlashSource::ShowSequence);
}

void SlideshowSheet::ShowSheetShow()
{
    // With no found set left the last-found-set show cannot run: the
    // choice falls back to the show a click on the map starts when none is
    // chosen, so that no places of the old set flash or get visited.
    if (SelectedShow == ShowKindLastFound && !FoundSetNonEmpty())
        ChooseShow(ShowKindFeatured);
    else if (SelectedShow == ShowKindLastFound && SequenceGeneration != FoundSetGeneration)
        ChooseShow(ShowKindLastFound);
    // With no sequence, the selected show, if any, is rebuilt; otherwise the existing sequence
    // just starts flashing again.
    if (!ShowSequenceNonEmpty()) {
        if (SelectedShow >= 0)
            ChooseShow(SelectedShow);
    } else {
        home_->StartFlashing(TATHomeWin::FlashSource::ShowSequence);
    }
    // Show 3's availability is re-read each time the tab shows.
    panels_[3]->SetAvailable(FoundSetNonEmpty());
}

void SlideshowSheet::TabToDummy2Enter()
{
    // Tabbing in flashes the current sequence, or else chooses the selected show, or show 1 when
    // none is selected.
    if (ShowSequenceNonEmpty())
        home_->StartFlashing(TATHomeWin::FlashSource::ShowSequence);
    else
        ChooseShow(SelectedShow >= 0 ? SelectedShow : 1);
}

bool SlideshowSheet::TabToDummy2Key(int key)
{
    // Moves on the grid 0 1 / 2 3: Left from 1 gives 0, Up from 3 gives 1, Right from 2 gives 3,
    // Down from 0 gives 2. With s = -1 no move applies (-1 % 2 is -1 in C++), so the check below
    // picks show 0.
    const int s = SelectedShow;
    switch (key) {
    case Qt::Key_Left:
        if (s == 1 || s == 3)
            ChooseShow(s - 1);
        break;
    case Qt::Key_Up:
        if (s > 1)
            ChooseShow(s - 2);
        break;
    case Qt::Key_Right:
        if (s < 3 && s % 2 == 0)
            ChooseShow(s + 1);
        break;
    case Qt::Key_Down:
        if (s == 0 || s == 1)
            ChooseShow(s + 2);
        break;
    default:
        // Keys other than the four arrows return false, so the edit still receives them.
        return false;
    }
    if (SelectedShow == -1)
        ChooseShow(0);
    return true;
}

bool SlideshowSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabToDummy2_ && event->type() == QEvent::KeyPress)
        return TabToDummy2Key(static_cast<QKeyEvent*>(event)->key());
    // Only Tab focus runs TabToDummy2Enter; the setFocus call in ChooseShow uses another reason,
    // so it does not come back here.
    if (watched == tabToDummy2_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason)
        TabToDummy2Enter();
    return QWidget::eventFilter(watched, event);
}

void SlideshowSheet::CSpinEdit1Change(int value)
{
    // Seconds to milliseconds: for example, 6 gives 6000.
    ShowIntervalMs = value * 1000;
    ForgetTitleSpeed();
}

void SlideshowSheet::SpeedButton1MouseDown()
{
    // The menu opens just below the button, aligned with its left edge.
    musicPopupMenu_->popup(speedButton1_->mapToGlobal(QPoint(0, speedButton1_->height())));
}

void SlideshowSheet::MusicPopupMenuPopup()
{
    // With no user music file, loaded music cannot be picked and the choice falls back to standard
    // music.
    if (UserMusicFile().empty()) {
        standardMusic_->setChecked(true);
        musicIHaveLoaded_->setEnabled(false);
    } else {
        musicIHaveLoaded_->setEnabled(true);
    }
}

void SlideshowSheet::StandardMusicClick()
{
    standardMusic_->setChecked(true);
}

void SlideshowSheet::MusicIHaveLoadedClick()
{
    musicIHaveLoaded_->setChecked(true);
}

void SlideshowSheet::LoadNewMusicFileClick()
{
    namespace fs = std::filesystem;
    OpenFileRequest request;
    request.dialogName = "MusicOpenDialog";
    request.title = "Load MIDI file of new music for Moorwise slideshows";
    // The folder of the file chosen last time, else the user's home.
    request.directory = LastMusicFile.empty() ? QDir::homePath().toStdString()
                                              : fs::path(LastMusicFile).parent_path().string().substr(0, 1023);
    request.filter = "MIDI music file (*.mid *.MID)";
    request.defaultSuffix = "mid";
    const std::optional<std::string> chosen = ChooseOpenFile(request);
    std::error_code ec;
    // On cancel, or a path that is not an existing regular file, nothing changes; errors from the
    // check go into ec instead of throwing.
    if (!chosen || !fs::is_regular_file(*chosen, ec))
        return;
    // Recorded before the copy, so a failed copy still moves the next dialog to this folder.
    LastMusicFile = *chosen;
    const fs::path target = UserMusicTarget();
    // On failure an error names the target and the music choice is left as it was.
    if (!CopyFileReplacing(*chosen, target)) {
        const std::string text = "Error: failed to copy music file to destination " +
                                 ToSystemText(QString::fromStdString(target.string())) +
                                 " - check this directory is not write-protected, then try again.\n";
        ShortErrorBox(text);
        return;
    }
    // The newest copy is the one played: an older per-user copy would hide it.
    if (target != PerUserMusicPath())
        fs::remove(PerUserMusicPath(), ec);
    // Only a successful copy makes loaded music the choice.
    musicIHaveLoaded_->setChecked(true);
}

// Product text has no accessor: it is the case where this and CaptionsChosen are both false.
bool SlideshowSheet::ScrollingTitlesChosen() const
{
    return radioButton2_->isChecked();
}

bool SlideshowSheet::CaptionsChosen() const
{
    return radioButton3_->isChecked();
}

bool SlideshowSheet::MusicChecked() const
{
    return musicOn_->isChecked();
}

void SlideshowSheet::SetMusicChecked(bool checked)
{
    musicOn_->setChecked(checked);
}

bool SlideshowSheet::UserMusicChecked() const
{
    return musicIHaveLoaded_->isChecked();
}
