/*
 * Catches exceptions escaping event dispatch and shows them in an error box.
 */
#include "platform/ExceptionBoxApplication.h"

#include "platform/MessageBoxes.h"

#include <exception>

bool ExceptionBoxApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ExceptionBox(error.what());
    } catch (...) {
        ExceptionBox("An unexpected error occurred.");
    }
    // After a caught exception the event is reported as unhandled.
    return false;
}
