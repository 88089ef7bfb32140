/*
 * Sets up a read-only text box with no scroll bars, white text and a background colour that can be
 * swapped. It is filled with bold header blocks followed by one regular caption block, and it
 * signals whenever it takes the focus.
 */
#include "screens/explore/CaptionBox.h"

#include "program/ProgramWindow.h"

#include <QTextBlock>
#include <QTextCursor>

CaptionBox::CaptionBox(QWidget* parent, const char* name, Qt::Alignment alignment)
    : QTextEdit(parent), alignment_(alignment)
{
    setObjectName(name);
    setReadOnly(true);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Words are chosen with the mouse only: no caret, no place in the Tab
    // chain, and a right click brings the screen's own menu.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setToolTip("Double-click a placename to go there");
    QPalette p = palette();
    p.setColor(QPalette::Text, Qt::white);
    setPalette(p);
    // The background is the Base role, the one SetBackground later changes for a print capture.
    SetBackground(WindowColour);
}

void CaptionBox::SetBackground(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

void CaptionBox::Fill(const QStringList& headerLines, const QString& caption)
{
    // clear() empties the document, so each Fill starts afresh.
    clear();
    QTextCursor cursor(document());
    QTextBlockFormat block;
    block.setAlignment(alignment_);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat regular;
    regular.setFontWeight(QFont::Normal);
    cursor.setBlockFormat(block);
    // The first header line goes into the document's existing block, and each later line opens a
    // new block.
    for (int i = 0; i < headerLines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(block, bold);
        cursor.insertText(headerLines[i], bold);
    }
    // The caption always starts a new block, so with no header lines the first line stays empty.
    cursor.insertBlock(block, regular);
    cursor.insertText(caption, regular);
    ClearSelection();
}

void CaptionBox::ClearSelection()
{
    QTextCursor cursor = textCursor();
    // Setting the cursor reports a change even when it stays put.
    if (cursor.position() == 0 && !cursor.hasSelection())
        return;
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

void CaptionBox::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    // Entered is emitted after the base handler, once the focus has moved.
    emit Entered();
}
