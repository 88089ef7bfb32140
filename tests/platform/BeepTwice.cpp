// Beeps twice on the display named by DISPLAY, through the program's own
// beep, for the test that listens for the bells there.
#include "platform/Beep.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Beep();
    Beep();
    return BeepCount() == 2 ? 0 : 1;
}
