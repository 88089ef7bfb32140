#include "app/LayoutDump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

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
    return {};
}

QJsonObject Describe(const QWidget* window, const QWidget* widget, int dump)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    QJsonObject line{
        {"dump", dump},
        {"window", window->metaObject()->className()},
        {"class", widget->metaObject()->className()},
        {"objectName", widget->objectName()},
        {"geometry", QJsonArray{origin.x(), origin.y(), widget->width(), widget->height()}},
        {"visible", widget->isVisible()},
        {"enabled", widget->isEnabled()},
        {"fontPixelHeight", QFontInfo(widget->font()).pixelSize()},
    };
    const QString text = ShownText(widget);
    if (!text.isEmpty())
        line.insert("text", text);
    return line;
}

// Dumps once the events of a change of screen have settled.
class LayoutDumpTrigger : public QObject {
public:
    LayoutDumpTrigger(QObject* parent, std::string path) : QObject(parent), path_(std::move(path)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool windowChange = (event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
                                  watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        if (windowChange && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                DumpLayout(path_);
            });
        }
        return false;
    }

private:
    std::string path_;
    bool pending_ = false;
};

} // namespace

void DumpLayout(const std::string& path)
{
    static int dumps = 0;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    ++dumps;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName().isEmpty())
            continue;
        file.write(QJsonDocument(Describe(window, window, dumps)).toJson(QJsonDocument::Compact) + '\n');
        for (const QWidget* control : window->findChildren<QWidget*>())
            if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_"))
                file.write(QJsonDocument(Describe(window, control, dumps)).toJson(QJsonDocument::Compact) + '\n');
    }
}

void StartLayoutDump()
{
    const char* path = std::getenv(LayoutDumpVariable);
    if (!path || !*path)
        return;
    QFile(path).remove();
    qApp->installEventFilter(new LayoutDumpTrigger(qApp, path));
}
