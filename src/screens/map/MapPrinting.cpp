// The map window's printing and copying, and the program's two printer
// dialogs, which every print shares.
#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "program/BandPrinting.h"
#include "program/ProgramWindows.h"
#include "program/ScreenStage.h"
#include "screens/AllWindows.h"
#include "screens/info/AboutBox.h"
#include "screens/info/HelpWindow.h"
#include "screens/info/InfoFlags.h"
#include "screens/info/UpgradeBox.h"
#include "screens/map/MapWindow.h"

#include <QPainter>

// The Show and Close calls run around the dialog whatever its outcome; the result only says
// whether the user confirmed.
bool TMapWin::PrintBox()
{
    PrintBoxShow();
    const bool confirmed = RunPrintDialog();
    PrintBoxClose();
    return confirmed;
}

bool TMapWin::PrinterSetupBox()
{
    PrinterSetupBoxShow();
    const bool confirmed = RunPrinterSetupDialog();
    PrinterSetupBoxClose();
    return confirmed;
}

QImage TMapWin::CaptureClient() const
{
    const QSize client = ClientSize();
    // The image is filled with the window colour first, so any part the map image leaves uncovered
    // shows that colour.
    QImage image(client, QImage::Format_BGR888);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.drawImage(0, 0, MapImage());
    return image;
}

void TMapWin::PrintMapClick()
{
    if (!PrintBox())
        return;
    // Printing needs a confirmed dialog and then a printer that takes bitmaps; the tool windows
    // are brought forward in either case once the dialog was confirmed.
    if (PrinterTakesBitmaps())
        PrintWindowImage("Moorwise: Map", CaptureClient());
    BringToolWindowsToFront();
}

void TMapWin::PrintSetupClick()
{
    PrinterSetupBox();
}

void TMapWin::MCopyMapClick()
{
    CopyBitmapToClipboard(CaptureClient());
}

void TMapWin::KeepFloatingWindowsInFront()
{
    // Help is not raised while either printer dialog flag is set; the about and upgrade boxes are
    // raised whenever they are showing.
    if (HelpShowing && ATHelpWin && !printDialogOpen_ && !setupDialogOpen_)
        BringWindowToFront(ATHelpWin);
    if (AboutShowing && ATAboutBox)
        BringWindowToFront(ATAboutBox);
    if (UpgradeShowing && UpgradeBox)
        BringWindowToFront(UpgradeBox);
}
