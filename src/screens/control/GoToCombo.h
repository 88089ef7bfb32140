#pragma once
// The Go To box: an edit line above a list of place names that is always
// open. As in a combo box, Up and Down in the line move through the list
// and put the name into the line, and the list follows what is typed.
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <string>
#include <vector>

class GoToCombo : public QWidget {
    Q_OBJECT
public:
    explicit GoToCombo(QWidget* parent);

    void SetNames(const std::vector<std::string>& names);
    QLineEdit* Edit() const { return edit_; }
    QListWidget* List() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepThroughList(int rows);
    void FollowTyping(const QString& text);

    QLineEdit* edit_;
    QListWidget* list_;
};
