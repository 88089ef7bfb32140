#pragma once
// The system printer: one printer shared by every print, its print and
// set-up dialogs, and print jobs that stretch bitmap bands onto the page.
// Without an installed printer the dialog offers a PDF file. Tests answer
// the dialogs, say whether the printer prints bitmaps, watch the bands and
// make a band fail.
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

QPrinter& SharedPrinter();

// True when the user confirms. The dialogs set up the shared printer; they
// belong to the active window, which has the keyboard again afterwards.
bool RunPrintDialog();
bool RunPrinterSetupDialog();

// The number of copies the print dialog asked for.
int PrintDialogCopies();

// Answers both dialogs instead of the user; it may set the printer up.
// An empty responder restores the real dialogs.
using PrinterDialogResponder = std::function<bool(QPrinter&)>;
void SetPrinterDialogResponder(PrinterDialogResponder responder);

// The stretch-DIB raster capability: Qt's printers all have it.
bool PrinterStretchesBitmaps();
void SetStretchCapabilityOverride(std::optional<bool> stretches);

// Sees every band stretched onto the page (band image and page rectangle).
using BandObserver = std::function<void(const QImage&, const QRect&)>;
void SetBandObserver(BandObserver observer);
// Makes band number `band` of the next jobs fail with `code`; -1 for none.
void SetBandFailure(int band, int code);

// One document on the shared printer, begun on construction and ended by
// End() or the destructor.
class PrintJob {
public:
    explicit PrintJob(const QString& title, int copies = 1);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The printable page in device pixels, from (0, 0).
    QRect PageRect() const;
    bool Landscape() const;
    // 0, or the error code when the page cannot take the band.
    int StretchBand(const QImage& band, const QRect& target);
    // For text; valid while the document is open.
    QPainter& Painter();
    bool Active() const;
    void NewPage();
    void End();

private:
    std::unique_ptr<QPainter> painter_;
    int bands_ = 0;
    int beginError_ = 0;
};
