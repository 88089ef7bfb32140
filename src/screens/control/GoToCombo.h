#pragma once
// The Go To box: an edit line above a list of place names that is always open.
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

private:
    QLineEdit* edit_;
    QListWidget* list_;
};
