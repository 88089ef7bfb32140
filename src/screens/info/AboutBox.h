#pragma once
// The about box: the product, the offer of the larger edition, the maker's
// contact line and a description of the machine, rebuilt on every show.
#include "screens/info/ModalWindow.h"

#include <QString>
#include <string>

class QFontMetrics;
class QLabel;

class TATAboutBox : public ModalWindow {
    Q_OBJECT
public:
    TATAboutBox();
    int ShowModal();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void FormHide();
    QLabel* machineDesc_;
};

// "Linux 6.1    Mem 7936MB    Screen 1024x768 at 24bpp" from the machine facts
// gathered at start-up.
std::string MachineDescription(const std::string& system, int osVersion, int memoryMB, int width, int height,
                               int bits);
// The description in lines no wider than `width`, broken only where its
// groups meet.
QString BreakBetweenGroups(const QString& description, const QFontMetrics& metrics, int width);

// The "&About..." items of the screens' menus.
void ShowAboutBox();
