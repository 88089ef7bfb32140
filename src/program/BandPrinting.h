#pragma once
// Printing a window's image as the page's picture: fitted to the page and
// sent in 16 or more bands of even size, so that no bitmap of the whole
// page is needed.
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class PrintJob;

struct BandPlan {
    int count = 0;   // n
    int size = 0;    // c, even
    int surplus = 0; // o = c x n - extent: white at the start of band 0
};
BandPlan PlanBands(int extent);

// The page area for a ws x hs source on a pw x ph page: full in one
// direction, centred in the other.
QRect FitOnPage(int ws, int hs, int pw, int ph);

// Band j of the source along the band direction (vertical strips when
// `strips`), band 0 with its white surplus first.
QImage BandImage(const QImage& source, const BandPlan& plan, int j, bool strips);

// Prints the source in bands on the job's page area; 0 or the error code
// of the band that failed.
int PrintBands(PrintJob& job, const QImage& source, const QRect& area);

// The whole print of a captured window with job title `title`: bands, then
// `typeset` (only when every band printed), the end of the document and the
// error message. The caller has run the print dialog and checked the
// printer's capability.
void PrintWindowImage(const QString& title, const QImage& source,
                      const std::function<void(PrintJob&, const QRect& area)>& typeset = {});

// The message and check before printing a bitmap: false (after telling the
// user) when the printer cannot.
bool PrinterTakesBitmaps();
