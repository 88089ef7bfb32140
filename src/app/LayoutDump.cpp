#include "app/LayoutDump.h"

#include "program/ProgramWindow.h"
#include "program/ScreenStage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

QString ShownText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (auto* text = qobject_cast<const QTextEdit*>(widget))
        return text->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    // A composite control (an edit line over a list) shows what its own
    // unnamed edit line holds.
    for (const QLineEdit* line : widget->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (line->objectName().isEmpty())
            return line->text();
    return {};
}

QJsonArray ScreenBox(const QWidget* widget, const QRect& box)
{
    const QPoint origin = widget->mapToGlobal(box.topLeft());
    return QJsonArray{origin.x(), origin.y(), box.width(), box.height()};
}

// The tabs of a page control are no widgets of their own: each is given
// with its caption and its place on the screen.
QJsonArray Tabs(const QTabWidget* pages)
{
    QJsonArray tabs;
    const QTabBar* bar = pages->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        tabs.append(QJsonObject{{"text", bar->tabText(i)}, {"geometry", ScreenBox(bar, bar->tabRect(i))}});
    return tabs;
}

// What the window shows, as the mean colour of each whole cell of
// LookCell x LookCell pixels, row by row, "rrggbb" each: a test can hold
// a screenshot against it to see that the window is on screen, unhidden.
constexpr int LookCell = 16;

QJsonObject Look(const QWidget* window)
{
    const QImage image = const_cast<QWidget*>(window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int columns = image.width() / LookCell, rows = image.height() / LookCell;
    QString colours;
    colours.reserve(columns * rows * 6);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            int sum[3] = {0, 0, 0};
            for (int y = row * LookCell; y < (row + 1) * LookCell; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = column * LookCell; x < (column + 1) * LookCell; ++x) {
                    sum[0] += qRed(line[x]);
                    sum[1] += qGreen(line[x]);
                    sum[2] += qBlue(line[x]);
                }
            }
            for (int c : sum)
                colours += QString::asprintf("%02x", c / (LookCell * LookCell));
        }
    return {{"cell", LookCell}, {"columns", columns}, {"rows", rows}, {"colours", colours}};
}

// The screens and the map in the stage are windows to the user, the stage
// only their frame; every other named top-level widget is a window too.
std::vector<const QWidget*> Windows()
{
    std::vector<const QWidget*> windows;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName().isEmpty())
            continue;
        if (window == StageIfMade()) {
            for (const QWidget* onStage : StageIfMade()->Windows())
                windows.push_back(onStage);
            continue;
        }
        windows.push_back(window);
    }
    return windows;
}

// A window of the stage is active while the stage is and the keyboard is
// with it: on it or on one of its controls.
bool IsActive(const QWidget* window)
{
    if (window->isWindow())
        return window->isActiveWindow();
    const QWidget* focus = QApplication::focusWidget();
    return window->isActiveWindow() && focus && (focus == window || window->isAncestorOf(focus));
}

QJsonObject Describe(const QWidget* window, const QWidget* widget, int dump, double startedMs)
{
    QJsonObject line{
        {"dump", dump},
        {"window", window->metaObject()->className()},
        {"class", widget->metaObject()->className()},
        {"objectName", widget->objectName()},
        {"geometry", ScreenBox(widget, widget->rect())},
        {"visible", widget->isVisible()},
        {"enabled", widget->isEnabled()},
        {"fontPixelHeight", QFontInfo(widget->font()).pixelSize()},
    };
    const QString text = ShownText(widget);
    if (!text.isEmpty())
        line.insert("text", text);
    if (widget == window) {
        line.insert("at", startedMs);
        line.insert("active", IsActive(window));
        if (window->isVisible())
            line.insert("look", Look(window));
    }
    if (widget->hasFocus())
        line.insert("focus", true);
    if (auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isCheckable())
        line.insert("checked", button->isChecked());
    if (auto* pages = qobject_cast<const QTabWidget*>(widget))
        line.insert("tabs", Tabs(pages));
    return line;
}

bool IsInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// Dumps once the events of a change of screen or of an input have settled.
class LayoutDumpTrigger : public QObject {
public:
    LayoutDumpTrigger(QObject* parent, std::string path, bool windowsOnly)
        : QObject(parent), path_(std::move(path)), windowsOnly_(windowsOnly)
    {
    }

    // A dump the program asks for, not a window's change.
    void RequestUnlessWindowsOnly()
    {
        if (!windowsOnly_)
            Request();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool windowChange =
            (event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType() &&
            (static_cast<QWidget*>(watched)->isWindow() || qobject_cast<ProgramWindow*>(watched));
        if (windowChange || (IsInput(event) && !windowsOnly_))
            Request();
        return false;
    }

private:
    void Request()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            DumpLayout(path_);
        });
    }

    std::string path_;
    bool windowsOnly_;
    bool pending_ = false;
};

QPointer<LayoutDumpTrigger> trigger;

} // namespace

void DumpLayout(const std::string& path)
{
    static int dumps = 0;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    ++dumps;
    const double startedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // One write for the whole dump, so that a reader polling the file
    // seldom meets half of one.
    QByteArray lines;
    for (const QWidget* window : Windows()) {
        lines += QJsonDocument(Describe(window, window, dumps, startedMs)).toJson(QJsonDocument::Compact) + '\n';
        for (const QWidget* control : window->findChildren<QWidget*>())
            if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_"))
                lines += QJsonDocument(Describe(window, control, dumps, startedMs)).toJson(QJsonDocument::Compact) + '\n';
    }
    file.write(lines);
}

void StartLayoutDump()
{
    const char* path = std::getenv(LayoutDumpVariable);
    if (!path || !*path)
        return;
    QFile(path).remove();
    delete trigger;
    const char* windowsOnly = std::getenv(LayoutDumpWindowsOnlyVariable);
    trigger = new LayoutDumpTrigger(qApp, path, windowsOnly && std::string(windowsOnly) == "1");
    qApp->installEventFilter(trigger);
}

void RequestLayoutDump()
{
    if (trigger)
        trigger->RequestUnlessWindowsOnly();
}
