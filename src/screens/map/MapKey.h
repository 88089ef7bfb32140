#pragma once
// The map key below the map: the mile scale and the current place's name.
#include "program/ProgramWindow.h"

#include <QImage>

class QLabel;
class QPlainTextEdit;

class TMapKey : public ProgramWindow {
    Q_OBJECT
public:
    TMapKey();
    // Set-up from DeferredInit: layout, and the scale drawn once.
    void MapKeySetUp();
    // "Now at: " and the name; two thirds of the full height for one line.
    void ShowPlaceName(const QString& name);

    int ScaleSegments() const { return segments_; }
    int ScaleStart() const { return scaleStart_; }
    int PlacenameHeight() const { return placenameHeight_; }
    QPlainTextEdit* Placename() const { return placename_; }
    const QImage& MileScale() const { return scale_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void DrawScale(int width, int height);

    QWidget* keyPanel_;
    QWidget* spacer_;
    QLabel* milesTitle_;
    QLabel* mileScale_;
    QPlainTextEdit* placename_;
    QImage scale_;
    int segments_ = 0;
    int scaleStart_ = 0;
    int placenameHeight_ = 0;
};
