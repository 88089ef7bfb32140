/*
 * Makes a tab widget whose bar draws every tab at one set width and whose sheets keep a fixed size
 * centred in the page area. The proxy style and tab bar do the tab sizing; an event filter on the
 * stacked page area re-centres the sheets on each resize through contents margins.
 */
#include "screens/control/HomeTabs.h"

#include "platform/Fonts.h"

#include <QEvent>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>

namespace {

// The design's tabs are narrow: the caption gets all but a few pixels.
class NarrowTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Only the horizontal tab padding changes, to 6 pixels; every other metric is the base
        // style's.
        if (metric == PM_TabBarTabHSpace)
            return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

class FixedWidthTabBar : public QTabBar {
public:
    explicit FixedWidthTabBar(QWidget* parent) : QTabBar(parent)
    {
        // The style is parented to the bar so it is deleted with it, since setStyle does not take
        // ownership.
        auto* style = new NarrowTabStyle;
        style->setParent(this);
        setStyle(style);
        setFont(ProgramFont(FontFace::MsSansSerif, 11));
    }
    int tabWidth = 66;

protected:
    // Every tab takes tabWidth across; the height stays what the style gives.
    QSize tabSizeHint(int index) const override { return {tabWidth, QTabBar::tabSizeHint(index).height()}; }
};

} // namespace

HomeTabs::HomeTabs(QWidget* parent) : QTabWidget(parent)
{
    // The bar must be replaced before any tab is added.
    setTabBar(new FixedWidthTabBar(this));
    // The tab widget's own stacked page area, found as its child so its resizes can be watched.
    stack_ = findChild<QStackedWidget*>();
    stack_->installEventFilter(this);
}

void HomeTabs::SetTabWidth(int width)
{
    static_cast<FixedWidthTabBar*>(tabBar())->tabWidth = width;
}

void HomeTabs::SetSheetSize(QSize size)
{
    sheetSize_ = size;
    for (int i = 0; i < count(); ++i)
        widget(i)->setFixedSize(size);
    CentreSheets();
}

bool HomeTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == stack_ && event->type() == QEvent::Resize)
        CentreSheets();
    return QTabWidget::eventFilter(watched, event);
}

void HomeTabs::CentreSheets()
{
    // An empty size means SetSheetSize has not run yet; the margins are left alone.
    if (sheetSize_.isEmpty())
        return;
    const int dx = std::max(0, stack_->width() - sheetSize_.width());
    const int dy = std::max(0, stack_->height() - sheetSize_.height());
    // Odd room goes to the right and bottom: dx 7 gives 3 on the left and 4 on the right.
    stack_->setContentsMargins(dx / 2, dy / 2, dx - dx / 2, dy - dy / 2);
}
