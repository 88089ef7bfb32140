/*
 * Builds the Timeline tab: a scroll area holding one drawn panel per period with boundary dates
 * beneath, a "View from … to …" line, and a TimelineScrollBar that drives both. Each scroll moves
 * the strip to the bar's position, throttled to one move per 50 ms. When the position crosses into
 * another step, the dates are redrawn and a search of that step's years is run, at once or after a
 * second's quiet depending on the kind of scroll. The position and step live in globals, so they
 * outlast the sheet and are restored when it is shown again.
 */
#include "screens/control/TimelineSheet.h"

#include "data/FoundSet.h"
#include "data/TimelinePeriods.h"
#include "platform/Fonts.h"
#include "platform/WindowTimer.h"
#include "program/ControlColours.h"
#include "screens/control/ControlState.h"
#include "screens/control/DrawnPicture.h"
#include "screens/control/HomeWindow.h"
#include "screens/control/WhiteText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

// Shared with other screens; they start at the end of the timeline.
int TimelinePosition = TimelineMaximum;
int TimelineStep = TimelineStepOf(TimelineMaximum);

namespace {

constexpr int PanelWidth = 200;
// The block of the picture box, its date panel, a gap and the scroll bar.
constexpr int BlockHeight = 338;
constexpr int FromToHeight = 32;
constexpr int BarGap = 12;
constexpr int DateRowHeight = 18;

const char* const PeriodTitles[TimelinePeriodCount] = {
    "Stone, bronze and iron ages", "Roman Britain",           "Anglo-Saxon kingdoms", "Norman knights rule",
    "Medieval duty and worship",   "Tudor changes",           "Civil war and renewal", "Georgian elegance",
    "Industrial power",            "Dash for technology"};
// Boundary k stands between period k and period k + 1, so there is one fewer than there are
// periods.
const char* const BoundaryDates[TimelinePeriodCount - 1] = {"55BC", "410",  "1066", "1154", "1485",
                                                             "1603", "1714", "1811", "1902"};

QString YearText(int year)
{
    if (year == NoLowerYear)
        return "---";
    // For example, -55 gives "55 BC" and 1902 gives "1902".
    return year < 0 ? QString::asprintf("%d BC", -year) : QString::asprintf("%d", year);
}

// Each period's picture: its sky and a building of its time on a hill.
void PaintPeriod(QPainter& p, const QRectF& r, int period)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    // The sky's hue moves 14 degrees per period from 200, wrapping at 360.
    sky.setColorAt(0, QColor::fromHsv((200 + period * 14) % 360, 90, 230));
    sky.setColorAt(1, QColor(240, 228, 200));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 120, 70));
    // The hill is wider than the picture and runs below it, so only its top arc shows.
    p.drawEllipse(QRectF(r.left() - r.width() * 0.2, r.top() + r.height() * 0.7, r.width() * 1.4, r.height() * 0.6));
    p.setBrush(QColor(60, 56, 52));
    const double base = r.top() + r.height() * 0.74, w = r.width(), x = r.left() + w * 0.3;
    // Buildings grow by a twentieth of the picture's height per period: period 7 stands 0.55 of it
    // high.
    const double height = r.height() * (0.2 + 0.05 * period);
    // Five shapes serve all periods, so periods 5 and on reuse them taller: period 7 is 7 % 5 = 2,
    // a tower.
    switch (period % 5) {
    case 0: // standing stones
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(x + i * w * 0.1, base - height * 0.6, w * 0.05, height * 0.6));
        break;
    case 1: // arches
        for (int i = 0; i < 3; ++i) {
            p.drawRect(QRectF(x + i * w * 0.14, base - height, w * 0.04, height));
        }
        p.drawRect(QRectF(x, base - height, w * 0.32, height * 0.15));
        break;
    case 2: // a tower with battlements
        p.drawRect(QRectF(x, base - height, w * 0.18, height));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(x + i * w * 0.07, base - height - w * 0.04, w * 0.04, w * 0.04));
        break;
    case 3: // a spire
    {
        QPolygonF spire({QPointF(x, base), QPointF(x + w * 0.12, base - height), QPointF(x + w * 0.24, base)});
        p.drawPolygon(spire);
        break;
    }
    default: // chimneys
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(x + i * w * 0.12, base - height * (0.6 + 0.2 * i), w * 0.05, height * (0.6 + 0.2 * i)));
        break;
    }
}

// The user moved the focus to the bar. Qt also gives the bar the focus
// back when its tab is shown again or the window becomes active; that is
// no choice of a period.
bool FocusGivenByUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

TimelineSheet::TimelineSheet(TATHomeWin* home) : home_(home)
{
    setObjectName("TimeSheet");
    label4_ = WhiteLabel(this, "Label4", "Scroll through time");
    label5_ = WhiteLabel(this, "Label5", "Then click map to explore...");
    box_ = new QScrollArea(this);
    box_->setObjectName("TimeScrollBox");
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    strip_ = new QWidget;
    for (int k = 0; k < TimelinePeriodCount; ++k) {
        auto* panel = new QWidget(strip_);
        // The tenth panel takes a name of a different pattern from the first nine.
        panel->setObjectName(k < 9 ? QString("TimePanel%1").arg(k + 1) : QString("TimeImage10Panel"));
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        // Neighbouring panels alternate between two greys so their edges show.
        p.setColor(QPalette::Window, k % 2 == 0 ? QColor(236, 236, 236) : QColor(206, 206, 206));
        panel->setPalette(p);
        pictures_[k] = new DrawnPicture(panel, qPrintable(QString("TimeImage%1").arg(k + 1)),
                                        [k](QPainter& painter, const QRectF& r) { PaintPeriod(painter, r, k); });
        // Titles are black on the grey panels; the sheet's text is white.
        titles_[k] = new QLabel(PeriodTitles[k], panel);
        titles_[k]->setObjectName(QString("TimeLabel%1").arg(k + 1));
        titles_[k]->setAlignment(Qt::AlignCenter);
        titles_[k]->setWordWrap(true);
        QPalette black = titles_[k]->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        titles_[k]->setPalette(black);
        panels_[k] = panel;
    }
    // The boundary dates stand in the row below the panels, white on the
    // window colour.
    for (int k = 0; k < TimelinePeriodCount - 1; ++k) {
        boundaries_[k] = WhiteLabel(strip_, QString("TimeDate%1").arg(k + 1), BoundaryDates[k]);
        boundaries_[k]->setAlignment(Qt::AlignCenter);
    }
    box_->setWidget(strip_);
    GiveLightScrollBars(box_);

    fromToPanel_ = new QWidget(this);
    fromToPanel_->setObjectName("FromToPanel");
    viewFromLabel_ = WhiteLabel(fromToPanel_, "ViewFromLabel", "View from");
    dateFrom_ = WhiteLabel(fromToPanel_, "DateFrom", "");
    dateFrom_->setToolTip("Start of chosen period");
    toLabel_ = WhiteLabel(fromToPanel_, "ToLabel", "- to -");
    dateTo_ = WhiteLabel(fromToPanel_, "DateTo", "");
    dateTo_->setToolTip("End of chosen period");

    scrollBar_ = new TimelineScrollBar(this);
    scrollBar_->setObjectName("TimeScrollBar");
    scrollBar_->setToolTip("Scroll to choose a period");
    GiveLightControlColours(scrollBar_);
    // The bar takes the saved global position without reporting a scroll, so building the sheet
    // starts no search.
    scrollBar_->SetPosition(TimelinePosition);
    // The filter catches Return, Enter and focus from the user before the bar handles them.
    scrollBar_->installEventFilter(this);
    connect(scrollBar_, &TimelineScrollBar::Scrolled, this, &TimelineSheet::TimeScrollBarScroll);

    // Restarted on line steps, so a search runs only after a second with no further step.
    searchTimer_ = new WindowTimer(this, "SearchTimer", 1000, [this] { RunSelection(); });
    scrollBlockTimer_ = new WindowTimer(this, "ScrollBlockTimer", 50, [this] { ScrollBlockTimerTimer(); });
    UpdateDates(TimelinePosition);
}

// The block (box, gap, scroll bar) is BlockHeight high, centred with the
// labels in the bands above and below. The date panel fills the box's
// bottom: the scroll area proper ends above it, so that the area's own
// scroll bar is not covered.
void TimelineSheet::LayOut(int W, int, int sheetWidth, int sheetHeight)
{
    // F is the band above and below the block: a sheet 438 high gives (438 - 338) / 2 = 50.
    const int F = (sheetHeight - BlockHeight) / 2;
    const int left = W * 2 / 800, width = sheetWidth - 2 * left;
    const int barHeight = scrollBar_->sizeHint().height();
    const int boxHeight = BlockHeight - BarGap - barHeight;
    // The box is shortened by the date panel's height, which then sits in the space below it.
    box_->setGeometry(left, F, width, boxHeight - FromToHeight);
    label4_->adjustSize();
    label4_->move(W * 24 / 800, (F - label4_->height()) / 2);
    label5_->adjustSize();
    // The label's top is sheetHeight - F/2 - h/2, which centres it in the bottom band of height F.
    label5_->move(W * 24 / 800, sheetHeight - (F + label5_->height()) / 2);
    // Panel k is centred when the box stands at 200 x (k - 1).
    const int S = (width - PanelWidth) / 2;
    // The strip fills the viewport's height above the area's own horizontal scroll bar.
    const int stripHeight = box_->height() - 2 * box_->frameWidth() - box_->horizontalScrollBar()->sizeHint().height();
    const int panelHeight = stripHeight - DateRowHeight;
    strip_->setFixedSize(2 * S + 1977, stripHeight);
    for (int k = 0; k < TimelinePeriodCount; ++k) {
        panels_[k]->setGeometry(S + PanelWidth * k, 0, PanelWidth, panelHeight);
        pictures_[k]->setGeometry(20, 8, 160, panelHeight - 8 - 46);
        titles_[k]->setGeometry(6, panelHeight - 42, PanelWidth - 12, 38);
        if (k < TimelinePeriodCount - 1)
            boundaries_[k]->setGeometry(S + PanelWidth * (k + 1) - 40, panelHeight + 1, 80, DateRowHeight - 2);
    }
    fromToPanel_->setGeometry(left, F + boxHeight - FromToHeight, width, FromToHeight);
    LayOutFromTo();
    scrollBar_->setGeometry(left, F + boxHeight + BarGap, width, barHeight);
}

bool TimelineSheet::UpdateDates(int position)
{
    const int step = TimelineStepOf(position);
    // Returns false, changing nothing, while the step is unchanged, unless a refresh was forced
    // since.
    if (step == TimelineStep && !refreshForced_)
        return false;
    refreshForced_ = false;
    TimelineStep = step;
    const YearSpan span = TimelineSpanOf(step);
    dateFrom_->setText(YearText(span.from));
    dateTo_->setText(YearText(span.to));
    LayOutFromTo();
    return true;
}

// "View from 1902 - to - 2001" reads as one line of text: each part as
// wide as its words, one space between them. The line starts where the
// widest span's line would be centred, so it stays put while scrolling.
void TimelineSheet::LayOutFromTo()
{
    const QFontMetrics metrics = dateFrom_->fontMetrics();
    int widestDates = 0;
    // All steps are measured, not only the current one, so the start of the line never moves as
    // the dates change.
    for (int step = 0; step <= TimelineStepOf(TimelineMaximum); ++step) {
        const YearSpan span = TimelineSpanOf(step);
        widestDates = std::max(widestDates, metrics.horizontalAdvance(YearText(span.from)) +
                                                metrics.horizontalAdvance(YearText(span.to)));
    }
    const int gap = metrics.horizontalAdvance(' ');
    // Four parts need three gaps of one space each.
    const int widestLine = metrics.horizontalAdvance(viewFromLabel_->text()) +
                           metrics.horizontalAdvance(toLabel_->text()) + widestDates + 3 * gap;
    // If the panel is narrower than the widest line, the line starts at its left edge.
    int x = std::max(0, (fromToPanel_->width() - widestLine) / 2);
    for (QLabel* part : {viewFromLabel_, dateFrom_, toLabel_, dateTo_}) {
        part->setGeometry(x, 6, metrics.horizontalAdvance(part->text()), 20);
        x += part->width() + gap;
    }
}

void TimelineSheet::MoveBox(int position)
{
    box_->horizontalScrollBar()->setValue(position);
    // Painted at once rather than queued, so the strip keeps up while the bar is dragged.
    box_->repaint();
}

void TimelineSheet::TimeScrollBarScroll(ScrollKind kind, int position)
{
    // While the 50 ms block runs, the move is only remembered; the timer then moves the box to
    // wherever the bar is by then.
    if (scrollBlockTimer_->Enabled()) {
        scrollPending_ = true;
    } else {
        MoveBox(position);
        scrollPending_ = false;
        scrollBlockTimer_->SetInterval(50);
        scrollBlockTimer_->SetEnabled(true);
    }
    TimelinePosition = position;
    // A drag leaves the dates and search alone until the thumb is released; so does a scroll
    // within the same step.
    if (kind == ScrollKind::ThumbDrag || !UpdateDates(position))
        return;
    searchTimer_->SetEnabled(false);
    searchTimer_->SetInterval(1000);
    searchTimer_->SetEnabled(true);
    // Line steps from the arrows, keys or wheel wait for the search timer; page steps, ends and a
    // released thumb search at once.
    if (kind != ScrollKind::LineStep)
        RunSelection();
}

void TimelineSheet::ScrollBlockTimerTimer()
{
    // The timer works once per scroll burst: it stops itself here and is restarted by the next
    // unblocked scroll.
    scrollBlockTimer_->SetEnabled(false);
    if (scrollPending_) {
        scrollPending_ = false;
        // The bar's current position, not the one remembered, so the box lands on the latest
        // scroll.
        MoveBox(scrollBar_->Position());
    }
}

void TimelineSheet::RunSelection()
{
    // Searches the global step, so it reflects the last UpdateDates rather than any position
    // mid-drag.
    const YearSpan span = TimelineSpanOf(TimelineStep);
    // Stopped first, so a pending delayed search does not repeat this one.
    searchTimer_->SetEnabled(false);
    const int found = FindYears(span.from, span.to);
    // Records which found set the timeline produced.
    TimelineGeneration = FoundSetGeneration;
    home_->ClearMarks();
    // The old marks are cleared even when nothing is found, so the map never shows a previous
    // search's places.
    if (found > 0)
        home_->StartFlashing(TATHomeWin::FlashSource::FoundSet);
}

void TimelineSheet::StopSearchTimer()
{
    searchTimer_->SetEnabled(false);
}

void TimelineSheet::TimeSheetShow()
{
    scrollBar_->SetPosition(TimelinePosition);
    MoveBox(scrollBar_->Position());
    UpdateDates(TimelinePosition);
    // Set after the update, so the next scroll redraws the dates and starts a search even within
    // the same step.
    refreshForced_ = true;
}

bool TimelineSheet::TimeScrollBarKey(int key)
{
    // Other keys return false and go on to the bar, which steps with them.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    RunSelection();
    return true;
}

bool TimelineSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scrollBar_) {
        // A consumed Return or Enter never reaches the bar.
        if (event->type() == QEvent::KeyPress && TimeScrollBarKey(static_cast<QKeyEvent*>(event)->key()))
            return true;
        // The focus event still goes on to the bar after the search.
        if (event->type() == QEvent::FocusIn && FocusGivenByUser(static_cast<QFocusEvent*>(event)->reason()))
            RunSelection();
    }
    return QWidget::eventFilter(watched, event);
}
