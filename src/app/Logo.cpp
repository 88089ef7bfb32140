/*
 * Paints the start window's logo: a framed landscape on the left third of the widget and the
 * titles to its right. Every coordinate, pen width and font size is a fraction of the widget's
 * width or height, so the whole logo scales with the widget.
 */
#include "app/Logo.h"

#include "platform/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

Logo::Logo(QWidget* parent) : QWidget(parent)
{
    // The layout dump lists only named widgets, so this name is what makes the logo appear in it.
    setObjectName("Logo");
    // Clicks go through to the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Logo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    p.fillRect(rect(), QColor(208, 208, 208));

    // A framed picture: fells over a lake, the sun low behind them.
    const QRectF frame(w * 0.04, h * 0.08, w * 0.34, h * 0.84);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, QColor(92, 140, 196));
    sky.setColorAt(0.55, QColor(236, 200, 150));
    sky.setColorAt(1, QColor(40, 72, 104));
    p.fillRect(frame, sky);
    p.setBrush(QColor(255, 236, 180));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.68, frame.top() + frame.height() * 0.42), frame.width() * 0.1,
                  frame.width() * 0.1);
    // Each fell is a closed path from the frame's left edge at the shoreline, 62% of the way down.
    // Two quadratic curves run up to the summit and down to the right edge. For example, peak 0.3
    // and height 0.38 put the summit 30% across and 24% down the frame, since 0.62 - 0.38 = 0.24.
    auto fell = [&](double peak, double height, const QColor& colour) {
        QPainterPath path;
        path.moveTo(frame.left(), frame.top() + frame.height() * 0.62);
        path.quadTo(frame.left() + frame.width() * (peak - 0.25), frame.top() + frame.height() * (0.62 - height * 0.4),
                    frame.left() + frame.width() * peak, frame.top() + frame.height() * (0.62 - height));
        path.quadTo(frame.left() + frame.width() * (peak + 0.25), frame.top() + frame.height() * (0.62 - height * 0.5),
                    frame.right(), frame.top() + frame.height() * 0.62);
        path.closeSubpath();
        p.fillPath(path, colour);
    };
    // Painted back to front: the second, darker fell is drawn over the first wherever they
    // overlap.
    fell(0.3, 0.38, QColor(74, 88, 104));
    fell(0.72, 0.28, QColor(52, 70, 74));
    // The water fills the rest of the frame below the shoreline, from 62% to 100% of its height.
    p.fillRect(QRectF(frame.left(), frame.top() + frame.height() * 0.62, frame.width(), frame.height() * 0.38),
               QColor(0, 40, 64));
    p.setPen(QPen(QColor(236, 200, 150, 160), h * 0.012));
    // Four streaks of light on the water lie 7% of the frame apart, from 70% to 91% down. Each one
    // is shorter than the one above: the first spans 0.50 to 0.86 of the width and the last 0.62
    // to 0.77.
    for (int i = 0; i < 4; ++i) {
        const double y = frame.top() + frame.height() * (0.7 + 0.07 * i);
        p.drawLine(QPointF(frame.left() + frame.width() * (0.5 + 0.04 * i), y),
                   QPointF(frame.left() + frame.width() * (0.86 - 0.03 * i), y));
    }
    // The border is drawn last so that it lies over the edges of the sky and the water. With no
    // brush, drawRect only outlines the frame.
    p.setPen(QPen(QColor(60, 60, 60), h * 0.015));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);

    // The titles.
    const double left = w * 0.43;
    // Every title box begins at 43% of the width and ends 3% short of the right edge.
    p.setPen(QColor(0, 40, 64));
    p.setFont(ProgramFont(FontFace::BookmanOldStyle, static_cast<int>(h * 0.2), true));
    p.drawText(QRectF(left, h * 0.08, w - left - w * 0.03, h * 0.3), Qt::AlignLeft | Qt::AlignVCenter, "Wisterlea");
    p.setFont(ProgramFont(FontFace::BookmanOldStyle, static_cast<int>(h * 0.1), true));
    p.drawText(QRectF(left, h * 0.38, w - left - w * 0.03, h * 0.16), Qt::AlignLeft | Qt::AlignVCenter, "(Vozo Zivirezi)");
    p.setPen(QPen(QColor(0, 40, 64), h * 0.01));
    p.drawLine(QPointF(left, h * 0.6), QPointF(w * 0.96, h * 0.6));
    p.setPen(QColor(40, 40, 40));
    p.setFont(ProgramFont(FontFace::TimesNewRoman, static_cast<int>(h * 0.085)));
    p.drawText(QRectF(left, h * 0.63, w - left - w * 0.03, h * 0.13), Qt::AlignLeft | Qt::AlignVCenter, "Moorwise Lakeland");
    p.setFont(ProgramFont(FontFace::MsSansSerif, static_cast<int>(h * 0.06)));
    p.drawText(QRectF(left, h * 0.78, w - left - w * 0.03, h * 0.12), Qt::AlignLeft | Qt::AlignVCenter,
               "Moorwise Software Ltd");
}
