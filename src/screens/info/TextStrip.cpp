/*
 * A strip widget that clips a child paint box, which draws one line of white text and is moved
 * within the strip to scroll it. The strip holds the box and passes the font, the offset and the
 * text on to it. TextWidth measures the text in the box's font, so callers can size and place the
 * box.
 */
#include "screens/info/TextStrip.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

class TextPaintBox : public QWidget {
public:
    TextPaintBox(QWidget* parent, const QString& text) : QWidget(parent), text_(text) {}
    void SetOffset(int offset) { offset_ = offset; }
    void SetText(const QString& text) { text_ = text; }
    const QString& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Nothing is painted for an empty update region.
        if (event->rect().isEmpty())
            return;
        QPainter p(this);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(QPoint(0, Baseline()), text_);
    }

private:
    // The offset places the text as the designed font did; a font with
    // deeper descenders is lifted so that no stroke is cut off.
    int Baseline() const
    {
        const QFontMetrics metrics(font());
        const QRect ink = metrics.tightBoundingRect(text_);
        const int lowest = height() - 1 - ink.bottom();
        // The baseline is offset + ascent, lowered no further than keeps the ink's bottom in the
        // box and raised at least enough to keep its top in. With ascent 34, offset -8, height 42
        // and ink from -33 to 9: min(26, 32) = 26, then max(26, 33) = 33.
        return std::max(std::min(offset_ + metrics.ascent(), lowest), -ink.top());
    }

    QString text_;
    int offset_ = 0;
};

} // namespace

TextStrip::TextStrip(QWidget* parent, const char* stripName, const char* paintBoxName, const QString& text)
    : QWidget(parent), paintBox_(new TextPaintBox(this, text))
{
    setObjectName(stripName);
    paintBox_->setObjectName(paintBoxName);
    // The strip is hidden at creation; the animation shows each strip when its text begins.
    hide();
}

void TextStrip::SetLook(const QFont& font, int textOffset)
{
    paintBox_->setFont(font);
    static_cast<TextPaintBox*>(paintBox_)->SetOffset(textOffset);
}

void TextStrip::SetText(const QString& text)
{
    static_cast<TextPaintBox*>(paintBox_)->SetText(text);
}

const QString& TextStrip::Text() const
{
    return static_cast<TextPaintBox*>(paintBox_)->Text();
}

int TextStrip::TextWidth() const
{
    return QFontMetrics(paintBox_->font()).horizontalAdvance(Text());
}
