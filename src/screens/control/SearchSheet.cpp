/*
 * Builds the Search tab and runs searches from its controls. Return in any of the four edits, or
 * the Search button, calls SearchButtonClick, which passes the four texts and the three options to
 * FindText. A result of -1 only beeps. Any other result clears the home window's marks, shows the
 * count and stores it in LastSearchCount, and starts found-set flashing on the mini map when at
 * least one place was found. LayOut places every control from the window size W x H, scaled
 * against an 800 x 600 base.
 */
#include "screens/control/SearchSheet.h"

#include "data/FoundSet.h"
#include "platform/Beep.h"
#include "platform/SystemText.h"
#include "screens/control/ControlState.h"
#include "screens/control/DrawnPicture.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/WhiteText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Draws inside the square of side min(width, height) at the rect's top-left corner. A brown
// round-capped handle runs down-right from near the lens edge, then a translucent blue lens with a
// grey rim is drawn over it.
void PaintMagnifier(QPainter& p, const QRectF& r)
{
    const double size = std::min(r.width(), r.height());
    const QPointF centre(r.left() + size * 0.45, r.top() + size * 0.45);
    p.setPen(QPen(QColor(120, 84, 48), size * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(size * 0.25, size * 0.25), centre + QPointF(size * 0.48, size * 0.48));
    p.setPen(QPen(QColor(192, 192, 192), size * 0.08));
    p.setBrush(QColor(200, 230, 255, 180));
    p.drawEllipse(centre, size * 0.32, size * 0.32);
}

} // namespace

SearchSheet::SearchSheet(TATHomeWin* home) : home_(home)
{
    setObjectName("SearchSheet");
    lookImage_ = new DrawnPicture(this, "LookImage", PaintMagnifier);
    textBox_ = WithWhiteText(new QGroupBox("Text to find:", this), "STextBox");
    // Hints follow the edits' indices: 0 and 1 are the two alternatives on the top row, and 2 and
    // 3 are the pair that must also match on the bottom row.
    const char* hints[4] = {"Text to search for", "Alternative text", "Text that must also be found",
                            "Alternative extra text"};
    for (int i = 0; i < 4; ++i) {
        fText_[i] = new QLineEdit(textBox_);
        fText_[i]->setObjectName(QString("FText%1").arg(i));
        fText_[i]->setToolTip(hints[i]);
        connect(fText_[i], &QLineEdit::returnPressed, this, &SearchSheet::SearchButtonClick);
    }
    or1_ = WithWhiteText(new QLabel("OR", textBox_), "OR1");
    or2_ = WithWhiteText(new QLabel("OR", textBox_), "OR2");
    and1_ = WithWhiteText(new QLabel("AND", textBox_), "AND1");
    caseCheckBox_ = WithWhiteText(new QCheckBox("Case sensitive match", textBox_), "CaseCheckBox");
    caseCheckBox_->setToolTip("Match only capital-capital and lower-lower case letters");
    whereBox_ = WithWhiteText(new QGroupBox("Where to look:", this), "SWhereBox");
    allTextButton_ = WithWhiteText(new QRadioButton("All caption text", whereBox_), "AllTextButton");
    allTextButton_->setChecked(true);
    titleOnlyButton_ = WithWhiteText(new QRadioButton("Titles only", whereBox_), "TitleOnlyButton");
    fSetCheckBox_ = WithWhiteText(new QCheckBox("Only search in last found set", whereBox_), "FSetCheckBox");
    fSetCheckBox_->setToolTip("Search only in last search, timeline or tour set");
    searchButton_ = new QPushButton("Search", this);
    searchButton_->setObjectName("SearchButton");
    searchButton_->setToolTip("Run search");
    connect(searchButton_, &QPushButton::clicked, this, &SearchSheet::SearchButtonClick);
    clearButton_ = new QPushButton("New search", this);
    clearButton_->setObjectName("ClearButton");
    clearButton_->setToolTip("Clear search settings");
    connect(clearButton_, &QPushButton::clicked, this, &SearchSheet::ClearButtonClick);
    foundReport_ = WithWhiteText(new QLabel(this), "FoundReport");
    label3_ = WithWhiteText(new QLabel("Click map to explore found set...", this), "Label3");
    // Starts with "0 places found", which also sets LastSearchCount to 0.
    ShowCount(0);
}

void SearchSheet::LayOut(int W, int H, int sheetWidth, int sheetHeight)
{
    // Margins scale with the window. For example, at W = 1024 and H = 768 these give v = 12, l =
    // 10, d = 19 and h = 5 (integer division truncates).
    const int v = H * 10 / 600, l = H * 8 / 600, h = W * 4 / 800, d = H * 15 / 600;
    lookImage_->setGeometry(l, l, 97, 59);
    textBox_->setGeometry(h, 59 + 2 * l, sheetWidth - 2 * h - 1, H * 145 / 600);
    // The Where group sits 2v below the text group and is as wide as it; its height is a fixed 55
    // plus a part scaled by H.
    whereBox_->setGeometry(h, textBox_->geometry().bottom() + 1 + 2 * v, textBox_->width(), H * 50 / 600 + 55);
    searchButton_->resize(75, 25);
    searchButton_->move(whereBox_->geometry().right() + 1 - searchButton_->width(), whereBox_->geometry().bottom() + 1 + d);
    clearButton_->resize(75, 25);
    // Clear sits above the text group, in line with Search's x, leaving a gap of d - 12 pixels,
    // which is 3 at H = 600.
    clearButton_->move(searchButton_->x(), textBox_->y() - clearButton_->height() - d + 12);
    label3_->adjustSize();
    label3_->move((sheetWidth - label3_->width()) / 2, sheetHeight - v - label3_->height());
    foundReport_->adjustSize();
    // The report runs from label3's left edge to the sheet's right edge and sits just above
    // label3.
    foundReport_->resize(sheetWidth - label3_->x(), foundReport_->height());
    foundReport_->move(label3_->x(), label3_->y() - v - foundReport_->height() + 6);

    // Inside the text group: two rows of boxes with their "OR", "AND"
    // between the rows and the case box below, centred vertically.
    const int boxHeight = fText_[0]->sizeHint().height();
    caseCheckBox_->adjustSize();
    // Height of the block: two rows of edits, the 32-pixel gap between them and the case box. For
    // example, with 22-pixel edits, a 20-pixel case box and a 145-pixel group, rows = 96 and top =
    // 49 / 2 + 8 = 32; top is never less than 16.
    const int rows = 2 * boxHeight + 32 + caseCheckBox_->height();
    const int top = std::max(16, (textBox_->height() - rows) / 2 + 8);
    const int leftWidth = W * 163 / 800, x0 = 3 * h / 2;
    const int right = textBox_->width() - 3 * h / 2;
    for (int row = 0; row < 2; ++row) {
        const int y = top + row * (boxHeight + 32);
        fText_[2 * row]->setGeometry(x0, y, leftWidth, boxHeight);
        // The right edit starts 31 pixels past the left one and stretches to the group's right
        // margin; the OR label sits in that gap, 3 pixels in.
        fText_[2 * row + 1]->setGeometry(x0 + leftWidth + 31, y, right - (x0 + leftWidth + 31), boxHeight);
        QLabel* orLabel = row == 0 ? or1_ : or2_;
        orLabel->adjustSize();
        orLabel->move(x0 + leftWidth + 3, y + (boxHeight - orLabel->height()) / 2);
    }
    and1_->adjustSize();
    // AND is right-aligned to the left edits' right edge, 6 pixels into the gap between the two
    // rows.
    and1_->move(x0 + leftWidth - and1_->width(), top + boxHeight + 6);
    caseCheckBox_->move((textBox_->width() - caseCheckBox_->width()) / 2, top + 2 * boxHeight + 32 + 4);

    allTextButton_->adjustSize();
    titleOnlyButton_->adjustSize();
    fSetCheckBox_->adjustSize();
    // The two radio buttons sit at fixed offsets either side of the group's centre line: 135
    // pixels to the left and 41 to the right.
    allTextButton_->move(whereBox_->width() / 2 - 135, 22);
    titleOnlyButton_->move(whereBox_->width() / 2 + 41, 22);
    fSetCheckBox_->move((whereBox_->width() - fSetCheckBox_->width()) / 2, 22 + allTextButton_->height() + 8);
}

void SearchSheet::ShowCount(int count)
{
    // Every count shown is also stored in LastSearchCount, including the zeros set by New search
    // and by showing the tab.
    foundReport_->setText(QString::asprintf("%d places found", count));
    LastSearchCount = count;
}

void SearchSheet::SearchButtonClick()
{
    // Each edit's text is converted with ToSystemText; an empty edit is passed as an empty string.
    std::string terms[4];
    for (int i = 0; i < 4; ++i)
        terms[i] = ToSystemText(fText_[i]->text());
    const int found = FindText(terms[0], terms[1], terms[2], terms[3], caseCheckBox_->isChecked(),
                               titleOnlyButton_->isChecked(), fSetCheckBox_->isChecked());
    // On -1 the marks, the count and the narrowing box are left as they were.
    if (found == -1) {
        Beep();
        return;
    }
    home_->ClearMarks();
    // Read after FindText, so the narrowing box is enabled only when a found set exists after this
    // search.
    fSetCheckBox_->setEnabled(FoundSetNonEmpty());
    ShowCount(found);
    if (found > 0)
        home_->StartFlashing(TATHomeWin::FlashSource::FoundSet);
}

void SearchSheet::ClearButtonClick()
{
    for (int i : {1, 2, 3, 0})
        fText_[i]->clear();
    caseCheckBox_->setChecked(false);
    allTextButton_->setChecked(true);
    fSetCheckBox_->setChecked(false);
    // The narrowing box is unticked, but it stays enabled while a found set still exists.
    fSetCheckBox_->setEnabled(FoundSetNonEmpty());
    ShowCount(0);
    home_->ClearMarks();
    fText_[0]->setFocus();
}

// Showing the tab resets the displayed count to 0 whatever the found set holds, and re-reads
// whether narrowing is possible.
void SearchSheet::SearchSheetShow()
{
    fSetCheckBox_->setEnabled(FoundSetNonEmpty());
    ShowCount(0);
}

void SearchSheet::SearchSheetHide()
{
    // Clearing on hide keeps this tab's marks off the mini map while another tab is showing.
    home_->ClearMarks();
}
