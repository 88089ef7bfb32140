#pragma once
// The map window over the explore screen's picture area: the region's map
// at one map pixel per screen pixel, put together from descrambled tiles,
// scrolled so that the current place stays in view, with its dot flashing.
#include "app/ProgramWindow.h"

#include <QImage>
#include <vector>

class QScrollBar;
class WindowTimer;

inline const QColor DotColour(255, 255, 128);
inline const QColor LitColour(0, 0, 16);
inline const QColor MaskColour(123, 104, 48);

class TMapWin : public ProgramWindow {
    Q_OBJECT
public:
    TMapWin();
    // Set-up from DeferredInit: size, scroll bars, every tile checked and loaded.
    void MapSetUp();
    void ShowMap();
    // Hides the map and its key.
    void HideMap();
    void FreeMapTiles();
    // Makes p the current place: flashes its dot and scrolls it into view.
    void MoveMapTo(int place);
    void StartFlash();
    void StopFlash();
    void FlashTimerTimer();

    // 0 stay, 1 up, 2 down, 3 left, 4 right (a quarter window), 5 centre.
    int ScrollDecision(int place, int margin) const;

    int HorizontalPosition() const;
    int VerticalPosition() const;
    QSize ClientSize() const;
    const QImage& Canvas() const { return canvas_; }
    int FlashPlace() const { return flashPlace_; }
    bool FlashLit() const { return flashLit_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Keys go to the screen under the map.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool LoadTile(int column, int row);
    void Render();
    void SetScrollPositions(int h, int v);

    std::vector<QImage> tiles_;
    bool setUp_ = false;
    QImage canvas_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    WindowTimer* flashTimer_;
    int flashPlace_ = -1;
    bool flashLit_ = false;
};

// Recolours the dot round (x, y) from one colour to another, anti-aliased
// edge included: a fill bounded to depth 200 over pixels near the colour.
void FillDot(QImage& image, int x, int y, const QColor& match, const QColor& colour, int depth = 0);
bool ColourNear(const QColor& a, const QColor& b, int tolerance = 15);
