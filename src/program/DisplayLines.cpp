/*
 * Returns a text box's lines as laid out on screen. The whole document is laid out first, then
 * each paragraph is split at the line breaks its layout chose.
 */
#include "program/DisplayLines.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

std::vector<QString> DisplayLines(QTextEdit* edit)
{
    // Forces layout of every block, so the block layouts read below have their lines.
    edit->document()->documentLayout()->documentSize(); // the whole text laid out
    std::vector<QString> lines;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        // A block with no laid-out lines is taken whole, so an empty paragraph gives one empty
        // line.
        if (!layout || layout->lineCount() == 0) {
            lines.push_back(text);
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i)
            lines.push_back(text.mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    }
    return lines;
}
