#pragma once
// A text box's lines as it shows them: each paragraph wrapped at the box's
// width, an empty paragraph one empty line. Printing sets these lines as
// they stand, so that the page breaks them where the screen does.
#include <QString>

#include <vector>

class QTextEdit;

std::vector<QString> DisplayLines(QTextEdit* edit);
