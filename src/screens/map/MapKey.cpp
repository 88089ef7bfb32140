/*
 * Lays out the key strip beneath the map: a bold unit title, a pre-drawn scale bar and a
 * read-only, borderless name box, all sized from the screen dimensions in MapKeySetUp. The scale
 * is painted once into scale_ and handed to a label as a pixmap, while ShowPlaceName later only
 * replaces the text and resizes the name box. Key presses and releases are forwarded to the
 * explore window, and right clicks open the map window's menu, so the key behaves as part of the
 * map.
 */
#include "screens/map/MapKey.h"

#include "data/MapScale.h"
#include "platform/Fonts.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "program/SetUpGuard.h"
#include "program/TextScale.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/map/MapWindow.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

TMapKey::TMapKey() : ProgramWindow("MapKey", WindowRole::Overlay)
{
    SetColours(WindowColour, Qt::white);
    keyPanel_ = new QWidget(this);
    keyPanel_->setObjectName("KeyPanel");
    // Mouse events pass through the panel rather than stopping at it.
    keyPanel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    spacer_ = new QWidget(keyPanel_);
    spacer_->setObjectName("Spacer");
    milesTitle_ = new QLabel("Miles", keyPanel_);
    milesTitle_->setObjectName("MilesTitle");
    milesTitle_->setAlignment(Qt::AlignCenter);
    mileScale_ = new QLabel(keyPanel_);
    mileScale_->setObjectName("MileScale");
    placename_ = new QPlainTextEdit(keyPanel_);
    placename_->setObjectName("Placename");
    placename_->setReadOnly(true);
    placename_->setFrameStyle(QFrame::NoFrame);
    placename_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    placename_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = placename_->palette();
    p.setColor(QPalette::Base, WindowColour);
    p.setColor(QPalette::Text, Qt::white);
    placename_->setPalette(p);
    QPalette white = milesTitle_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    milesTitle_->setPalette(white);
}

void TMapKey::MapKeySetUp()
{
    if (!ReadyForSetUp())
        return;
    const int W = ScreenWidth, H = ScreenHeight;
    // On an 800 by 600 screen the key starts at y 512, where the map window (H * 512 / 600 high)
    // ends, fills the remaining 88 pixels, and runs from x 104 for 400 pixels.
    const int top = H * 512 / 600;
    setGeometry(W * 104 / 800, top, W / 2, H - top);
    keyPanel_->setGeometry(rect());
    const QFont font = ProgramFont(FontFace::MsSansSerif, ScaledTextHeight(13, W, H));
    QFont bold = font;
    bold.setBold(true);
    spacer_->setGeometry(0, 0, width(), H * 3 / 600);
    milesTitle_->setFont(bold);
    milesTitle_->setGeometry(0, spacer_->height(), width(), H * 20 / 600);
    placenameHeight_ = H * 38 / 600;
    placename_->setFont(font);
    placename_->setGeometry(0, height() - placenameHeight_, width(), placenameHeight_);
    // The scale takes what is left between the title and the name box: on 800 by 600, 88 high
    // minus the 38-pixel name box minus the title's 3-pixel top and 20-pixel height leaves 27.
    const int scaleHeight = height() - placename_->height() - milesTitle_->y() - milesTitle_->height();
    mileScale_->setGeometry(0, milesTitle_->y() + milesTitle_->height(), W / 2, scaleHeight);
    DrawScale(W / 2, scaleHeight);
}

// Drawn once: segments of 10 miles (73 map pixels; the map shows one map
// pixel a screen pixel), or of the data set's own scale, alternately
// outlined and filled.
void TMapKey::DrawScale(int width, int height)
{
    const ScaleBar bar = MapScaleBar();
    milesTitle_->setText(bar.unit);
    // Only whole segments that leave at least 20 pixels spare are drawn, and they are centred:
    // width 400 with 73-pixel segments gives (400 - 20) / 73 = 5 segments covering 365 pixels,
    // starting at x 17.
    segments_ = (width - 20) / bar.segmentPixels;
    scaleStart_ = (width - bar.segmentPixels * segments_) / 2;
    // The image is at least 1 by 1, so a zero or negative size still gives a usable image.
    scale_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    scale_.fill(WindowColour);
    QPainter p(&scale_);
    p.setPen(QPen(Qt::white, 2));
    // Segment i of s pixels is the box (x0 + s i, 0)-(x0 + s i + s, 9), right and bottom
    // edges excluded; the 2-pixel pen runs along its inside, clear of the labels.
    for (int i = 0; i < segments_; ++i) {
        const QRectF segment(scaleStart_ + bar.segmentPixels * i + 1, 1, bar.segmentPixels - 2, 7);
        // Odd-numbered segments are filled and even ones only outlined, so the bar starts with an
        // open segment.
        p.setBrush(i % 2 == 1 ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
        p.drawRect(segment);
    }
    p.setFont(ProgramPointFont(FontFace::MsSansSerif, 8));
    const QFontMetrics metrics(p.font());
    // There is one more label than segments, one at each boundary from 0 up to segments times the
    // segment value, each centred on its boundary with its top at y 10, below the bar.
    for (int i = 0; i <= segments_; ++i) {
        const QString label = QString::number(bar.segmentValue * i);
        p.drawText(scaleStart_ + bar.segmentPixels * i - metrics.horizontalAdvance(label) / 2, 10 + metrics.ascent(), label);
    }
    p.end();
    mileScale_->setPixmap(QPixmap::fromImage(scale_));
}

void TMapKey::ShowPlaceName(const QString& name)
{
    placename_->setPlainText("Now at: " + name);
    // The text width is set before measuring, so the layout wraps at the box's visible width.
    placename_->document()->setTextWidth(placename_->viewport()->width());
    // A laid-out height above one and a half line spacings means the name wrapped onto a second
    // line; one line gets two thirds of the full height, so 38 becomes 25.
    const bool twoLines = placename_->document()->documentLayout()->documentSize().height() >
                          QFontMetrics(placename_->font()).lineSpacing() * 1.5;
    const int h = twoLines ? placenameHeight_ : placenameHeight_ * 2 / 3;
    placename_->setGeometry(0, height() - h, width(), h);
    QTextOption centred = placename_->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    placename_->document()->setDefaultTextOption(centred);
}

void TMapKey::keyPressEvent(QKeyEvent* event)
{
    // Keys go to the explore window so its shortcuts still work while the key is active; with no
    // explore window they are dropped.
    if (ATExplore)
        QCoreApplication::sendEvent(ATExplore, event);
}

void TMapKey::keyReleaseEvent(QKeyEvent* event)
{
    if (ATExplore)
        QCoreApplication::sendEvent(ATExplore, event);
}

void TMapKey::contextMenuEvent(QContextMenuEvent* event)
{
    // Right-clicking the key opens the map window's own popup menu, offering the same commands as
    // the map.
    if (MapWin)
        MapWin->PopupMenu()->popup(event->globalPos());
}
