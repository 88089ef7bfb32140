#pragma once
// A view's caption beside or below its photograph: a read-only rich text
// box, white on the window colour, with a bold header above the caption.
// Double-clicking a word selects it, which the screen reads as a link.
#include <QTextEdit>

class CaptionBox : public QTextEdit {
    Q_OBJECT
public:
    CaptionBox(QWidget* parent, const char* name, Qt::Alignment alignment);
    // Bold header lines, then the caption in regular weight; caret at the start.
    void Fill(const QStringList& headerLines, const QString& caption);
    // The caret at the start, nothing selected.
    void ClearSelection();
    // White for a print's capture, the window colour again afterwards.
    void SetBackground(const QColor& colour);

signals:
    // The box took the keyboard focus.
    void Entered();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    Qt::Alignment alignment_;
};
