#pragma once
// The upgrade box, which advertises the larger edition.
#include "screens/info/ModalWindow.h"

#include <QString>
#include <functional>

class QLabel;

class TUpgradeBox : public ModalWindow {
    Q_OBJECT
public:
    TUpgradeBox();
    // Shows the box modally until OK; returns 1.
    int ShowModal();
    // Test seam: answers the box instead of the user.
    static std::function<int()> Answer;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* staticText1_;
};

// "This edition contains 209 photographs of 64 places."
QString EditionContents(int views, int places);
