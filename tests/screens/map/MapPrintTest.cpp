#include "platform/Printer.h"
#include "program/ProgramWindows.h"
#include "screens/control/HomeWindow.h"
#include "screens/explore/ExploreFixture.h"
#include "screens/explore/ExploreWindow.h"
#include "screens/map/MapWindow.h"
#include "support/PdfPrinter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>

namespace {

class MapPrintTest : public ExploreFixture {
protected:
    void SetUp() override
    {
        StartWith(Region());
        GoTo(4);
        ASSERT_TRUE(MapWin->isVisible());
    }
    QAction* Item(QObject* window, const char* name) { return window->findChild<QAction*>(name); }
};

TEST_F(MapPrintTest, AltPPrintsTheVisibleMapWithoutText)
{
    PdfPrinter printer(data.Path() / "map.pdf");
    bool flagDuringDialog = false;
    SetPrinterDialogResponder([&](QPrinter& p) {
        flagDuringDialog = MapWin->PrintDialogOpen();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(printer.file.string()));
        p.setPageOrientation(QPageLayout::Portrait);
        return true;
    });
    Key(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(flagDuringDialog);
    EXPECT_FALSE(MapWin->PrintDialogOpen());
    // At 800 x 600 the client area is 768 x 512 less the scroll bars.
    const QSize client = MapWin->ClientSize();
    ASSERT_FALSE(printer.bands.empty());
    EXPECT_EQ(printer.bands[0].image.width(), client.width());
    const int c = printer.bands[0].image.height();
    EXPECT_EQ(c % 2, 0);
    EXPECT_GE(c * static_cast<int>(printer.bands.size()), client.height());
    EXPECT_LT(c * (static_cast<int>(printer.bands.size()) - 1), client.height());
    std::string text = PdfText(printer.file);
    text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); }),
               text.end());
    EXPECT_EQ(text, "");
    EXPECT_TRUE(messages.empty());
}

TEST_F(MapPrintTest, ASetUpFromTheControlScreenHoldsForTheMap)
{
    std::vector<Band> bands;
    SetBandObserver([&](const QImage& image, const QRect& target) { bands.push_back({image, target}); });
    const std::filesystem::path file = data.Path() / "map.pdf";
    int dialogs = 0;
    bool setupFlag = false;
    SetPrinterDialogResponder([&](QPrinter& p) {
        // The set-up dialog turns the page; the print dialog only names the file.
        if (dialogs++ == 0) {
            setupFlag = MapWin->SetupDialogOpen();
            p.setPageOrientation(QPageLayout::Landscape);
        }
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(file.string()));
        return true;
    });
    Item(ATHomeWin, "HomePrintSetup")->trigger();
    EXPECT_TRUE(setupFlag);
    Item(MapWin, "PrintMap")->trigger();
    EXPECT_EQ(dialogs, 2);
    // Landscape: vertical strips as high as the client area.
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands[0].image.height(), MapWin->ClientSize().height());
    SetPrinterDialogResponder({});
    SetBandObserver({});
    SharedPrinter().setPageOrientation(QPageLayout::Portrait);
}

TEST_F(MapPrintTest, PrintingRefusedOrFailedTellsTheUser)
{
    PdfPrinter printer(data.Path() / "map.pdf");
    SetStretchCapabilityOverride(false);
    MapWin->PrintMapClick();
    SetStretchCapabilityOverride(std::nullopt);
    SetBandFailure(2, 87);
    MapWin->PrintMapClick();
    EXPECT_EQ(printer.bands.size(), 2u);
    std::vector<std::string> expected{"Printer does not print bitmaps", "Printing stopped with error code 87"};
    EXPECT_EQ(MessageTexts(), expected);
}

TEST_F(MapPrintTest, HiddenCopyMapPutsTheClientAreaOnTheClipboard)
{
    QAction* copy = Item(MapWin, "MCopyMap");
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isVisible());
    copy->trigger();
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), MapWin->ClientSize());
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), MapWin->CaptureClient().convertToFormat(QImage::Format_RGB32));
}

} // namespace
