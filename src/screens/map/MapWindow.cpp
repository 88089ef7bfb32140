#include "screens/map/MapWindow.h"

#include "app/EnvironmentCheck.h"
#include "app/ProgramState.h"
#include "app/ProgramWindows.h"
#include "app/Shutdown.h"
#include "data/Tables.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemText.h"
#include "platform/WindowTimer.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/map/MapKey.h"
#include "screens/slideshow/ShowWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

QImage DescrambledTile(const std::string& path, const std::string& key)
{
    QImage tile(QString::fromStdString(path));
    if (tile.isNull())
        return tile;
    // 8-bit tiles stay indexed: their rows are the pixels the key scrambled.
    if (tile.format() != QImage::Format_Indexed8 && tile.format() != QImage::Format_Mono)
        tile = tile.convertToFormat(QImage::Format_BGR888);
    const int bits = tile.depth();
    BitmapRows rows{tile.bits(), tile.width(), tile.height(), bits, tile.bytesPerLine(),
                    static_cast<size_t>(tile.bytesPerLine())};
    DescrambleBitmap(rows, key);
    return tile;
}

} // namespace

TMapWin::TMapWin() : ProgramWindow("MapWin", Qt::WindowStaysOnTopHint)
{
    SetColours(QColor(175, 216, 206), Qt::black);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {horizontal_, vertical_})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            Render();
            update();
        });
    flashTimer_ = new WindowTimer(this, "FlashTimer", 50, [this] { FlashTimerTimer(); });
}

void TMapWin::MapSetUp()
{
    if (QuitRequested)
        return;
    if (ScreenHeight == 0)
        EnvironmentCheck();
    if (QuitRequested)
        return;
    setUp_ = true;
    const int W = ScreenWidth, H = ScreenHeight;
    setGeometry(0, 0, W * 768 / 800, H * 512 / 600);
    const int bar = horizontal_->sizeHint().height();
    horizontal_->setGeometry(0, height() - bar, width() - bar, bar);
    vertical_->setGeometry(width() - bar, 0, bar, height() - bar);
    const QSize client = ClientSize();
    horizontal_->setRange(0, std::max(0, Tables.MapWidth - client.width()));
    horizontal_->setPageStep(client.width());
    horizontal_->setSingleStep(W * 8 / 800);
    vertical_->setRange(0, std::max(0, Tables.MapHeight - client.height()));
    vertical_->setPageStep(client.height());
    vertical_->setSingleStep(H * 8 / 600);
    // Scrolling while the thumb moves needs every tile at hand.
    horizontal_->setTracking(!MemoryIsLow);
    vertical_->setTracking(!MemoryIsLow);

    tiles_.assign(MapTileColumns * MapTileRows, QImage());
    for (int c = 0; c < MapTileColumns; ++c)
        for (int r = 0; r < MapTileRows; ++r)
            if (!LoadTile(c, r)) {
                StartAbort = true;
                ErrorBox(CannotReadDataMessage);
                Shutdown();
                return;
            }
    canvas_ = QImage(client, QImage::Format_RGB32);
    Render();
}

bool TMapWin::LoadTile(int column, int row)
{
    std::FILE* file = OpenDataFile(TileName(column, row), "rb");
    if (!file)
        return false;
    std::fclose(file);
    tiles_[static_cast<size_t>(column * MapTileRows + row)] =
        DescrambledTile(DataFilePath(TileName(column, row)).string(), TileKeyText(column, row));
    return true;
}

QSize TMapWin::ClientSize() const
{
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

// The visible part of the map, tile by tile, into the window's own image.
void TMapWin::Render()
{
    if (canvas_.isNull())
        return;
    canvas_.fill(QColor(175, 216, 206));
    const int h = HorizontalPosition(), v = VerticalPosition();
    const QSize client = ClientSize();
    QPainter p(&canvas_);
    for (int c = h / MapTileWidth; c <= (h + client.width() - 1) / MapTileWidth && c < MapTileColumns; ++c)
        for (int r = v / MapTileHeight; r <= (v + client.height() - 1) / MapTileHeight && r < MapTileRows; ++r) {
            const QImage& tile = tiles_[static_cast<size_t>(c * MapTileRows + r)];
            if (!tile.isNull())
                p.drawImage(c * MapTileWidth - h, r * MapTileHeight - v, tile);
        }
    p.end();
    // A lit dot stays lit when the map moves under it.
    if (flashLit_ && flashPlace_ >= 0)
        FillDot(canvas_, PlaceAt(flashPlace_).X - h, PlaceAt(flashPlace_).Y - v, DotColour, LitColour);
}

void TMapWin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void TMapWin::keyPressEvent(QKeyEvent* event)
{
    QWidget* target = ATShowWin && ATShowWin->isVisible() ? static_cast<QWidget*>(ATShowWin)
                                                          : static_cast<QWidget*>(ATExplore);
    if (target)
        QCoreApplication::sendEvent(target, event);
}

void TMapWin::ShowMap()
{
    show();
    if (MapKey && !(ATShowWin && ATShowWin->isVisible()))
        MapKey->show();
    StartFlash();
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
    if (!setUp_)
        return;
    tiles_.clear();
    canvas_ = QImage();
}

void TMapWin::StartFlash()
{
    flashLit_ = false;
    flashTimer_->SetInterval(50);
    flashTimer_->SetEnabled(true);
}

void TMapWin::StopFlash()
{
    flashTimer_->SetEnabled(false);
    if (flashLit_)
        FlashTimerTimer();
    flashTimer_->SetEnabled(false);
}

void TMapWin::FlashTimerTimer()
{
    if (flashPlace_ >= 0 && !canvas_.isNull()) {
        const int x = PlaceAt(flashPlace_).X - HorizontalPosition(), y = PlaceAt(flashPlace_).Y - VerticalPosition();
        FillDot(canvas_, x, y, flashLit_ ? LitColour : DotColour, flashLit_ ? DotColour : LitColour);
        update();
    }
    flashLit_ = !flashLit_;
    flashTimer_->SetInterval(700);
}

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
    switch (ScrollDecision(place, client.height() / 8)) {
    case 0:
        return;
    case 1:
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
    h = std::max((h + 8) & ~15, 0);
    v = std::max((v + 8) & ~15, 0);
    if (h + client.width() > Tables.MapWidth)
        h = Tables.MapWidth - client.width();
    if (v + client.height() > Tables.MapHeight)
        v = Tables.MapHeight - client.height();
    const QSignalBlocker blockH(horizontal_), blockV(vertical_);
    horizontal_->setValue(h);
    vertical_->setValue(v);
    Render();
    repaint();
}

bool ColourNear(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

void FillDot(QImage& image, int x, int y, const QColor& match, const QColor& colour, int depth)
{
    auto near = [&](int px, int py) {
        return image.rect().contains(px, py) && ColourNear(image.pixelColor(px, py), match);
    };
    if (depth > 200 || !near(x, y))
        return;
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
