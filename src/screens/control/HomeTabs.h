#pragma once
// The control screen's page control: five tabs of one fixed width, and
// sheets of the size the layout rule gives, whatever frame the style draws.
#include <QSize>
#include <QTabWidget>

class QStackedWidget;

class HomeTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit HomeTabs(QWidget* parent);
    void SetTabWidth(int width);
    // Every sheet gets this size, centred in the room the page's frame
    // leaves, so that controls placed against a sheet's right or bottom
    // edge stand where the rule puts them.
    void SetSheetSize(QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CentreSheets();

    QStackedWidget* stack_;
    QSize sheetSize_;
};
