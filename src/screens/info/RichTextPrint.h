#pragma once
// Printing a rich edit's text: its display lines are joined back into
// paragraphs with their look (centred, size, bold, italic), then each
// paragraph is wrapped to the printable width and set line by line, page
// after page, from the top left of the printable area.
#include <QString>

#include <functional>

class QTextEdit;

struct HelpParagraph {
    int text = 0;   // offset of the paragraph's bytes in the text buffer
    int length = 0;
    int blankLinesBefore = 0;
    bool centred = false;
    int pointSize = 0;
    bool bold = false;
    bool italic = false;
};

// Fixed storage: a longer text is printed in several rounds, never past it.
inline constexpr int HelpTextBufferSize = 65536;
inline constexpr int HelpParagraphLimit = 512;
inline constexpr int HelpLineLimit = 512;

void PrintRichText(QTextEdit* edit, const QString& title, int copies);

// One paragraph set on the pages: the space before it, its wrapped lines
// and the page breaks. `y` runs on from paragraph to paragraph; `draw` gets
// each line with whether a new page starts before it.
struct ParagraphSetting {
    int pageWidth = 0;
    int pageHeight = 0;
    int lineHeight = 0;
    std::function<int(const QString&)> width;
    std::function<void(bool newPage, int x, int y, const QString& line)> draw;
};
void SetParagraph(const QString& text, int blankLinesBefore, bool centred, const ParagraphSetting& setting, int& y);
