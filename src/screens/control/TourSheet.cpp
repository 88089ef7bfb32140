/*
 * Builds the Tour tab: a scrolling grid of topic panels laid out five to a row, each a raised
 * frame holding a drawn badge and the topic's title. A panel's left-button release emits Clicked,
 * which the sheet routes to ChooseTopic. ChooseTopic lights the panel, runs the category search
 * for that topic's two masks and makes the home window flash what was found. The choice is kept in
 * the shared SelectedTour, so showing the sheet again re-runs that topic's search. After a choice,
 * a one-pixel read-only line edit painted in the window colour holds the focus, and the sheet's
 * event filter turns its arrow and Enter keys into moves across the grid.
 */
#include "screens/control/TourSheet.h"

#include "program/ControlColours.h"
#include "program/ProgramWindow.h"
#include "data/FoundSet.h"
#include "data/TourTopics.h"
#include "platform/Fonts.h"
#include "platform/SystemText.h"
#include "screens/control/ControlState.h"
#include "screens/control/DrawnPicture.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/PanelLook.h"
#include "screens/control/WhiteText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>

namespace {

// Panels are 150 pixels square on a 152-pixel pitch, which leaves a 2-pixel gap; topic n sits in
// column n % 5 and row n / 5.
constexpr int PanelSize = 150, PanelPitch = 152, Columns = 5;

// A badge for each topic: its own colour and initials.
void PaintTopicBadge(QPainter& p, const QRectF& r, int topic)
{
    static const QColor colours[] = {{170, 60, 60},  {60, 110, 170}, {90, 90, 90},   {150, 120, 40},
                                     {110, 80, 50},  {40, 120, 150}, {120, 60, 120}, {60, 130, 80}};
    // Eight colours repeat by topic number, so topics 0 and 8 share the first one.
    const QColor colour = colours[topic % 8];
    p.setPen(QPen(colour.darker(140), 2));
    p.setBrush(colour);
    // The badge is a centred circle 4 pixels smaller than the shorter side of its rectangle; on
    // the 80-pixel picture it is 76 across.
    const double size = std::min(r.width(), r.height()) - 4;
    const QRectF badge(r.center().x() - size / 2, r.center().y() - size / 2, size, size);
    p.drawEllipse(badge);
    QString initials;
    // The initials are the upper-cased first letters of at most two words of the title, counting
    // only words that start with a letter; a title such as "old mill sites" gives "OM".
    for (const QString& word : FromSystemText(TourTopicTitle(topic)).split(QRegularExpression("\\s"), Qt::SkipEmptyParts))
        if (word[0].isLetter() && initials.size() < 2)
            initials += word[0].toUpper();
    p.setPen(Qt::white);
    // The letters scale with the badge at 38 % of its diameter, so a 76-pixel badge gets size 28.
    p.setFont(ProgramFont(FontFace::BookmanOldStyle, static_cast<int>(size * 0.38), true));
    p.drawText(badge, Qt::AlignCenter, initials);
}

} // namespace

TourPanel::TourPanel(QWidget* parent, int topic) : QFrame(parent), topic_(topic)
{
    setObjectName(QString("TP%1").arg(topic));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(4);
    setAutoFillBackground(true);
    // The unlit colour is applied before anything else, since NormalColour needs only topic_,
    // which is already set.
    SetHighlighted(false);
    // Topic 7, for example, lands in column 2, row 1, at (304, 152).
    setGeometry(PanelPitch * (topic % Columns), PanelPitch * (topic / Columns), PanelSize, PanelSize);
    auto* picture = new DrawnPicture(this, qPrintable(QString("TourImage%1").arg(topic)),
                                     [topic](QPainter& p, const QRectF& r) { PaintTopicBadge(p, r, topic); });
    // 35 + 80 + 35 centres the picture across the 150-pixel panel.
    picture->setGeometry(35, 12, 80, 80);
    auto* label = new QLabel(this);
    title_ = label;
    label->setObjectName(QString("TourTitle%1").arg(topic));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(6, 96, PanelSize - 12, 48);
    // Black on the grey panels; grey on a disabled one.
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    text.setColor(QPalette::Disabled, QPalette::WindowText, DisabledText);
    label->setPalette(text);
    // Clicks on the picture and the title are the panel's.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_ = picture;
    ShowTopic();
}

void TourPanel::ShowTopic()
{
    // The title and state are read again on each call, so the panels follow a newly loaded data
    // set; the picture is repainted because its initials come from the title.
    title_->setText(FromSystemText(TourTopicTitle(topic_)));
    setEnabled(TourTopicEnabled(topic_));
    // A data set with tours of its own shows its panels only.
    setVisible(!DataSetTitlesTours() || TourTopicEnabled(topic_));
    picture_->update();
}

QColor TourPanel::NormalColour() const
{
    // Because a row holds an odd number of panels, five, parity gives a checkerboard: topic 0 is
    // light, while topics 1 and 5, its neighbours right and below, are dark.
    return topic_ % 2 == 0 ? QColor(236, 236, 236) : QColor(206, 206, 206);
}

void TourPanel::SetHighlighted(bool highlighted)
{
    SetPanelLit(this, NormalColour(), highlighted);
}

void TourPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only when the left button is released inside the panel, so dragging off the
    // panel cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked(topic_);
}

TourSheet::TourSheet(TATHomeWin* home) : home_(home)
{
    setObjectName("TourSheet");
    label6_ = WhiteLabel(this, "Label6", "Choose a tour");
    label7_ = WhiteLabel(this, "Label7", "Then click map to start it...");
    tourBox_ = new QScrollArea(this);
    tourBox_->setObjectName("TourBox");
    tourBox_->setToolTip("Click a topic to choose a tour");
    auto* grid = new QWidget;
    // This is exactly five columns by seven rows: the last column ends at 4 * 152 + 150 = 758 and
    // row 6 ends at 6 * 152 + 150 = 1062.
    grid->setFixedSize(758, 1062);
    for (int n = 0; n < TourTopicCount; ++n) {
        panels_[n] = new TourPanel(grid, n);
        // Every click goes through ChooseTopic, which does its own range and enabled checks.
        connect(panels_[n], &TourPanel::Clicked, this, &TourSheet::ChooseTopic);
    }
    tourBox_->setWidget(grid);
    GiveLightScrollBars(tourBox_);
    tabToDummy_ = new QLineEdit(this);
    tabToDummy_->setObjectName("TabToDummy");
    tabToDummy_->setReadOnly(true);
    tabToDummy_->setFrame(false);
    tabToDummy_->setGeometry(0, 0, 1, 1);
    // Drawn in the sheet's colour: it holds the focus, it shows nothing.
    QPalette hidden = tabToDummy_->palette();
    hidden.setColor(QPalette::Base, WindowColour);
    hidden.setColor(QPalette::Text, WindowColour);
    tabToDummy_->setPalette(hidden);
    // The dummy's key presses and Tab focus are handled in eventFilter below.
    tabToDummy_->installEventFilter(this);
}

void TourSheet::LayOut(int W, int H, int sheetWidth, int sheetHeight)
{
    // S is a vertical gap that grows with the screen height: 6 pixels at H = 600.
    const int S = H * 6 / 600;
    label6_->adjustSize();
    label6_->move(W * 24 / 800, S);
    label7_->adjustSize();
    // The lower label sits S above the bottom of the sheet, so it must be sized first.
    label7_->move(W * 24 / 800, sheetHeight - S - label7_->height());
    const int left = W * 2 / 800, top = 2 * S + label6_->height();
    // The box spans the sheet less a W * 2 / 800 margin on each side and fills the height between
    // the two labels, keeping S above the lower one.
    tourBox_->setGeometry(left, top, sheetWidth - 2 * left, label7_->y() - S - top);
}

void TourSheet::ShowTopics()
{
    for (TourPanel* panel : panels_)
        panel->ShowTopic();
}

void TourSheet::ChooseTopic(int topic)
{
    // Topics that are out of range or disabled are ignored, so key moves and a stale selection can
    // be passed in without checks.
    if (topic < 0 || topic >= TourTopicCount || !TourTopicEnabled(topic))
        return;
    // Only a change of topic moves the highlight, the focus and the scroll position, but the
    // search below runs every time, so choosing the same topic again refreshes the found set.
    if (SelectedTour != topic) {
        if (SelectedTour >= 0)
            panels_[SelectedTour]->SetHighlighted(false);
        panels_[topic]->SetHighlighted(true);
        SelectedTour = topic;
        // The focus goes to the dummy box so that the arrow keys keep acting on the grid.
        tabToDummy_->setFocus();
        tourBox_->ensureWidgetVisible(panels_[topic]);
    }
    // FindCategories searches with the topic's two masks and returns the count found; a count of
    // zero leaves nothing to flash.
    const int found = FindCategories(TourTopics[topic].maskA, TourTopics[topic].maskB);
    if (topic == CoastTopic)
        ApplyCoastOrder();
    TourGeneration = FoundSetGeneration;
    // Old marks are cleared before the flashing starts.
    home_->ClearMarks();
    if (found > 0)
        home_->StartFlashing(TATHomeWin::FlashSource::FoundSet);
}

void TourSheet::TourSheetShow()
{
    if (SelectedTour >= 0)
        ChooseTopic(SelectedTour);
}

void TourSheet::TabToDummyEnter()
{
    // Tabbing into the sheet chooses the remembered topic, or topic 0 when no topic has been
    // chosen yet.
    ChooseTopic(SelectedTour >= 0 ? SelectedTour : 0);
}

bool TourSheet::TabToDummyKey(int key)
{
    // SelectedTour is -1 while no topic is chosen.
    const int s = SelectedTour;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (s >= 0)
            ChooseTopic(s);
        break;
    case Qt::Key_Left:
        // The first-column test keeps Left on its own row: from topic 5 it would otherwise reach
        // topic 4 at the end of the row above.
        if (s > 0 && s % Columns != 0)
            ChooseTopic(s - 1);
        break;
    case Qt::Key_Up:
        // s > 4 means any row below the first, so s - 5 is the topic straight above.
        if (s > 4)
            ChooseTopic(s - Columns);
        break;
    case Qt::Key_Right:
        // Right does nothing from the last column (s % 5 == 4) or from the last topic. With s =
        // -1, both tests pass and Right chooses topic 0.
        if (s < TourTopicCount - 1 && s % Columns != Columns - 1)
            ChooseTopic(s + 1);
        break;
    case Qt::Key_Down:
        // Down moves only when a whole row of topics lies below.
        if (s >= 0 && s < TourTopicCount - Columns)
            ChooseTopic(s + Columns);
        break;
    default:
        // Other keys return false, so the line edit handles them itself.
        return false;
    }
    // Any handled key pressed while nothing is chosen falls back to topic 0.
    if (SelectedTour == -1)
        ChooseTopic(0);
    return true;
}

bool TourSheet::eventFilter(QObject* watched, QEvent* event)
{
    // TabToDummyKey's result is returned, so the keys it handled are consumed.
    if (watched == tabToDummy_ && event->type() == QEvent::KeyPress)
        return TabToDummyKey(static_cast<QKeyEvent*>(event)->key());
    // Only focus that arrives by Tab chooses a topic. The setFocus call in ChooseTopic uses
    // another reason, so it does not come back here.
    if (watched == tabToDummy_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason)
        TabToDummyEnter();
    return QWidget::eventFilter(watched, event);
}
