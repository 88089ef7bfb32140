#pragma once
// What every window of the program shares: no border, laid out from the
// screen size, named after its form, and a close request from the window
// system ends the program in the orderly way.
#include <QWidget>

class ProgramWindow : public QWidget {
    Q_OBJECT
public:
    ProgramWindow(const char* formName, Qt::WindowFlags extraFlags = {});

    // Colours the background (and the text) through the palette.
    void SetColours(const QColor& background, const QColor& text);

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The program's dark blue window colour with white text.
inline const QColor WindowColour(0, 40, 64);
