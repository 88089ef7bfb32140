/*
 * Prints a captured window image. FitOnPage finds the area of the page it fills, PlanBands splits
 * the band direction into an even band size, and BandImage cuts each band, padded with white, for
 * PrintJob::StretchBand. PrintWindowImage runs the whole job and reports the first error code in a
 * message box after the job is ended and released.
 */
#include "program/BandPrinting.h"

#include "platform/MessageBoxes.h"
#include "platform/Printer.h"

#include <QPainter>
#include <string>

// Starts from 16 bands and adds one until the rounded-up size is even. For an extent of 1000: 16
// gives 63 (odd), 17 gives 59 (odd), 18 gives 56. The surplus is then 56 x 18 - 1000 = 8.
BandPlan PlanBands(int extent)
{
    BandPlan plan;
    plan.count = 16;
    plan.size = (extent + plan.count - 1) / plan.count;
    while (plan.size % 2 != 0) {
        ++plan.count;
        plan.size = (extent + plan.count - 1) / plan.count;
    }
    plan.surplus = plan.size * plan.count - extent;
    return plan;
}

QRect FitOnPage(int ws, int hs, int pw, int ph)
{
    if (ws <= 0 || hs <= 0)
        return QRect(0, 0, pw, ph);
    // Cross-multiplying in 64 bits compares the aspect ratios ws/hs and pw/ph without overflow. A
    // relatively narrower source fills the full height and is centred across.
    if (static_cast<long long>(ws) * ph < static_cast<long long>(pw) * hs) {
        const int printed = static_cast<int>(static_cast<long long>(ws) * ph / hs);
        const int left = (pw - printed) / 2;
        return QRect(QPoint(left, 0), QPoint(pw - left - 1, ph - 1));
    }
    // For example, 800 x 600 on a 1000 x 1000 page: printed = 1000 x 600 / 800 = 750 and top =
    // 125, giving rows 125 to 874.
    const int printed = static_cast<int>(static_cast<long long>(pw) * hs / ws);
    const int top = (ph - printed) / 2;
    return QRect(QPoint(0, top), QPoint(pw - 1, ph - top - 1));
}

QImage BandImage(const QImage& source, const BandPlan& plan, int j, bool strips)
{
    const int ws = source.width(), hs = source.height(), c = plan.size, o = plan.surplus;
    // Filled white so that band 0's surplus shows as white paper.
    QImage band(strips ? c : ws, strips ? hs : c, QImage::Format_BGR888);
    band.fill(Qt::white);
    // Band 0 starts with o white pixels; band j >= 1 starts at source pixel c x j - o.
    const int from = j == 0 ? 0 : c * j - o;
    const int at = j == 0 ? o : 0;
    const int length = j == 0 ? c - o : c;
    QPainter painter(&band);
    if (strips)
        painter.drawImage(QPoint(at, 0), source, QRect(from, 0, length, hs));
    else
        painter.drawImage(QPoint(0, at), source, QRect(0, from, ws, length));
    return band;
}

int PrintBands(PrintJob& job, const QImage& source, const QRect& area)
{
    const bool strips = job.Landscape();
    const BandPlan plan = PlanBands(strips ? source.width() : source.height());
    const int left = area.left(), top = area.top();
    // QRect's right() and bottom() are inclusive, so adding 1 gives the exclusive edges.
    const int right = area.right() + 1, bottom = area.bottom() + 1;
    for (int j = 0; j < plan.count; ++j) {
        QRect target;
        if (strips) {
            // Integer division gives every band the same target width: an area 1000 wide in 18
            // strips gives 55 each.
            const int dw = (right - left) / plan.count;
            target = QRect(left + j * dw, top, dw, bottom - top);
        } else {
            const int dh = (bottom - top) / plan.count;
            target = QRect(left, top + j * dh, right - left, dh);
        }
        // The first nonzero code stops the remaining bands and is returned.
        if (const int error = job.StretchBand(BandImage(source, plan, j, strips), target))
            return error;
    }
    return 0;
}

void PrintWindowImage(const QString& title, const QImage& source,
                      const std::function<void(PrintJob&, const QRect& area)>& typeset)
{
    int error = 0;
    {
        // The inner scope ends the job and destroys it before any error box is shown.
        PrintJob job(title);
        const QRect page = job.PageRect();
        const QRect area = FitOnPage(source.width(), source.height(), page.width(), page.height());
        error = PrintBands(job, source, area);
        if (!error && typeset)
            typeset(job, area);
        job.End();
    }
    if (error)
        ShortErrorBox("Printing stopped with error code " + std::to_string(error));
}

bool PrinterTakesBitmaps()
{
    if (PrinterStretchesBitmaps())
        return true;
    ShortErrorBox("Printer does not print bitmaps");
    return false;
}
