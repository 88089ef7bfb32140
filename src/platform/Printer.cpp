/*
 * Keeps one process-wide QPrinter that both dialogs set up and every PrintJob draws on, so choices
 * made in a dialog carry into the next job. The file-level hooks replace the dialogs, the
 * bitmap-stretch answer, watch each band and force a chosen band to fail; each stays in force
 * until it is set again. A PrintJob begins a QPainter on the shared printer when it is built and
 * records why if that fails; StretchBand and Painter draw, NewPage moves on, and End or the
 * destructor closes the document.
 */
#include "platform/Printer.h"

#include "platform/DialogOwner.h"
#include "platform/InsetWindows.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>

namespace {

// When non-empty, both dialog functions call this instead of showing a dialog.
PrinterDialogResponder dialogResponder;
std::optional<bool> stretchOverride;
BandObserver bandObserver;
// Compared with each job's own band counter, which starts at 0, so -1 never matches.
int failingBand = -1;
int failingCode = 0;

// The code of a document that could not be begun (an unwritable file):
// errno when the writer left one, else "access denied".
constexpr int AccessDenied = 5;

} // namespace

QPrinter& SharedPrinter()
{
    // Built on first use and shared by every caller for the rest of the process.
    static QPrinter printer;
    return printer;
}

bool RunPrintDialog()
{
    if (dialogResponder)
        return dialogResponder(SharedPrinter());
    QPrintDialog dialog(&SharedPrinter(), DialogOwner());
    dialog.setObjectName("PrintDialog");
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    return ExecDialog(dialog) == QDialog::Accepted;
}

bool RunPrinterSetupDialog()
{
    if (dialogResponder)
        return dialogResponder(SharedPrinter());
    QPageSetupDialog dialog(&SharedPrinter(), DialogOwner());
    dialog.setObjectName("PrinterSetupDialog");
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    return ExecDialog(dialog) == QDialog::Accepted;
}

int PrintDialogCopies()
{
    return SharedPrinter().copyCount();
}

void SetPrinterDialogResponder(PrinterDialogResponder responder)
{
    dialogResponder = std::move(responder);
}

bool PrinterStretchesBitmaps()
{
    return stretchOverride.value_or(true);
}

void SetStretchCapabilityOverride(std::optional<bool> stretches)
{
    stretchOverride = stretches;
}

void SetBandObserver(BandObserver observer)
{
    bandObserver = std::move(observer);
}

void SetBandFailure(int band, int code)
{
    failingBand = band;
    failingCode = code;
}

PrintJob::PrintJob(const QString& title, int copies)
{
    QPrinter& printer = SharedPrinter();
    printer.setDocName(title);
    // A count of 0 or below is raised to 1.
    printer.setCopyCount(std::max(1, copies));
    // Cleared so that an errno left by an earlier call is not taken for the failure of begin; a
    // failure that sets no errno records AccessDenied.
    errno = 0;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer))
        beginError_ = errno ? errno : AccessDenied;
}

PrintJob::~PrintJob()
{
    End();
}

QRect PrintJob::PageRect() const
{
    // The paint rectangle may be offset by the margins; only its size is kept, because the
    // painter's origin is already the corner of the printable area.
    const QRect page = SharedPrinter().pageLayout().paintRectPixels(SharedPrinter().resolution());
    return QRect(0, 0, page.width(), page.height());
}

bool PrintJob::Landscape() const
{
    return SharedPrinter().pageLayout().orientation() == QPageLayout::Landscape;
}

int PrintJob::StretchBand(const QImage& band, const QRect& target)
{
    // The counter moves on even for a failing call, so with failingBand 2 the third call of the
    // job fails, whatever the first two returned.
    const int index = bands_++;
    // A document that never began fails every band with the same code, and nothing reaches the
    // observer.
    if (beginError_)
        return beginError_;
    if (index == failingBand)
        return failingCode;
    if (bandObserver)
        bandObserver(band, target);
    painter_->drawImage(target, band);
    return 0;
}

QPainter& PrintJob::Painter()
{
    return *painter_;
}

bool PrintJob::Active() const
{
    return painter_ && painter_->isActive();
}

void PrintJob::NewPage()
{
    // Once the document has ended or never began, NewPage and End do nothing, so End may run again
    // from the destructor.
    if (Active())
        SharedPrinter().newPage();
}

void PrintJob::End()
{
    if (Active())
        painter_->end();
}
