#pragma once
// What the slideshow writes on screen: in product-text mode the view's
// header beside or below the picture and the product texts scrolling
// endlessly; in scrolling-titles mode each view's header scrolling across
// once in the picture's time; in captions mode the header and caption in
// a box below the picture.
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

class QLabel;
class QTextEdit;
class TextStrip;

enum class ShowTextMode { ProductText, ScrollingTitles, Captions };

// Ticks the first timed header needed, so that later ones move at the same
// pace; -1 until known.
extern int TicksPerTitle;
// The seconds per image changed: the next header learns its pace afresh.
void ForgetTitleSpeed();

// The frame timer's period while a text scrolls.
inline constexpr int ScrollTickMs = 14;

// The text of a view up to its first NUL from the given offset (the header
// from 0, the caption from its offset), never reading past the record.
std::string_view ViewTextFrom(int view, int offset);
// The place name, as the map key and the hints name it.
QString PlaceTitleText(int place);
// The product texts: the general one, and the one of each show kind.
QString GeneralProductText();
QString ShowKindText(int kind);
// The first line of "ExtraText.txt"; empty when there is none.
QString ExtraProductText();

class ShowTexts {
public:
    ShowTexts(QLabel* placenamePanel, QLabel* placenameMemo, QTextEdit* capSpace, TextStrip* strip);

    // Sizes from the screen size; the two caption positions (tops).
    void LayOut(int W, int H, int lowerCaptionTop, int upperCaptionTop);
    // The window opens: the mode is read afresh and the product texts start
    // with the general one.
    void Begin(ShowTextMode mode);
    ShowTextMode Mode() const { return mode_; }

    void ShowPlaceTitle(int place);
    void ShowViewTexts(int view);
    void StartProductText();

    void StartScrolling(const QString& text, bool timed);
    void Tick();

    // Whether the show is stopped (no timer is started then).
    std::function<bool()> Stopped;
    // Milliseconds of the system tick count; tests move it by hand.
    std::function<std::int64_t()> Now;

    int ProductIndex() const { return productIndex_; }
    const QString& ScrollText() const;
    bool Timed() const { return timed_; }
    int Travel() const { return travel_; }
    int Moved() const { return moved_; }
    int Step() const { return step_; }
    int TickCount() const { return tickCount_; }
    int LowerCaptionTop() const { return lowerTop_; }
    int UpperCaptionTop() const { return upperTop_; }

private:
    void ClearCaption(int top);

    QLabel* placenamePanel_;
    QLabel* placenameMemo_;
    QTextEdit* capSpace_;
    TextStrip* strip_;
    ShowTextMode mode_ = ShowTextMode::ProductText;
    int W_ = 800;
    int lowerTop_ = 0;
    int upperTop_ = 0;

    bool timed_ = false;
    int travel_ = 0;
    int moved_ = 0;
    int step_ = 1;
    std::int64_t startTime_ = 0;
    int tickCount_ = 0;
    int productIndex_ = 0;
};
