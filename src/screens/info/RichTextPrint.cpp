/*
 * Prints a QTextEdit in rounds. CollectParagraphs joins the display lines into paragraphs, copies
 * their text into a fixed byte buffer and reads each paragraph's look with ReadLook, until the
 * lines, the buffer or the records run out. PrintRichText then sets each paragraph in a font built
 * from its record. SetParagraph wraps the paragraph through BreakLine and draws it line by line,
 * carrying y across paragraphs and pages. FirstPass keeps the next line and the search position
 * between rounds, so each round continues where the last one stopped.
 */
#include "screens/info/RichTextPrint.h"

#include "platform/Printer.h"
#include "platform/SystemText.h"
#include "program/DisplayLines.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextCursor>
#include <QTextEdit>

#include <array>
#include <cstring>
#include <vector>

namespace {

QString TrimmedEnd(const QString& line)
{
    int end = static_cast<int>(line.size());
    // Every code unit at or below 32 counts as trailing space, so tabs and control characters are
    // trimmed too.
    while (end > 0 && line[end - 1].unicode() <= 32)
        --end;
    return line.left(end);
}

// The look of the middle character of a paragraph's first line.
void ReadLook(QTextEdit* edit, const QString& firstLine, int& searchFrom, HelpParagraph& record)
{
    QTextDocument* document = edit->document();
    const QTextCursor found = document->find(firstLine, searchFrom);
    // If the line is not found, the look is read from searchFrom instead.
    const int at = found.isNull() ? searchFrom : found.selectionStart();
    QTextCursor cursor(document);
    // The sample is taken one past half the line's length and clamped to the last position. A
    // 10-character line found at 40 is sampled at 46.
    cursor.setPosition(std::min(at + static_cast<int>(firstLine.size()) / 2 + 1, document->characterCount() - 1));
    const QTextCharFormat format = cursor.charFormat();
    const QFont font = format.font().resolve(edit->font());
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    record.centred = (cursor.blockFormat().alignment() & Qt::AlignHCenter) != 0;
    // Pixels are converted to points at 72 per 100 with integer division, so 17 pixels gives 12
    // points.
    record.pointSize = std::abs(pixels) * 72 / 100;
    record.bold = font.bold();
    record.italic = font.italic();
}

struct FirstPass {
    std::vector<QString> lines;
    size_t next = 0;
    int searchFrom = 0;
    // The buffer is about 64 KiB and is refilled each round, like the records. Only lines, next
    // and searchFrom carry meaning from one round to the next.
    std::array<char, HelpTextBufferSize> buffer{};
    std::array<HelpParagraph, HelpParagraphLimit> records{};
};

// Fills the records until the lines, the buffer or the records run out;
// the count of records filled.
int CollectParagraphs(QTextEdit* edit, FirstPass& pass)
{
    int count = 0;
    int used = 0;
    while (pass.next < pass.lines.size() && count < HelpParagraphLimit) {
        const size_t start = pass.next;
        const int startSearch = pass.searchFrom;
        HelpParagraph record;
        QString first = TrimmedEnd(pass.lines[pass.next++]);
        // Blank lines before a paragraph are counted into its record. Blank lines at the very end
        // of the text produce no record.
        while (first.isEmpty()) {
            if (pass.next >= pass.lines.size())
                return count;
            ++record.blankLinesBefore;
            first = TrimmedEnd(pass.lines[pass.next++]);
        }
        ReadLook(edit, first, pass.searchFrom, record);
        QString joined = first;
        while (pass.next < pass.lines.size()) {
            const QString line = TrimmedEnd(pass.lines[pass.next]);
            // A paragraph ends at a blank line or at a line starting with "* ", so each bullet
            // begins its own paragraph. Joined lines are separated by one space.
            if (line.isEmpty() || line.startsWith("* "))
                break;
            ++pass.next;
            joined += ' ' + line;
        }
        const std::string bytes = ToSystemText(joined);
        // The +1 is the terminating zero that each paragraph takes in the buffer.
        if (used + static_cast<int>(bytes.size()) + 1 > HelpTextBufferSize) {
            // The buffer is full: this paragraph starts the next round,
            // unless it alone is larger than the buffer.
            if (count > 0) {
                pass.next = start;
                pass.searchFrom = startSearch;
                return count;
            }
        }
        // A lone paragraph larger than the buffer cannot be deferred, since count is 0, so it is
        // cut to fit.
        const int length = std::min(static_cast<int>(bytes.size()), HelpTextBufferSize - used - 1);
        std::memcpy(pass.buffer.data() + used, bytes.data(), static_cast<size_t>(length));
        pass.buffer[static_cast<size_t>(used + length)] = '\0';
        record.text = used;
        record.length = length;
        used += length + 1;
        // The search start moves on by this paragraph's joined length, so later finds begin
        // further into the document.
        pass.searchFrom += static_cast<int>(joined.size());
        pass.records[static_cast<size_t>(count++)] = record;
    }
    return count;
}

// The end of the line that starts at lineStart of a text wider than the page.
int BreakLine(const QString& text, int lineStart, const ParagraphSetting& setting)
{
    const int n = static_cast<int>(text.size());
    const int pw = setting.pageWidth;
    auto lineWidth = [&](int end) { return setting.width(text.mid(lineStart, end - lineStart)); };
    const int restWidth = std::max(1, setting.width(text.mid(lineStart)));
    // The first guess is proportional. With 200 characters left, a page 1000 wide and the rest
    // 2500 wide, the guess is lineStart + 200 * 1000 / 2500 = lineStart + 80. The long long
    // product cannot overflow.
    int brk = lineStart + static_cast<int>(static_cast<long long>(n - lineStart) * pw / restWidth);
    brk = std::min(brk, n);
    // The break backs off to a space at or before the guess, or to lineStart. It then moves
    // forward word by word while the line still fits, and back word by word while it is too wide.
    while (brk > lineStart && (brk == n || text[brk] != ' '))
        --brk;
    while (brk < n && lineWidth(brk) < pw) {
        const int next = static_cast<int>(text.indexOf(' ', brk + 1));
        brk = next < 0 ? n : next;
    }
    while (lineWidth(brk) > pw) {
        const int previous = brk > 0 ? static_cast<int>(text.lastIndexOf(' ', brk - 1)) : -1;
        // Backing off stops short of lineStart, so an empty line is never produced here.
        if (previous <= lineStart)
            break;
        brk = previous;
    }
    if (lineWidth(brk) > pw) {
        // One word wider than the page is broken between its characters.
        brk = lineStart + 1;
        // As many characters are taken as fit, and at least one, so every line advances.
        while (brk < n && lineWidth(brk + 1) <= pw)
            ++brk;
    }
    return brk;
}

} // namespace

// Wraps the text into lines and hands each one to draw, moving y down one lineHeight per line.
void SetParagraph(const QString& text, int blankLinesBefore, bool centred, const ParagraphSetting& setting, int& y)
{
    const int h = setting.lineHeight;
    bool newPage = false;
    const int gap = blankLinesBefore * h;
    if (y + gap >= setting.pageHeight) {
        // The space is dropped at the top of the next page; an empty page is not begun.
        newPage = y > 0;
        y = 0;
    } else {
        y += gap;
    }
    std::array<int, HelpLineLimit> starts{};
    std::array<int, HelpLineLimit> ends{};
    int count = 0;
    // Lines are buffered up to HelpLineLimit and drawn in batches. A new page is started when a
    // line would reach the page bottom and the page already holds something.
    auto flush = [&] {
        for (int i = 0; i < count; ++i) {
            const QString line = text.mid(starts[static_cast<size_t>(i)],
                                          ends[static_cast<size_t>(i)] - starts[static_cast<size_t>(i)]);
            // The y > 0 test puts at least one line on each page, even a line taller than the
            // page.
            if (y + h >= setting.pageHeight && y > 0) {
                newPage = true;
                y = 0;
            }
            const int x = centred ? (setting.pageWidth - setting.width(line)) / 2 : 0;
            setting.draw(newPage, x, y, line);
            // newPage is cleared after the first line drawn, so each break is requested only once.
            newPage = false;
            y += h;
        }
        count = 0;
    };
    const int n = static_cast<int>(text.size());
    int lineStart = 0;
    while (lineStart < n) {
        // Only text wider than the page is broken; anything narrower stays on one line.
        const int end = setting.width(text.mid(lineStart)) > setting.pageWidth ? BreakLine(text, lineStart, setting) : n;
        starts[static_cast<size_t>(count)] = lineStart;
        ends[static_cast<size_t>(count)] = end;
        if (++count == HelpLineLimit)
            flush();
        // One space at the break is skipped, so the next line does not begin with it.
        lineStart = end < n && text[end] == ' ' ? end + 1 : end;
    }
    flush();
}

void PrintRichText(QTextEdit* edit, const QString& title, int copies)
{
    auto pass = std::make_unique<FirstPass>();
    pass->lines = DisplayLines(edit);
    // The lines are read before the job is created, and an inactive job ends the call with nothing
    // printed.
    PrintJob job(title, copies);
    if (!job.Active())
        return;
    QPainter& painter = job.Painter();
    const QRect page = job.PageRect();
    int y = 0;
    // Rounds repeat until CollectParagraphs returns 0. y carries over between rounds, so they
    // print as one continuous flow.
    while (const int count = CollectParagraphs(edit, *pass)) {
        for (int i = 0; i < count; ++i) {
            const HelpParagraph& record = pass->records[static_cast<size_t>(i)];
            QFont font = edit->font();
            font.setBold(record.bold);
            font.setItalic(record.italic);
            // The point size is kept at least 1, because a record read at 0 pixels gives 0 points.
            font.setPointSize(std::max(1, record.pointSize));
            painter.setFont(font);
            painter.setPen(Qt::black);
            // The metrics are taken for the printer device, so widths and line heights match the
            // printed output.
            const QFontMetrics metrics(font, painter.device());
            const QString text = FromSystemText(std::string_view(pass->buffer.data() + record.text,
                                                                 static_cast<size_t>(record.length)));
            ParagraphSetting setting;
            setting.pageWidth = page.width();
            setting.pageHeight = page.height();
            setting.lineHeight = metrics.height();
            setting.width = [&](const QString& s) { return metrics.horizontalAdvance(s); };
            setting.draw = [&](bool newPage, int x, int lineY, const QString& line) {
                if (newPage)
                    job.NewPage();
                painter.drawText(x, lineY + metrics.ascent(), line);
            };
            SetParagraph(text, record.blankLinesBefore, record.centred, setting, y);
        }
    }
    // The edit's cursor is put back at position 0 with nothing selected.
    edit->setTextCursor(QTextCursor(edit->document()));
    job.End();
}
