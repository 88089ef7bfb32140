#pragma once
// An image control that shows a picture stretched over its rectangle.
#include <QWidget>

class QImage;

class StretchedImage : public QWidget {
    Q_OBJECT
public:
    StretchedImage(QWidget* parent, const char* name);
    // The picture is not copied: it must outlive the control or be replaced.
    void SetImage(const QImage* image);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QImage* image_ = nullptr;
};
