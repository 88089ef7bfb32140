#pragma once
// A borderless strip holding a paint box with one line of text, which
// scrolls through the strip.
#include <QFont>
#include <QString>
#include <QWidget>

class TextStrip : public QWidget {
    Q_OBJECT
public:
    TextStrip(QWidget* parent, const char* stripName, const char* paintBoxName, const QString& text);

    // Font and text offset (drawn this far below the paint box's top).
    void SetLook(const QFont& font, int textOffset);
    void SetText(const QString& text);
    const QString& Text() const;
    int TextWidth() const;
    QWidget* PaintBox() const { return paintBox_; }

private:
    QWidget* paintBox_;
};
