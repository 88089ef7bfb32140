#pragma once
// An application object that shows an error escaping an event handler in
// the standard error box instead of ending the program.
#include <QApplication>

class ExceptionBoxApplication : public QApplication {
public:
    ExceptionBoxApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
