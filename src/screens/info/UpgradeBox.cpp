/*
 * Builds a fixed-size modal box advertising the larger edition, whose one changing label states
 * the loaded tables' photograph and place counts. Showing and hiding set and clear the shared
 * UpgradeShowing flag, which the map window reads to keep the box in front. ShowModal returns the
 * Answer hook's result when one is set, and otherwise runs the box and returns 1.
 */
#include "screens/info/UpgradeBox.h"

#include "data/Tables.h"
#include "screens/info/InfoFlags.h"
#include "screens/info/InfoPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

std::function<int()> TUpgradeBox::Answer;

namespace {

// Appends "s" unless the count is exactly 1, so Counted(1, "place") gives "1 place" and Counted(0,
// "place") gives "0 places".
QString Counted(int count, const char* thing)
{
    return QString("%1 %2%3").arg(count).arg(thing).arg(count == 1 ? "" : "s");
}

} // namespace

QString EditionContents(int views, int places)
{
    return "This edition contains " + Counted(views, "photograph") + " of " + Counted(places, "place") + ".";
}

TUpgradeBox::TUpgradeBox()
    : ModalWindow("UpgradeBox", "Upgrade to explore the whole of mainland Britain", QSize(368, 344), true)
{
    QFrame* panel = InfoPanel(this, QRect(10, 10, 348, 283));
    ProgramIcon(panel, QPoint(12, 12));
    InfoLabel(panel, "ProductName", "Upgrade to the full Wisterlea", QRect(80, 14, 260, 20), Qt::AlignLeft, true);
    // The figures are those of the tables loaded, filled in on every show.
    staticText1_ = InfoLabel(panel, "StaticText1", QString(), QRect(80, 40, 260, 40));
    InfoLabel(panel, "StaticText2",
              "The full Wisterlea explores the whole of mainland Britain and costs 19.95 pounds.",
              QRect(10, 100, 328, 40), Qt::AlignHCenter);
    InfoLabel(panel, "Label3", QString::fromUtf8("\u2022 The entire coast in short steps"), QRect(30, 150, 300, 20));
    InfoLabel(panel, "Label1", QString::fromUtf8("\u2022 Nearly every town and city"), QRect(30, 174, 300, 20));
    InfoLabel(panel, "Label2", "Moorwise Software Ltd  tel. 01632 960 412  www.moorwise.example",
              QRect(10, 216, 328, 40), Qt::AlignHCenter);
    connect(OkButton(this), &QPushButton::clicked, this, [this] { Done(1); });
}

int TUpgradeBox::ShowModal()
{
    // With Answer set the box is never shown, so showEvent never runs and UpgradeShowing is left
    // as it was.
    if (Answer)
        return Answer();
    Exec();
    return 1;
}

void TUpgradeBox::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    staticText1_->setText(EditionContents(Tables.ViewCount, Tables.PlaceCount));
    UpgradeShowing = true;
}

void TUpgradeBox::hideEvent(QHideEvent* event)
{
    UpgradeShowing = false;
    ModalWindow::hideEvent(event);
}

void TUpgradeBox::keyPressEvent(QKeyEvent* event)
{
    // Return, Enter and Escape all close the box with result 1, as the OK button does; any other
    // key goes to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        Done(1);
    else
        ModalWindow::keyPressEvent(event);
}
