#pragma once
// A small picture drawn by code, scaled to its rectangle; clicks on it can
// be handled like a button's.
#include <QWidget>
#include <functional>

class QPainter;

class DrawnPicture : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    DrawnPicture(QWidget* parent, const char* name, Painter painter);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Painter painter_;
    bool doubleClicked_ = false;
};

// The pictures of the control screen.
void PaintSignpost(QPainter& p, const QRectF& r);   // beside the Go To box
void PaintExploreIcon(QPainter& p, const QRectF& r); // the explore button
