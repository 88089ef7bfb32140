#pragma once
// The Tour tab: 34 topic panels; choosing one finds the places with views
// of that topic, and the Coast topic orders them round the coast.
#include <QFrame>
#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollArea;
class TATHomeWin;

class TourPanel : public QFrame {
    Q_OBJECT
public:
    TourPanel(QWidget* parent, int topic);
    int Topic() const { return topic_; }
    QColor NormalColour() const;
    // Lowered, in the normal colour less 0x2424 in blue-green-red order.
    void SetHighlighted(bool highlighted);
    // The title and state the loaded data set gives the topic.
    void ShowTopic();

signals:
    void Clicked(int topic);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int topic_;
    QLabel* title_;
    QWidget* picture_;
};

class TourSheet : public QWidget {
    Q_OBJECT
public:
    explicit TourSheet(TATHomeWin* home);

    void LayOut(int W, int H, int sheetWidth, int sheetHeight);
    // The panels as the loaded data set titles them.
    void ShowTopics();
    void ChooseTopic(int topic);
    void TourSheetShow();
    void TabToDummyEnter();
    // The keys of the dummy box that holds the focus while a topic is lit.
    bool TabToDummyKey(int key);
    TourPanel* Panel(int topic) const { return panels_[topic]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TATHomeWin* home_;
    QLabel* label6_;
    QLabel* label7_;
    QScrollArea* tourBox_;
    QLineEdit* tabToDummy_;
    TourPanel* panels_[34];
};
