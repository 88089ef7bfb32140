/*
 * Builders for the parts of the about and upgrade boxes: a raised panel parented to the box, white
 * word-wrapped labels on it, a painted picture label and a default OK button near the bottom. Each
 * function returns the new child widget, which its Qt parent owns, so callers only place it and
 * keep the pointer.
 */
#include "screens/info/InfoPanel.h"

#include "platform/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

QFrame* InfoPanel(QWidget* box, QRect geometry)
{
    auto* panel = new QFrame(box);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* InfoLabel(QWidget* panel, const char* name, const QString& text, QRect geometry, Qt::Alignment alignment,
                  bool bold)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // AlignTop is always added, so the caller's alignment sets only the horizontal placement, and
    // wrapped text grows down from the label's top.
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(ProgramFont(FontFace::MsSansSerif, 14, bold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    return label;
}

QLabel* ProgramIcon(QWidget* panel, QPoint at)
{
    // A framed photograph: sky over hills over a lake.
    QImage picture(55, 70, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(120, 170, 220));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 110, 60));
    painter.drawEllipse(QRect(-20, 30, 70, 40));
    painter.drawEllipse(QRect(20, 35, 60, 35));
    painter.fillRect(QRect(0, 55, 55, 15), QColor(40, 80, 140));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(picture.rect().adjusted(1, 1, -1, -1));
    painter.end();
    // The picture is drawn at 55 x 70 and shown with scaled contents, so resizing the label later
    // stretches it.
    auto* icon = new QLabel(panel);
    icon->setObjectName("ProgramIcon");
    icon->setPixmap(QPixmap::fromImage(picture));
    icon->setScaledContents(true);
    icon->setGeometry(QRect(at, QSize(55, 70)));
    return icon;
}

QPushButton* OkButton(QWidget* box)
{
    auto* ok = new QPushButton("OK", box);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    // The button is 75 x 25, centred across the box and placed roughly in the middle of the space
    // below y 293. For a box 343 high, y = 343 - 25 - (343 - 318) / 2 = 306.
    ok->setGeometry((box->width() - 75) / 2, box->height() - 25 - (box->height() - 293 - 25) / 2, 75, 25);
    return ok;
}
