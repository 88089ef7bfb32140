#pragma once
// The map window over the explore screen's picture area: the region's map
// at one map pixel per screen pixel, put together from descrambled tiles,
// scrolled so that the current place stays in view, with its dot flashing.
#include "pictures/MapTilePreload.h"
#include "program/ProgramWindow.h"

#include <QImage>
#include <vector>

class QAction;
class QMenu;
class QScrollBar;
class WindowTimer;

inline const QColor DotColour(255, 255, 128);
inline const QColor LitColour(0, 0, 16);
inline const QColor MaskColour(123, 104, 48);

class TMapWin : public ProgramWindow {
    Q_OBJECT
public:
    TMapWin();
    // Starts reading the tiles ahead of MapSetUp, unless memory is low.
    void PreloadTiles();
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
    // Draws the map again, as when the found-set marking changes.
    void RedrawMap();

    // A click goes to the nearest place within 150 map pixels; further off
    // it shows the upgrade box. A double click then shows the first view.
    void FormClick();
    void FormDblClick();
    bool ClickPending() const { return clickPending_; }
    void SetClickPoint(QPoint point) { clickPoint_ = point; }

    // The hint for the cursor at a window position: a place's name once,
    // or the upgrade hint far from every place.
    struct Hint {
        bool show = false;
        QString text;
    };
    Hint MapHint(QPoint position);

    // The program's print and printer set-up dialogs: true when confirmed.
    bool PrintBox();
    bool PrinterSetupBox();
    bool PrintDialogOpen() const { return printDialogOpen_; }
    bool SetupDialogOpen() const { return setupDialogOpen_; }
    void PrintBoxShow() { printDialogOpen_ = true; }
    void PrintBoxClose() { printDialogOpen_ = false; }
    void PrinterSetupBoxShow() { setupDialogOpen_ = true; }
    void PrinterSetupBoxClose() { setupDialogOpen_ = false; }
    void PrintMapClick();
    void PrintSetupClick();
    void MCopyMapClick();
    // The client area as the user sees it: tiles, masks and dot.
    QImage CaptureClient() const;
    // The map as shown, drawn afresh while the map is hidden.
    QImage MapImage() const;

    QMenu* PopupMenu() const { return mapPopupMenu_; }
    QAction* PrintMapItem() const { return printMap_; }
    void MMinimiseClick();
    // Columns and rows of tiles held when memory is low.
    QRect LoadedTiles() const { return loadedTiles_; }
    bool TileLoaded(int column, int row) const;

    int HorizontalPosition() const;
    int VerticalPosition() const;
    QSize ClientSize() const;
    const QImage& Canvas() const { return canvas_; }
    // For drawing over the map until its next redraw (the slideshow's zoom).
    QImage& DrawingCanvas() { return canvas_; }
    int FlashPlace() const { return flashPlace_; }
    bool FlashLit() const { return flashLit_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Keys go to the screen under the map.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void BuildMenu();
    void LoadTile(int column, int row);
    void HoldVisibleTiles();
    void Render();
    void DrawMap(QImage& canvas) const;
    void DrawFoundSetMasks(QPainter& painter) const;
    void SetScrollPositions(int h, int v);
    void ShowHint();
    void KeepFloatingWindowsInFront();

    std::vector<QImage> tiles_;
    MapTilePreload preload_;
    bool setUp_ = false;
    QImage canvas_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    WindowTimer* flashTimer_;
    WindowTimer* hintTimer_;
    QMenu* mapPopupMenu_;
    QAction* printMap_;
    int flashPlace_ = -1;
    bool flashLit_ = false;
    int hintPlace_ = -1;
    bool clickPending_ = false;
    bool doubleClicked_ = false;
    bool printDialogOpen_ = false;
    bool setupDialogOpen_ = false;
    QPoint clickPoint_;
    QRect loadedTiles_; // columns as x, rows as y
};

// Recolours the dot round (x, y) from one colour to another, anti-aliased
// edge included: a fill bounded to depth 200 over pixels near the colour.
void FillDot(QImage& image, int x, int y, const QColor& match, const QColor& colour, int depth = 0);
bool ColourNear(const QColor& a, const QColor& b, int tolerance = 15);
