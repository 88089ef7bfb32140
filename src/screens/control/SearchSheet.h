#pragma once
// The Search tab: up to four texts, alternatives and a second pair that
// must also match, case and title options, and narrowing within the last
// found set.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TATHomeWin;

class SearchSheet : public QWidget {
    Q_OBJECT
public:
    SearchSheet(TATHomeWin* home);

    void LayOut(int W, int H, int sheetWidth, int sheetHeight);
    void SearchButtonClick();
    void ClearButtonClick();
    void SearchSheetShow();
    void SearchSheetHide();

private:
    void ShowCount(int count);

    TATHomeWin* home_;
    QWidget* lookImage_;
    QGroupBox* textBox_;
    QLineEdit* fText_[4];
    QLabel* or1_;
    QLabel* or2_;
    QLabel* and1_;
    QCheckBox* caseCheckBox_;
    QGroupBox* whereBox_;
    QRadioButton* allTextButton_;
    QRadioButton* titleOnlyButton_;
    QCheckBox* fSetCheckBox_;
    QPushButton* searchButton_;
    QPushButton* clearButton_;
    QLabel* foundReport_;
    QLabel* label3_;
};
