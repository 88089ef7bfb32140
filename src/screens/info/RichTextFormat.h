#pragma once
// Formatting of the plain texts stored with the help window and the exit
// dialog, as their creation applies it.
#include <QString>

class QTextEdit;

// Finds `search` (case ignored) from the start of the text and makes the
// `length` characters from there bold, `raise` pixels higher, centred when
// asked. False when the text does not hold it.
bool EmboldenFirst(QTextEdit* edit, const QString& search, int length, int raise, bool centre = false);
// The caret at the start of the text, nothing selected.
void CaretToStart(QTextEdit* edit);
