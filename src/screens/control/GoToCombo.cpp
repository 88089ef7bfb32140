/*
 * Builds the Go To box from a line edit over a list that takes the remaining height, with a dark
 * palette on the list. An event filter on the edit turns Up and Down into list steps that copy the
 * chosen name into the edit, and textEdited moves the list to the first name starting with the
 * typed text. SetNames replaces all entries.
 */
#include "screens/control/GoToCombo.h"

#include "platform/SystemText.h"
#include "program/ControlColours.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

GoToCombo::GoToCombo(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), list_(new QListWidget(this))
{
    setObjectName("GoToCombo");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(list_, 1);
    QPalette p = list_->palette();
    p.setColor(QPalette::Base, QColor(0, 40, 64));
    p.setColor(QPalette::Text, Qt::white);
    list_->setPalette(p);
    // The viewport paints the list's background, so it needs the dark palette and autofill as
    // well.
    list_->viewport()->setAutoFillBackground(true);
    list_->viewport()->setPalette(p);
    GiveLightScrollBars(list_);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, &GoToCombo::FollowTyping);
}

bool GoToCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepThroughList(key == Qt::Key_Up ? -1 : 1);
            // Returning true keeps the line edit from handling the arrow key itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GoToCombo::StepThroughList(int rows)
{
    if (list_->count() == 0)
        return;
    const int current = list_->currentRow();
    // With no current row the first step lands on row 0 in either direction; otherwise the row is
    // clamped, so Up on row 0 stays at 0.
    const int row = current < 0 ? 0 : std::clamp(current + rows, 0, list_->count() - 1);
    list_->setCurrentRow(row);
    list_->scrollToItem(list_->item(row));
    // setText does not emit textEdited, so FollowTyping does not run again for this name.
    edit_->setText(list_->item(row)->text());
}

// The first name that begins with the typed text comes up in the list.
void GoToCombo::FollowTyping(const QString& text)
{
    if (text.isEmpty())
        return;
    // MatchStartsWith without MatchCaseSensitive ignores case, so "ab" finds "Abbey".
    const QList<QListWidgetItem*> found = list_->findItems(text, Qt::MatchStartsWith);
    if (found.isEmpty())
        return;
    list_->setCurrentItem(found.front());
    list_->scrollToItem(found.front(), QAbstractItemView::PositionAtTop);
}

void GoToCombo::SetNames(const std::vector<std::string>& names)
{
    list_->clear();
    for (const auto& name : names)
        list_->addItem(FromSystemText(name));
}
