/*
 * Shows the tiled map in a scrollable overlay window. MapSetUp reads every tile file once, keeping
 * all of them, or with little memory only the first screenful, and Render draws the visible tiles,
 * the found-set masks and the flashing dot of the current place into canvas_, which paintEvent
 * copies to the screen. canvas_ exists only while the window is shown, and Render draws only while
 * it exists. A click picks the nearest place and hands it to the explore window; MoveMapTo then
 * scrolls so the new place stays in view and restarts the flash. Hints name the place under the
 * cursor, and keys are forwarded to the slideshow or explore window.
 */
#include "screens/map/MapWindow.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "pictures/DescrambledTile.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"
#include "platform/Hints.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemText.h"
#include "platform/WindowTimer.h"
#include "program/PopupMenus.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/ScreenStage.h"
#include "program/SetUpGuard.h"
#include "program/SharedMessages.h"
#include "program/Shutdown.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/info/AboutBox.h"
#include "screens/info/HelpWindow.h"
#include "screens/info/UpgradeBox.h"
#include "screens/map/MapKey.h"
#include "screens/slideshow/ShowWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

namespace {

// Tiles are stored column by column, each column's rows adjacent, so tile (2, 3) sits at 2 ×
// MapTileRows + 3.
size_t TileIndex(int column, int row)
{
    return static_cast<size_t>(column * MapTileRows + row);
}

// A tile that does not read as a bitmap is null: the sea-green shows there.
QImage ReadTile(int column, int row)
{
    return DescrambledTile(DataFilePath(TileName(column, row)).string(), TileKeyText(column, row));
}

// The path goes last: a long one is what the box's length limit cuts.
void WarnOfDamagedTiles(int count, const std::string& first)
{
    // One damaged tile gets the singular wording and its path; more get the count and the first
    // one's path, as collected in MapSetUp.
    WarningBox(count == 1 ? "A map tile cannot be read, so the map shows without it - is APPNAME correctly installed? "
                            "The tile is: " + first
                          : std::to_string(count) +
                                " map tiles cannot be read, so the map shows without them - is APPNAME correctly "
                                "installed? The first is: " + first);
}

} // namespace

TMapWin::TMapWin() : ProgramWindow("MapWin", WindowRole::Overlay)
{
    SetColours(QColor(175, 216, 206), Qt::black);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    // Moving either bar re-renders and repaints; SetScrollPositions blocks these signals and does
    // both itself.
    for (QScrollBar* bar : {horizontal_, vertical_})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            Render();
            update();
        });
    // The first tick comes after 50 ms so the dot lights quickly; FlashTimerTimer then lengthens
    // the interval.
    flashTimer_ = new WindowTimer(this, "FlashTimer", 50, [this] { FlashTimerTimer(); });
    // The timer disables itself before each hint, and ShowHint re-arms it only when a hint was
    // shown.
    hintTimer_ = new WindowTimer(this, "HintTimer", 1500, [this] {
        hintTimer_->SetEnabled(false);
        ShowHint();
    });
    setMouseTracking(true);
    BuildMenu();
}

void TMapWin::BuildMenu()
{
    mapPopupMenu_ = new QMenu(this);
    mapPopupMenu_->setObjectName("MapPopupMenu");
    const ScreenMenuHead head = AddScreenMenuHead(mapPopupMenu_, "MMinimise", "MSeparate1", "Help");
    connect(head.minimise, &QAction::triggered, this, &TMapWin::MMinimiseClick);
    connect(head.about, &QAction::triggered, this, [] { ShowAboutBox(); });
    // F1 over the map is the explore screen's own shortcut (the map lies in
    // the same window); during the slideshow the show window takes it.
    connect(head.help, &QAction::triggered, this, [] { ShowHelp(); });
    QAction* copyMap = AddMenuItem(mapPopupMenu_, "MCopyMap", "&Copy Map");
    // Copy Map is created hidden, with its handler still connected.
    copyMap->setVisible(false);
    connect(copyMap, &QAction::triggered, this, &TMapWin::MCopyMapClick);
    printMap_ = AddMenuItem(mapPopupMenu_, "PrintMap", "Print &Map");
    connect(printMap_, &QAction::triggered, this, &TMapWin::PrintMapClick);
    connect(AddMenuItem(mapPopupMenu_, "PrintSetup", "Print Set&up..."), &QAction::triggered, this,
            &TMapWin::PrintSetupClick);
}

void TMapWin::MMinimiseClick()
{
    if (ATExplore)
        ATExplore->EMinimiseClick();
}

void TMapWin::PreloadTiles()
{
    // With little memory nothing is read ahead; MapSetUp reads itself any tile it cannot take from
    // the read-ahead.
    if (!MemoryIsLow)
        preload_.Start();
}

void TMapWin::MapSetUp()
{
    if (!ReadyForSetUp())
        return;
    setUp_ = true;
    const int W = ScreenWidth, H = ScreenHeight;
    // An 800 by 600 screen gives a 768 by 512 window, ending where the map key begins.
    setGeometry(0, 0, W * 768 / 800, H * 512 / 600);
    const int bar = horizontal_->sizeHint().height();
    horizontal_->setGeometry(0, height() - bar, width() - bar, bar);
    vertical_->setGeometry(width() - bar, 0, bar, height() - bar);
    const QSize client = ClientSize();
    // A range ends where the map's last pixels meet the client edge; a map smaller than the client
    // gives a range of 0, not a negative one.
    horizontal_->setRange(0, std::max(0, Tables.MapWidth - client.width()));
    horizontal_->setPageStep(client.width());
    horizontal_->setSingleStep(W * 8 / 800);
    vertical_->setRange(0, std::max(0, Tables.MapHeight - client.height()));
    vertical_->setPageStep(client.height());
    vertical_->setSingleStep(H * 8 / 600);
    // Scrolling while the thumb moves needs every tile at hand.
    horizontal_->setTracking(!MemoryIsLow && !IsWindows95);
    vertical_->setTracking(!MemoryIsLow && !IsWindows95);

    // The first screenful in tile units, from (0, 0) to (width / tile width, height / tile height)
    // inclusive; this is all that a low-memory start keeps.
    loadedTiles_ = QRect(QPoint(0, 0), QPoint(width() / MapTileWidth, height() / MapTileHeight));
    // Every slot starts null, so TileLoaded is false for any tile not yet kept.
    tiles_.assign(MapTileColumns * MapTileRows, QImage());
    int damaged = 0;
    std::string firstDamaged;
    for (int c = 0; c < MapTileColumns; ++c)
        for (int r = 0; r < MapTileRows; ++r) {
            // Every tile is read once, even those a low-memory start lets go,
            // so that a damaged one is reported now and not as a blank later.
            QImage tile = preload_.Take(c, r);
            if (tile.isNull()) {
                // Not read ahead, or not readable: a missing file ends the start.
                std::FILE* file = OpenDataFile(TileName(c, r), "rb");
                if (!file) {
                    StartAbort = true;
                    ErrorBox(CannotReadDataMessage);
                    Shutdown();
                    return;
                }
                std::fclose(file);
                tile = ReadTile(c, r);
            }
            // A tile of the wrong size, a null one included, counts as damaged; the post-increment
            // means only the first damaged tile's path is recorded.
            if (tile.size() != QSize(MapTileWidth, MapTileHeight) && !damaged++)
                firstDamaged = DataFilePath(TileName(c, r)).string();
            // With little memory a tile outside the first screenful is read and checked but not
            // kept.
            if (!MemoryIsLow || loadedTiles_.contains(c, r))
                tiles_[TileIndex(c, r)] = std::move(tile);
        }
    if (damaged)
        WarnOfDamagedTiles(damaged, firstDamaged);
    SetHintHidePause(2000);
    // Setting up while already visible needs the canvas now, because showEvent will not run again
    // to make it.
    if (isVisible())
        canvas_ = QImage(ClientSize(), QImage::Format_RGB32);
    Render();
}

void TMapWin::LoadTile(int column, int row)
{
    // A tile that fails to read leaves a null slot, which DrawMap skips and TileLoaded reports as
    // not loaded, so the next HoldVisibleTiles reads it again.
    tiles_[TileIndex(column, row)] = ReadTile(column, row);
}

bool TMapWin::TileLoaded(int column, int row) const
{
    // False for every tile once FreeMapTiles has emptied the vector.
    return !tiles_.empty() && !tiles_[TileIndex(column, row)].isNull();
}

// With little memory only the tiles in view are held.
void TMapWin::HoldVisibleTiles()
{
    const int h = HorizontalPosition(), v = VerticalPosition();
    const QSize client = ClientSize();
    // The last visible column and row are those holding the client's last pixel (h + width - 1, v
    // + height - 1), clamped to the map's last column and row.
    const QRect visible(QPoint(h / MapTileWidth, v / MapTileHeight),
                        QPoint(std::min((h + client.width() - 1) / MapTileWidth, MapTileColumns - 1),
                               std::min((v + client.height() - 1) / MapTileHeight, MapTileRows - 1)));
    // Tiles held from the previous call but now out of view are dropped; the column and row checks
    // cover a held rectangle that reaches past the map, as the first-screenful one from MapSetUp
    // can.
    for (int c = loadedTiles_.left(); c <= loadedTiles_.right(); ++c)
        for (int r = loadedTiles_.top(); r <= loadedTiles_.bottom(); ++r)
            if (!visible.contains(c, r) && c < MapTileColumns && r < MapTileRows)
                tiles_[TileIndex(c, r)] = QImage();
    for (int c = visible.left(); c <= visible.right(); ++c)
        for (int r = visible.top(); r <= visible.bottom(); ++r)
            if (!TileLoaded(c, r))
                LoadTile(c, r);
    loadedTiles_ = visible;
}

QSize TMapWin::ClientSize() const
{
    // The scroll bars lie along the right and bottom edges, so the client is the window minus
    // their widths.
    return {width() - vertical_->width(), height() - horizontal_->height()};
}

int TMapWin::HorizontalPosition() const
{
    return horizontal_->value();
}

int TMapWin::VerticalPosition() const
{
    return vertical_->value();
}

void TMapWin::Render()
{
    // Nothing is drawn before set-up or after FreeMapTiles.
    if (!setUp_ || tiles_.empty())
        return;
    if (MemoryIsLow)
        HoldVisibleTiles();
    if (!canvas_.isNull())
        DrawMap(canvas_);
}

// The visible part of the map, tile by tile.
void TMapWin::DrawMap(QImage& canvas) const
{
    // The sea-green fill shows wherever a tile is null or the map ends.
    canvas.fill(QColor(175, 216, 206));
    const int h = HorizontalPosition(), v = VerticalPosition();
    const QSize client = ClientSize();
    QPainter p(&canvas);
    // Only tiles overlapping the client are visited, each drawn offset by the scroll position; the
    // loops also stop at the map's last column and row.
    for (int c = h / MapTileWidth; c <= (h + client.width() - 1) / MapTileWidth && c < MapTileColumns; ++c)
        for (int r = v / MapTileHeight; r <= (v + client.height() - 1) / MapTileHeight && r < MapTileRows; ++r) {
            const QImage& tile = tiles_[TileIndex(c, r)];
            if (!tile.isNull())
                p.drawImage(c * MapTileWidth - h, r * MapTileHeight - v, tile);
        }
    if (ExploreWithinSet)
        DrawFoundSetMasks(p);
    p.end();
    // A lit dot stays lit when the map moves under it.
    if (flashLit_ && flashPlace_ >= 0)
        FillDot(canvas, PlaceAt(flashPlace_).X - h, PlaceAt(flashPlace_).Y - v, DotColour, LitColour);
}

QImage TMapWin::MapImage() const
{
    // The canvas is returned when it exists, and also as it is, possibly null, before set-up or
    // after the tiles are freed; only a hidden, set-up map is drawn into a fresh image.
    if (!canvas_.isNull() || !setUp_ || tiles_.empty())
        return canvas_;
    QImage drawn(ClientSize(), QImage::Format_RGB32);
    DrawMap(drawn);
    return drawn;
}

// Covers the dots of the places outside the found set.
void TMapWin::DrawFoundSetMasks(QPainter& p) const
{
    if (Tables.PlaceCount == 0 || Tables.YLookup.empty())
        return;
    const int h = HorizontalPosition(), v = VerticalPosition();
    const QSize client = ClientSize();
    const int x0 = h, x1 = h + client.width() - 1, y0 = v, y1 = v + client.height() - 1;
    // The walks below need places in ascending Y order. The lookup row 4 pixels above the view
    // gives a start, which is clamped into range and then moved back or forward until q is the
    // first place with Y at least y0 - 3.
    const int row = std::clamp(y0 - 4, 0, static_cast<int>(Tables.YLookup.size()) - 1);
    int q = std::clamp<int>(Tables.YLookup[static_cast<size_t>(row)], 0, Tables.PlaceCount - 1);
    while (q > 0 && PlaceAt(q - 1).Y >= y0 - 3)
        --q;
    while (q < Tables.PlaceCount && PlaceAt(q).Y < y0 - 3)
        ++q;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(MaskColour, 2));
    p.setBrush(MaskColour);
    // Places up to 5 pixels beyond every edge are considered, so a dot cut by an edge is still
    // covered; each mask is an 8 by 8 circle centred on the place.
    for (; q < Tables.PlaceCount && PlaceAt(q).Y <= y1 + 5; ++q) {
        const PlaceRecord& place = PlaceAt(q);
        if (x0 - 5 < place.X && place.X < x1 + 5 && !IsInFoundSet(q) && !(place.ShowFlags & NoMapDot))
            p.drawEllipse(QRect(place.X - 4 - h, place.Y - 4 - v, 8, 8));
    }
}

void TMapWin::RedrawMap()
{
    Render();
    update();
}

// The visible map's image is as big as the window: it is held only while
// the map is shown, and drawn afresh when the map comes up.
void TMapWin::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    // A canvas still held when the window shows again, because the release in hideEvent is
    // deferred, is kept rather than remade.
    if (!setUp_ || tiles_.empty() || !canvas_.isNull())
        return;
    canvas_ = QImage(ClientSize(), QImage::Format_RGB32);
    Render();
}

void TMapWin::hideEvent(QHideEvent* event)
{
    ProgramWindow::hideEvent(event);
    // Let go once the events under way have run: giving a screen-sized image
    // back to the system takes milliseconds, and the map is hidden as a
    // photograph is about to be painted.
    QTimer::singleShot(0, this, [this] {
        // A window shown again before this deferred call runs keeps its canvas.
        if (!isVisible())
            canvas_ = QImage();
    });
}

void TMapWin::paintEvent(QPaintEvent*)
{
    // The floating windows are raised on every paint, so they stay above the map.
    KeepFloatingWindowsInFront();
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void TMapWin::keyPressEvent(QKeyEvent* event)
{
    // Keys go to the slideshow window while it is visible, and otherwise to the explore window.
    QWidget* target = ATShowWin && ATShowWin->isVisible() ? static_cast<QWidget*>(ATShowWin)
                                                          : static_cast<QWidget*>(ATExplore);
    if (target)
        QCoreApplication::sendEvent(target, event);
}

void TMapWin::keyReleaseEvent(QKeyEvent* event)
{
    // Releases go only to the explore window, and not while the slideshow is visible.
    if (ATExplore && !(ATShowWin && ATShowWin->isVisible()))
        QCoreApplication::sendEvent(ATExplore, event);
}

void TMapWin::contextMenuEvent(QContextMenuEvent* event)
{
    mapPopupMenu_->popup(event->globalPos());
}

void TMapWin::mousePressEvent(QMouseEvent* event)
{
    // FormClick measures from this press point, not from where the button is released.
    clickPoint_ = event->position().toPoint();
    // A new click: the release that ended the last double click may have
    // gone to the picture that replaced the map.
    doubleClicked_ = false;
}

// The release that ends a double click is not a click of its own.
void TMapWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (doubleClicked_) {
        doubleClicked_ = false;
        return;
    }
    // A release outside the window, after dragging off it, does not count as a click.
    if (rect().contains(event->position().toPoint()))
        FormClick();
}

void TMapWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The second press's point replaces the first.
    clickPoint_ = event->position().toPoint();
    doubleClicked_ = true;
    FormDblClick();
}

void TMapWin::FormClick()
{
    // clickPending_ stays true for the whole of the click's handling; FormDblClick waits for it to
    // clear before acting.
    clickPending_ = true;
    const int x = clickPoint_.x() + HorizontalPosition(), y = clickPoint_.y() + VerticalPosition();
    // The search reaches 150 pixels, over found places only when exploring within the set; with no
    // place that near, the upgrade box opens instead.
    const int q = ExploreWithinSet ? NearestFoundPlace(x, y, 150) : NearestPlace(x, y, 150);
    if (q == -1) {
        clickPending_ = false;
        if (UpgradeBox)
            UpgradeBox->ShowModal();
        return;
    }
    if (ATExplore) {
        ATExplore->LeavePlace(true);
        ExplorePlace = q;
        ATExplore->ArriveAtPlace(q);
    }
    clickPending_ = false;
}

void TMapWin::FormDblClick()
{
    // A nested event loop runs until any click handling in progress has finished, so the double
    // click acts after the arrival.
    while (clickPending_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (ATExplore)
        ATExplore->NextPButtonClick();
}

TMapWin::Hint TMapWin::MapHint(QPoint position)
{
    const int x = position.x() + HorizontalPosition(), y = position.y() + VerticalPosition();
    // A place within 8 pixels is named once. Hovering the same place again, or no place, gives no
    // hint while any place lies within 150 pixels, and the upgrade hint where none does, matching
    // what a click there would do.
    const int q = NearestPlace(x, y, 8);
    if (q == -1 || q == hintPlace_) {
        hintPlace_ = q;
        if (NearestPlace(x, y, 150) != -1)
            return {};
        return {true, "Click for upgrade details"};
    }
    hintPlace_ = q;
    return {true, FromSystemText(PlaceName(q))};
}

void TMapWin::ShowHint()
{
    const QPoint position = mapFromGlobal(QCursor::pos());
    // No hint while the cursor is off the map or hints are switched off.
    if (!isVisible() || !rect().contains(position) || !HintsEnabled())
        return;
    const Hint hint = MapHint(position);
    if (!hint.show) {
        QToolTip::hideText();
        return;
    }
    // After each hint the timer runs again, so 1.5 s later the check repeats; a cursor still over
    // the same place then gets no hint and the tip is hidden.
    QToolTip::showText(QCursor::pos(), hint.text, this, QRect(), HintHidePause());
    hintTimer_->SetInterval(1500);
    hintTimer_->SetEnabled(true);
}

bool TMapWin::event(QEvent* event)
{
    // Tooltip events are answered with ShowHint and consumed, so Qt's own tooltip handling does
    // not run.
    if (event->type() == QEvent::ToolTip) {
        ShowHint();
        return true;
    }
    if (event->type() == QEvent::Leave)
        hintTimer_->SetEnabled(false);
    return ProgramWindow::event(event);
}

void TMapWin::ShowMap()
{
    show();
    // While the slideshow is visible the key stays hidden.
    const bool showing = ATShowWin && ATShowWin->isVisible();
    if (MapKey && !showing)
        MapKey->show();
    StartFlash();
    // Any child holding focus in either window, such as the key's read-only name box, loses it.
    for (QWidget* window : std::initializer_list<QWidget*>{this, MapKey})
        if (window && window->focusWidget())
            window->focusWidget()->clearFocus();
    // The map, key, help and about windows are then raised in that order, each only if visible.
    for (QWidget* window : std::initializer_list<QWidget*>{this, MapKey, ATHelpWin, ATAboutBox})
        if (window && window->isVisible())
            BringWindowToFront(window);
}

void TMapWin::HideMap()
{
    StopFlash();
    hide();
    if (MapKey)
        MapKey->hide();
}

void TMapWin::FreeMapTiles()
{
    // Before set-up there is nothing to free; afterwards the empty tiles_ makes Render and
    // showEvent do nothing, and MapImage return a null image, until MapSetUp runs again.
    if (!setUp_)
        return;
    tiles_.clear();
    canvas_ = QImage();
}

void TMapWin::StartFlash()
{
    // The flash starts unlit, so the first tick after 50 ms lights the dot.
    flashLit_ = false;
    flashTimer_->SetInterval(50);
    flashTimer_->SetEnabled(true);
}

void TMapWin::StopFlash()
{
    flashTimer_->SetEnabled(false);
    // A lit dot is toggled back to the dot colour before stopping, so the canvas is left unlit.
    if (flashLit_)
        FlashTimerTimer();
}

void TMapWin::FlashTimerTimer()
{
    if (flashPlace_ >= 0 && !canvas_.isNull()) {
        const int x = PlaceAt(flashPlace_).X - HorizontalPosition(), y = PlaceAt(flashPlace_).Y - VerticalPosition();
        // Connected pixels of the current colour get the other one: lit pixels go back to
        // DotColour, unlit ones to LitColour.
        FillDot(canvas_, x, y, flashLit_ ? LitColour : DotColour, flashLit_ ? DotColour : LitColour);
        update();
    }
    flashLit_ = !flashLit_;
    // After the first tick, toggles come 700 ms apart.
    flashTimer_->SetInterval(700);
}

// Returns 0 when the place lies inside the client shrunk by m on each side; 1 to 4 for a small
// overshoot up, down, left or right; and 5 when it is more than a quarter of the client beyond a
// margin or past an x side and a y side at once. With a 400 by 300 client, a place 10 pixels left
// of the margin gives 3, and one 120 pixels left gives 5.
int TMapWin::ScrollDecision(int place, int m) const
{
    const int x = PlaceAt(place).X, y = PlaceAt(place).Y;
    const QSize client = ClientSize();
    const int L = HorizontalPosition() + m, R = HorizontalPosition() + client.width() - m;
    const int T = VerticalPosition() + m, B = VerticalPosition() + client.height() - m;
    int result = 0;
    if (x < L)
        result = L - x > client.width() / 4 ? 5 : 3;
    if (x >= R)
        result = x - R + 1 > client.width() / 4 ? 5 : 4;
    if (y < T)
        result = (result != 0 || T - y > client.height() / 4) ? 5 : 1;
    if (y >= B)
        result = (result != 0 || y - B + 1 > client.height() / 4) ? 5 : 2;
    return result;
}

void TMapWin::MoveMapTo(int place)
{
    int h = HorizontalPosition(), v = VerticalPosition();
    if (flashTimer_->Enabled())
        StopFlash();
    flashPlace_ = place;
    StartFlash();
    if (MapKey && !(ATShowWin && ATShowWin->isVisible()))
        MapKey->ShowPlaceName(FromSystemText(PlaceName(place)));
    const QSize client = ClientSize();
    // The margin is an eighth of the client height on all four sides.
    switch (ScrollDecision(place, client.height() / 8)) {
    case 0:
        // The found-set marks follow the mode and the set of this arrival
        // even where the map stays put.
        RedrawMap();
        return;
    case 1:
        // A step is a quarter of the client; case 5 centres the place, and SetScrollPositions then
        // rounds and clamps whichever position results.
        v -= client.height() / 4;
        break;
    case 2:
        v += client.height() / 4;
        break;
    case 3:
        h -= client.width() / 4;
        break;
    case 4:
        h += client.width() / 4;
        break;
    default:
        h = PlaceAt(place).X - client.width() / 2;
        v = PlaceAt(place).Y - client.height() / 2;
        break;
    }
    SetScrollPositions(h, v);
}

// To the nearest multiple of 16, inside the map.
void TMapWin::SetScrollPositions(int h, int v)
{
    const QSize client = ClientSize();
    // Adding 8 and clearing the low four bits rounds to the nearest 16, so 23 gives 16 and 24
    // gives 32; negative results become 0.
    h = std::max((h + 8) & ~15, 0);
    v = std::max((v + 8) & ~15, 0);
    if (h + client.width() > Tables.MapWidth)
        h = Tables.MapWidth - client.width();
    if (v + client.height() > Tables.MapHeight)
        v = Tables.MapHeight - client.height();
    // With the bars' signals blocked, the move renders only once, here, and repaint paints it at
    // once rather than queueing a paint.
    const QSignalBlocker blockH(horizontal_), blockV(vertical_);
    horizontal_->setValue(h);
    vertical_->setValue(v);
    Render();
    repaint();
}

bool ColourNear(const QColor& a, const QColor& b, int tolerance)
{
    // Each channel may differ by up to the tolerance; alpha is not compared.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

void FillDot(QImage& image, int x, int y, const QColor& match, const QColor& colour, int depth)
{
    auto near = [&](int px, int py) {
        return image.rect().contains(px, py) && ColourNear(image.pixelColor(px, py), match);
    };
    // Recursion stops after 200 levels, or at a pixel that is outside the image or not near the
    // match colour.
    if (depth > 200 || !near(x, y))
        return;
    // This call recolours the start pixel and its matching direct neighbours; each recursive call
    // does the same from a diagonal or a pixel two away.
    image.setPixelColor(x, y, colour);
    enum { Left = 1, Up = 2, Right = 4, Down = 8 };
    const struct {
        int dx, dy, side;
    } neighbours[] = {{-1, 0, Left}, {0, -1, Up}, {1, 0, Right}, {0, 1, Down}};
    int noted = 0;
    for (const auto& n : neighbours)
        if (near(x + n.dx, y + n.dy)) {
            image.setPixelColor(x + n.dx, y + n.dy, colour);
            noted |= n.side;
        }
    // Then the diagonals and the pixels two away, on the sides found.
    const struct {
        int dx, dy, sides;
    } further[] = {{-1, -1, Left | Up}, {1, 1, Right | Down}, {1, -1, Right | Up}, {-1, 1, Left | Down},
                   {-2, 0, Left},       {2, 0, Right},        {0, -2, Up},         {0, 2, Down}};
    for (const auto& f : further)
        if (noted & f.sides)
            FillDot(image, x + f.dx, y + f.dy, match, colour, depth + 1);
}
