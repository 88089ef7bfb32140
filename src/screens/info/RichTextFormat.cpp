/*
 * Two helpers for a QTextEdit's document. EmboldenFirst finds the first match of a string and
 * merges bold, a larger pixel size and optional centring onto a span starting there. CaretToStart
 * resets the visible cursor.
 */
#include "screens/info/RichTextFormat.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

bool EmboldenFirst(QTextEdit* edit, const QString& search, int length, int raise, bool centre)
{
    QTextDocument* document = edit->document();
    const QTextCursor found = document->find(search, 0);
    if (found.isNull())
        return false;
    QTextCursor cursor(document);
    cursor.setPosition(found.selectionStart());
    // The span's end is clamped to the last character position, so a length that runs past the
    // text stops at its end.
    cursor.setPosition(std::min(found.selectionStart() + length, document->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    // The raise is added to the edit's pixel size, or to the font's line height when the size is
    // set in points. For example, 13 pixels with a raise of 4 gives 17.
    const int base = edit->font().pixelSize() > 0 ? edit->font().pixelSize() : edit->fontMetrics().height();
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    QFont font = edit->font();
    font.setPixelSize(base + raise);
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    format.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(format);
    if (centre) {
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignHCenter);
        // mergeBlockFormat centres every paragraph the selection touches, not only the found
        // characters.
        cursor.mergeBlockFormat(block);
    }
    return true;
}

void CaretToStart(QTextEdit* edit)
{
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::Start);
    edit->setTextCursor(cursor);
}
