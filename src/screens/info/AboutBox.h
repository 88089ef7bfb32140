#pragma once
// The about box: the product, the offer of the larger edition, the maker's
// contact line and a description of the machine, rebuilt on every show.
#include "screens/info/ModalWindow.h"

#include <string>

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

// "Win 4.10    Mem 64MB    Screen 1024x768 at 16bpp" from the machine facts
// gathered at start-up.
std::string MachineDescription(bool isNT, int osVersion, int memoryMB, int width, int height, int bits);

// The "&About..." items of the screens' menus.
void ShowAboutBox();
