/*
 * Builds the about box's fixed labels once and, on every show, rebuilds the machine line from the
 * facts held in program state, formatting it with MachineDescription and wrapping it with
 * BreakBetweenGroups to the label's inner width. Showing and hiding set and clear AboutShowing.
 * Return or Enter closes with 1, Esc with 2, and the OK button closes with 1. ShowAboutBox opens
 * the box only when it exists and is not already visible, so a request while it is open does
 * nothing.
 */
#include "screens/info/AboutBox.h"

#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/info/InfoFlags.h"
#include "screens/info/InfoPanel.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

std::string MachineDescription(const std::string& system, int osVersion, int memoryMB, int width, int height,
                               int bits)
{
    // The version is major * 256 + minor, written as the system writes it.
    char text[192];
    // The system name is cut at 64 characters, so the line fits the buffer; an osVersion of 1537
    // (6 * 256 + 1) is written as 6.1.
    std::snprintf(text, sizeof text, "%.64s %d.%d    Mem %dMB    Screen %dx%d at %dbpp", system.c_str(),
                  (osVersion >> 8) & 0xFF, osVersion & 0xFF, memoryMB, width, height, bits);
    return text;
}

// Groups are separated by four spaces. Each group joins the current line while the joined line
// fits, otherwise it starts a new one. A line's first group is kept even when it alone is wider
// than width. With groups A, B and C where A and B fit together but C does not, the result is A
// and B on one line and C on the next.
QString BreakBetweenGroups(const QString& description, const QFontMetrics& metrics, int width)
{
    const QString separator = "    ";
    QString text, line;
    for (const QString& group : description.split(separator)) {
        const QString longer = line.isEmpty() ? group : line + separator + group;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            text += line + '\n';
            line = group;
        } else {
            line = longer;
        }
    }
    return text + line;
}

TATAboutBox::TATAboutBox() : ModalWindow("ATAboutBox", "About Wisterlea (Vozo Zivirezi)", QSize(368, 344), true)
{
    QFrame* panel = InfoPanel(this, QRect(10, 10, 348, 283));
    ProgramIcon(panel, QPoint(12, 12));
    InfoLabel(panel, "ProductName", "Wisterlea", QRect(80, 14, 250, 20), Qt::AlignLeft, true);
    InfoLabel(panel, "Version", "Version 1.2", QRect(80, 36, 250, 20));
    InfoLabel(panel, "Label1", "S. Vozo Zivirezi Only", QRect(80, 58, 250, 20));
    InfoLabel(panel, "StaticText1",
              "The full Wisterlea explores the whole of mainland Britain: upgrade for 19.95 pounds.",
              QRect(10, 92, 328, 40), Qt::AlignHCenter);
    InfoLabel(panel, "Label2", "Moorwise Software Ltd  tel. 01632 960 412  www.moorwise.example",
              QRect(10, 136, 328, 36), Qt::AlignHCenter);
    InfoLabel(panel, "Copyright",
              "Copyright Moorwise Software Ltd. Photographs, texts and maps by the Moorwise team.",
              QRect(10, 176, 328, 40), Qt::AlignHCenter);
    InfoLabel(panel, "MachineTitle", "Machine:", QRect(10, 222, 328, 20), Qt::AlignHCenter);
    // Empty until the box is shown.
    machineDesc_ = InfoLabel(panel, "MachineDesc", QString(), QRect(4, 244, 340, 34), Qt::AlignHCenter);
    // Lines break between the groups only, never inside one.
    machineDesc_->setWordWrap(false);
    connect(OkButton(this), &QPushButton::clicked, this, [this] { Done(1); });
}

int TATAboutBox::ShowModal()
{
    return Exec();
}

void TATAboutBox::FormShow()
{
    // The facts are read again on every show.
    const QString description = QString::fromStdString(
        ::MachineDescription(OsName, OsVersion, MemoryMB, ScreenWidth, ScreenHeight, ColourBits));
    machineDesc_->setText(
        BreakBetweenGroups(description, machineDesc_->fontMetrics(), machineDesc_->contentsRect().width()));
    AboutShowing = true;
}

void TATAboutBox::FormHide()
{
    AboutShowing = false;
}

void TATAboutBox::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    FormShow();
}

void TATAboutBox::hideEvent(QHideEvent* event)
{
    FormHide();
    ModalWindow::hideEvent(event);
}

void TATAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Done(1);
    else if (event->key() == Qt::Key_Escape)
        Done(2);
    else
        ModalWindow::keyPressEvent(event);
}

void ShowAboutBox()
{
    // Without the box, or with it already open, nothing happens.
    if (ATAboutBox && !ATAboutBox->isVisible())
        ATAboutBox->ShowModal();
}
