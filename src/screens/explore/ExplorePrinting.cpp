// Printing the view on screen as the screen shows it, with its caption set
// in type, and copying the picture or the caption.
#include "data/Records.h"
#include "data/Tables.h"
#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "platform/SystemText.h"
#include "program/BandPrinting.h"
#include "program/DisplayLines.h"
#include "program/ProgramWindows.h"
#include "screens/AllWindows.h"
#include "screens/explore/CaptionBox.h"
#include "screens/explore/CaptionLines.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/explore/StretchedPicture.h"
#include "screens/explore/ViewTabStrip.h"
#include "screens/map/MapWindow.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {

// The NUL-terminated text at the start of the view's text.
QString HeaderText(int view)
{
    const ViewRecord& record = ViewAt(view);
    // The view spans the whole fixed-size field, so a field with no NUL keeps all of its bytes.
    const std::string_view text(record.Text, sizeof record.Text);
    return FromSystemText(text.substr(0, text.find('\0')));
}

int TextHeight(const QFont& font, QPaintDevice* device)
{
    // A height of at least 1 keeps the scaling divisions below from dividing by zero.
    return std::max(1, QFontMetrics(font, device).height());
}

// The caption's screen font, bold, with its size in pixels: the print scales from it.
QFont BoldInPixels(QFont font)
{
    font.setBold(true);
    // A font set in points reports a pixel size of -1, so its on-screen line height is used
    // instead.
    font.setPixelSize(std::max(1, font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height()));
    return font;
}

} // namespace

void TATExplore::PrepareCapture(bool capture)
{
    // For the capture, the window and both caption boxes turn white and the buttons, tabs and step
    // panel are hidden, so the grab shows only the picture and caption; false restores all of it.
    const QColor colour = capture ? QColor(Qt::white) : WindowColour;
    SetColours(colour, Qt::white);
    lanCap_->SetBackground(colour);
    portCap_->SetBackground(colour);
    for (QWidget* control :
         std::initializer_list<QWidget*>{stepPanel_, nextPButton_, sShowButton_, tabs_, mapButton_, closeBtn_})
        control->setVisible(!capture);
}

void TATExplore::EPrintClick()
{
    // With no view or no map window there is nothing to print and no print dialog to use.
    if (currentView_ < 0 || !MapWin)
        return;
    const bool confirmed = MapWin->PrintBox();
    // Ctrl+P began a map peek, and the Ctrl may have been let go while the
    // dialog had the keys.
    EndMapPeekIfReleased();
    // Nothing is captured unless the dialog was confirmed and the printer accepts bitmaps.
    if (!confirmed || !PrinterTakesBitmaps())
        return;
    const int view = currentView_;
    const bool upright = ViewIsUpright(view);
    const int ws = lanPicture_->width();
    // An upright view is captured to the portrait picture's bottom, and a landscape one down to
    // the home icon's bottom, which takes in the caption below it.
    const int hs = upright ? portPicture_->height() : iconImage_->geometry().bottom() + 1;
    PrepareCapture(true);
    const QImage source = grab(QRect(0, 0, ws, hs)).toImage().convertToFormat(QImage::Format_BGR888);
    PrintWindowImage("Moorwise: Photo", source, [&](PrintJob& job, const QRect& area) {
        if (upright)
            TypesetUpright(job, area, ws, hs);
        else
            TypesetLandscape(job, area, ws, hs);
    });
    // The screen is restored only after the job, since the typesetting callbacks read the caption
    // boxes' geometry.
    PrepareCapture(false);
    BringToolWindowsToFront();
}

void TATExplore::TypesetUpright(PrintJob& job, const QRect& area, int ws, int hs)
{
    QPainter& painter = job.Painter();
    QPaintDevice* device = painter.device();
    const int left = area.left(), right = area.right() + 1, top = area.top(), bottom = area.bottom() + 1;
    // Screen positions map linearly onto the page area: a caption box at x = 510 on an 800-wide
    // capture lands 510/800 of the way across.
    const int x = left + (right - left) * portCap_->x() / ws;
    int y = top + portCap_->y() * (bottom - top) / hs;
    // The lines break where the box on screen breaks them.
    std::vector<QString> lines = DisplayLines(portCap_);
    for (QString& line : lines)
        while (line.endsWith(' '))
            line.chop(1);
    const QFont bold = BoldInPixels(portCap_->font());
    // The place name and title are bold; after the empty line the caption
    // is regular, at 90 %.
    auto fontOf = [&](int size, bool caption) {
        QFont font = bold;
        font.setBold(!caption);
        font.setPixelSize(std::max(1, caption ? size * 9 / 10 : size));
        return font;
    };
    auto widest = [&](int size) {
        int width = 0;
        bool caption = false;
        for (const QString& line : lines) {
            width = std::max(width, QFontMetrics(fontOf(size, caption), device).horizontalAdvance(line));
            // Lines switch to the caption font only after the first empty line; the empty line
            // itself measures zero in either font.
            caption = caption || line.isEmpty();
        }
        return width;
    };
    // This makes a bold line about 19/600 of the area's height: with a 16-pixel font 19 pixels
    // high and an area 6000 high, 16 * 6000 * 19 / (19 * 600) = 160.
    int scaled = std::max(1, static_cast<int>(static_cast<long long>(bold.pixelSize()) * (bottom - top) * 19 /
                                              (static_cast<long long>(TextHeight(bold, device)) * 600)));
    // Type a little larger than the screen's could pass the page area's
    // right edge: it is set smaller instead, keeping the lines.
    const int room = std::max(1, right - x);
    if (const int width = widest(scaled); width > room)
        scaled = std::max(1, static_cast<int>(static_cast<long long>(scaled) * room / width));
    while (scaled > 1 && widest(scaled) > room)
        --scaled;
    painter.setPen(Qt::black);
    painter.setFont(fontOf(scaled, false));
    int lineHeight = TextHeight(painter.font(), device);
    for (const QString& line : lines) {
        painter.drawText(x, y + QFontMetrics(painter.font(), device).ascent(), line);
        // The font changes after the empty line is drawn, so that line takes the header's height
        // and the caption lines below take their own.
        if (line.isEmpty()) {
            painter.setFont(fontOf(scaled, true));
            lineHeight = TextHeight(painter.font(), device);
        }
        y += lineHeight;
    }
}

void TATExplore::TypesetLandscape(PrintJob& job, const QRect& area, int ws, int hs)
{
    QPainter& painter = job.Painter();
    QPaintDevice* device = painter.device();
    const int left = area.left(), right = area.right() + 1, top = area.top(), bottom = area.bottom() + 1;
    const QString header = HeaderText(currentView_);
    const auto lines = SplitCaption(std::string(ViewCaption(currentView_)));
    // The centre is the middle of the span from the title panel's right edge to the capture's
    // right edge, mapped onto the page.
    const int centre = left + static_cast<int>(static_cast<long long>(right - left) * (ws + titlePanel_->width()) /
                                               (2LL * ws));
    // y is where the landscape picture's bottom falls on the page, and the text fills the space
    // below it.
    const int y = top + (bottom - top) * lanPicture_->height() / hs;
    QFont font = BoldInPixels(lanCap_->font());
    const int size = font.pixelSize();
    // Four lines, the header and three caption lines, share that space: 1000 pixels left with size
    // 16 and height 19 gives 1000 * 16 / 76 = 210; the smaller caption lines then fit easily.
    const int scaled = std::max(1, (bottom - y) * size / (TextHeight(font, device) * 4));
    font.setPixelSize(scaled);
    painter.setPen(Qt::black);
    painter.setFont(font);
    auto centred = [&](const QString& text, int atY) {
        const int width = QFontMetrics(painter.font(), device).horizontalAdvance(text);
        painter.drawText(centre - width / 2, atY + QFontMetrics(painter.font(), device).ascent(), text);
    };
    centred(header, y);
    const int headerHeight = TextHeight(font, device);
    font.setBold(false);
    font.setPixelSize(std::max(1, scaled * 9 / 10));
    painter.setFont(font);
    const int lineHeight = TextHeight(font, device);
    for (int i = 0; i < 3; ++i)
        centred(FromSystemText(lines[static_cast<size_t>(i)]), y + headerHeight + i * lineHeight);
}

void TATExplore::EPrinterSetupClick()
{
    if (MapWin)
        MapWin->PrinterSetupBox();
}

void TATExplore::ECopyImageClick()
{
    if (currentView_ < 0)
        return;
    // The portrait picture is copied for an upright view and the landscape picture otherwise.
    CopyBitmapToClipboard((ViewIsUpright(currentView_) ? portPicture_ : lanPicture_)->Picture());
}

void TATExplore::ECopyCaptionClick()
{
    if (currentView_ < 0)
        return;
    // The clipboard text is the header, a line break, then the caption, without the screen's line
    // breaks.
    CopyTextToClipboard(HeaderText(currentView_) + "\n" + FromSystemText(std::string(ViewCaption(currentView_))));
}
