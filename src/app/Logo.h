#pragma once
// The product logo of the start window, drawn as vector art at any size.
#include <QWidget>

class Logo : public QWidget {
    Q_OBJECT
public:
    explicit Logo(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};
