/*
 * Fills and moves the slideshow's texts: place titles and captions in the caption box, view
 * headers in the two labels, and scrolling texts in the strip. StartScrolling places the strip's
 * paint box and starts the frame timer. Each Tick moves the box left until its travel is done. It
 * then starts the next product text or, for the first timed header, stores its tick count in
 * TicksPerTitle. W_, set by LayOut, fixes the scroll step and the short-text margin.
 */
#include "screens/slideshow/ShowTexts.h"

#include "data/Records.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "platform/Fonts.h"
#include "platform/SystemText.h"
#include "program/FrameTimer.h"
#include "program/TextScale.h"
#include "screens/explore/ExploreState.h"
#include "screens/info/TextStrip.h"

#include <QDateTime>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

int TicksPerTitle = -1;

void ForgetTitleSpeed()
{
    TicksPerTitle = -1;
}

std::string_view ViewTextFrom(int view, int offset)
{
    // A bad view, or an offset at or past the record's end, gives an empty view.
    if (view < 0 || view >= Tables.ViewCount || offset < 0 || offset >= ViewTextSize)
        return {};
    const std::string_view text(ViewAt(view).Text + offset, static_cast<size_t>(ViewTextSize - offset));
    // With no NUL the text runs to the record's end.
    return text.substr(0, text.find('\0'));
}

QString PlaceTitleText(int place)
{
    if (place < 0 || place >= Tables.PlaceCount)
        return {};
    return FromSystemText(PlaceName(place));
}

QString ExtraProductText()
{
    // The line is kept with its line end, which is no part of the text.
    std::string_view line = Tables.ExtraText;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return FromSystemText(line);
}

QString GeneralProductText()
{
    return "The full Wisterlea takes you to every corner of the region in thousands of photographs. "
           "Explore hundreds more places, themes and periods than this edition holds. "
           "Ask for the full Wisterlea wherever you found Wisterlea (Vozo Zivirezi).";
}

QString ShowKindText(int kind)
{
    switch (kind) {
    case ShowKindCoast:
        return "Here we step along the Vozo Zivirezi coast. The full Wisterlea takes you clockwise around the "
               "entire coast.";
    case ShowKindEverywhere:
        return "Here we step between all 26 places in Cumbria covered by Wisterlea (Vozo Zivirezi).";
    case ShowKindLastFound:
        return "Here we step among a user-chosen set of Wisterlea's places and views.";
    default:
        return "We sample the beauty of England's lovely Vozo Zivirezi.";
    }
}

ShowTexts::ShowTexts(QLabel* placenamePanel, QLabel* placenameMemo, QTextEdit* capSpace, TextStrip* strip)
    : Stopped([] { return false; }), Now([] { return QDateTime::currentMSecsSinceEpoch(); }),
      placenamePanel_(placenamePanel), placenameMemo_(placenameMemo), capSpace_(capSpace), strip_(strip)
{
}

void ShowTexts::LayOut(int W, int H, int lowerCaptionTop, int upperCaptionTop)
{
    W_ = W;
    lowerTop_ = lowerCaptionTop;
    upperTop_ = upperCaptionTop;
    const QFont header = ProgramFont(FontFace::MsSansSerif, ScaledTextHeight(13, W, H));
    placenamePanel_->setFont(header);
    placenameMemo_->setFont(header);
    capSpace_->setFont(ProgramFont(FontFace::MsSansSerif, ScaledTextHeight(17, W, H)));
    strip_->SetLook(ProgramFont(FontFace::TimesNewRoman, ScaledTextHeight(33, W, H), true), -ScaledTextHeight(7, W, H));
}

void ShowTexts::Begin(ShowTextMode mode)
{
    mode_ = mode;
    productIndex_ = 0;
}

void ShowTexts::ClearCaption(int top)
{
    capSpace_->clear();
    capSpace_->move(capSpace_->x(), top);
    QTextCursor cursor(capSpace_->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The centred format is set on the first block; blocks added later by insertBlock take the
    // cursor's block format, so every line stays centred.
    cursor.setBlockFormat(centred);
}

namespace {

void AddLine(QTextEdit* box, const QString& text, bool bold)
{
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    // A new block is made only after existing text, so the first line leaves no empty line above
    // it.
    if (!box->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(Qt::white);
    cursor.insertText(text, format);
}

} // namespace

void ShowTexts::ShowPlaceTitle(int place)
{
    // In product-text mode the strip carries the product texts and the header labels take the
    // place of the caption box.
    if (mode_ == ShowTextMode::ProductText)
        return;
    capSpace_->hide();
    strip_->hide();
    ClearCaption(lowerTop_);
    AddLine(capSpace_, PlaceTitleText(place), true);
    capSpace_->show();
}

void ShowTexts::ShowViewTexts(int view)
{
    capSpace_->hide();
    strip_->setEnabled(false);
    const bool upright = view >= 0 && view < Tables.ViewCount && ViewIsUpright(view);
    const QString header = FromSystemText(ViewTextFrom(view, 0));
    if (mode_ == ShowTextMode::ProductText) {
        // An upright view's header goes to the memo beside the picture and a landscape one to the
        // panel under it; the strip keeps scrolling.
        QLabel* shown = upright ? placenameMemo_ : placenamePanel_;
        shown->setText(header);
        shown->show();
        (upright ? placenamePanel_ : placenameMemo_)->hide();
        return;
    }
    strip_->hide();
    placenameMemo_->hide();
    placenamePanel_->hide();
    if (mode_ == ShowTextMode::ScrollingTitles) {
        StartScrolling(header, true);
        return;
    }
    // Upright pictures reach lower, so their caption sits at the lower top; landscape captions sit
    // at the upper top.
    ClearCaption(upright ? lowerTop_ : upperTop_);
    AddLine(capSpace_, header, true);
    // An out-of-range view gets ViewTextSize, which ViewTextFrom turns into an empty caption.
    const int captionOffset = view >= 0 && view < Tables.ViewCount ? ViewAt(view).CaptionOffset : ViewTextSize;
    AddLine(capSpace_, FromSystemText(ViewTextFrom(view, captionOffset)), false);
    capSpace_->show();
}

void ShowTexts::StartProductText()
{
    switch (productIndex_) {
    case 0:
        productIndex_ = 1;
        StartScrolling(GeneralProductText(), false);
        break;
    case 1:
        // With no extra text the cycle runs general, kind, general, kind; with one it runs
        // general, kind, extra.
        productIndex_ = ExtraProductText().isEmpty() ? 0 : 2;
        StartScrolling(ShowKindText(ShowKind), false);
        break;
    default:
        productIndex_ = 0;
        StartScrolling(ExtraProductText(), false);
        break;
    }
}

void ShowTexts::StartScrolling(const QString& text, bool timed)
{
    const int stripWidth = strip_->width();
    // Untimed texts start a whole strip width to the right, just off the strip; timed headers
    // start a sixteenth of the width in.
    int m = timed ? stripWidth / 16 : stripWidth;
    strip_->SetText(text);
    const int tw = strip_->TextWidth();
    // A short text starts just right of the centre.
    if (tw + 2 * m < stripWidth)
        m = W_ * 10 / 800 + (stripWidth - tw) / 2;
    // The box ends with its right edge m from the strip's right edge. Untimed: strip 800 and text
    // 1000 give m 800 and travel 1800, carrying the text off the left. Only timed headers can be
    // short: strip 800, text 300 and W_ 800 give m = 10 + 250 = 260 and travel 20, so the box
    // moves from 260 to 240.
    travel_ = tw + 2 * m - stripWidth;
    moved_ = 0;
    timed_ = timed;
    startTime_ = Now();
    step_ = W_ > 800 ? 2 : 1;
    strip_->PaintBox()->setGeometry(m, 0, tw, strip_->height());
    strip_->show();
    strip_->repaint();
    tickCount_ = 0;
    // No timer is started while stopped, so a hidden show leaves no ticking strip.
    if (!Stopped())
        StartFrameTimer(ScrollTickMs, [this] { Tick(); });
}

const QString& ShowTexts::ScrollText() const
{
    return strip_->Text();
}

void ShowTexts::Tick()
{
    if (Stopped()) {
        StopFrameTimer();
        return;
    }
    ++tickCount_;
    std::int64_t target;
    // Untimed texts move step_ per tick. The first timed header moves by elapsed time, so it
    // crosses in one picture's interval. Later ones move by tick count: travel 300 with
    // TicksPerTitle 150 gives 150 pixels at tick 75. The products are taken in 64 bits.
    if (!timed_)
        target = moved_ + step_;
    else if (TicksPerTitle == -1)
        target = (Now() - startTime_) * travel_ / std::max(1, ShowIntervalMs);
    else
        target = static_cast<std::int64_t>(travel_) * tickCount_ / TicksPerTitle;
    target = std::min<std::int64_t>(target, travel_);
    if (target > moved_) {
        QWidget* box = strip_->PaintBox();
        box->move(box->x() - static_cast<int>(target - moved_), box->y());
        moved_ = static_cast<int>(target);
        strip_->repaint();
    }
    if (moved_ < travel_)
        return;
    StopFrameTimer();
    // Untimed texts chain to the next product text; only the first timed header records its count.
    if (!timed_)
        StartProductText();
    else if (TicksPerTitle == -1)
        TicksPerTitle = tickCount_;
}
