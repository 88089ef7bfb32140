/*
 * Holds the program-wide TableSet and reads names, titles and captions out of a view's fixed text
 * area. Each text is cut at its NUL with strnlen, bounded by its own field, and a place's name and
 * view range come from its first view.
 */
#include "data/Tables.h"

#include "data/FoundSet.h"

#include <cstring>

TableSet Tables;

int EndOfPlaceViews(int p)
{
    // The first view's NextGroupStart marks the end; -1 means the last group, which runs to
    // ViewCount.
    const int next = ViewAt(PlaceAt(p).FirstView).NextGroupStart;
    return next == -1 ? Tables.ViewCount : next;
}

std::string_view PlaceName(int p)
{
    const ViewRecord& view = ViewAt(PlaceAt(p).FirstView);
    return std::string_view(view.Text, static_cast<size_t>(view.TitleOffset - 2));
}

std::string_view ViewHeaderText(int v)
{
    const ViewRecord& view = ViewAt(v);
    return std::string_view(view.Text, strnlen(view.Text, ViewTextSize));
}

std::string_view ViewCaption(int v)
{
    const ViewRecord& view = ViewAt(v);
    const char* caption = view.Text + view.CaptionOffset;
    return std::string_view(caption, strnlen(caption, ViewTextSize - view.CaptionOffset));
}

std::string_view ViewTitle(int v)
{
    const ViewRecord& view = ViewAt(v);
    const char* title = view.Text + view.TitleOffset;
    // The bound stops the title at the caption's start even if no NUL comes first.
    return std::string_view(title, strnlen(title, static_cast<size_t>(view.CaptionOffset - view.TitleOffset)));
}

void FreeTables()
{
    Tables = TableSet{};
    // The tables are reset before the found-set links are freed.
    FreeFoundSetLinks();
}
