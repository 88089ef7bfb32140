#pragma once
// The mini map: the whole region shrunk onto the control screen, with the
// marks (Go To circle, place dots) drawn on its own canvas.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

class MiniMapView : public QWidget {
    Q_OBJECT
public:
    explicit MiniMapView(QWidget* parent);

    // Draws the background over the canvas again, removing every mark.
    void ClearMarks(const QImage& background);
    // Where the region is drawn: the whole view, except on a screen much
    // wider than 4:3, where the region keeps its shape, centred.
    QRect MapRect() const;
    void DrawGoToCircle(QPoint pixel);
    void DrawDot(QPoint pixel, const QColor& colour, int size);
    const QImage& Canvas() const { return canvas_; }
    QPoint PressPoint() const { return press_; }

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage canvas_;
    QPoint press_;
};

// The mini-map picture's size: the region at one eighth.
inline constexpr int MiniMapBitmapWidth = 384, MiniMapBitmapHeight = 600;

inline const QColor LightYellow(255, 255, 128);
inline const QColor MarkGreen(0, 128, 0);
