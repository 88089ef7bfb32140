#pragma once
// The Slideshow tab: four shows to choose from in a 2 x 2 grid, the seconds
// per image, the text mode, music on or off, and which music. Choosing a
// show builds its sequence and flashes its places on the mini map.
#include <QFrame>
#include <QWidget>
#include <string>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TATHomeWin;

class ShowChoicePanel : public QFrame {
    Q_OBJECT
public:
    ShowChoicePanel(QWidget* parent, int show);
    int Show() const { return show_; }
    QColor NormalColour() const;
    // Lowered, in the normal colour less 0x2424 in blue-green-red order.
    void SetHighlighted(bool highlighted);
    // A disabled panel draws its picture faintly and its texts grey.
    void SetAvailable(bool available);
    QLabel* Text() const { return text_; }

signals:
    void Clicked(int show);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int show_;
    QLabel* text_;
};

class SlideshowSheet : public QWidget {
    Q_OBJECT
public:
    explicit SlideshowSheet(TATHomeWin* home);

    void LayOut(int W, int H, int sheetWidth, int sheetHeight);
    // The saved options at start-up, and into the settings at shutdown.
    void ApplySavedOptions();
    void SaveOptions();

    // Choosing show n (ShowPanelClick, ShowImageClick and ShowTextClick).
    void ChooseShow(int n);
    void ShowSheetShow();
    void TabToDummy2Enter();
    bool TabToDummy2Key(int key);
    void CSpinEdit1Change(int value);
    void SpeedButton1MouseDown();
    void MusicPopupMenuPopup();
    void StandardMusicClick();
    void MusicIHaveLoadedClick();
    void LoadNewMusicFileClick();

    // What the slideshow reads when it opens.
    bool ScrollingTitlesChosen() const;
    bool CaptionsChosen() const;
    bool MusicChecked() const;
    void SetMusicChecked(bool checked);
    bool UserMusicChecked() const;

    ShowChoicePanel* Panel(int n) const { return panels_[n]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOptionBox();
    void BuildMusicMenu();

    TATHomeWin* home_;
    QLabel* label8_;
    QLabel* label9_;
    QFrame* showPanel_;
    ShowChoicePanel* panels_[4];
    QLineEdit* tabToDummy2_;
    QGroupBox* optionBox_;
    QSpinBox* cSpinEdit1_;
    QLabel* staticText46_;
    QRadioButton* radioButton1_;
    QRadioButton* radioButton2_;
    QRadioButton* radioButton3_;
    QCheckBox* musicOn_;
    QToolButton* speedButton1_;
    QMenu* musicPopupMenu_;
    QAction* standardMusic_;
    QAction* musicIHaveLoaded_;
    QAction* loadNewMusicFile_;
};

// The show now highlighted, -1 for none.
extern int SelectedShow;
// The music file chosen last time, where the open dialog starts next.
extern std::string LastMusicFile;
