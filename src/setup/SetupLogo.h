#pragma once
// Setup's product logo: a fell over a lake under the maker's name.
#include <QWidget>

class SetupLogo : public QWidget {
public:
    explicit SetupLogo(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};
