#pragma once
// The program started on the explore fixture's region with slideshow marks:
// coast views at places 23, 17, 11, 2 and 0 (the coast ring), and the
// sample show at places 5 (two views) and 9 (one view).
#include "screens/explore/ExploreFixture.h"

#include <vector>

class QWidget;
class SlideshowSheet;
class TATShowWin;
class WindowTimer;

class ShowFixture : public ExploreFixture {
protected:
    static RegionDescription ShowRegion();
    void StartShowProgram(const RegionDescription& region, int width = 800, int height = 600);

    SlideshowSheet* Sheet() const;
    WindowTimer* Timer(const char* name) const;
    // Starts the show at a place as a mini-map click does.
    void OpenShow(int place);
    // From the map phase to the next map phase: the zoom, every picture,
    // back to the map and on to the next place.
    void RunPlace();
    // The zoom's frames, up to the first picture.
    void RunZoom();
    // The places shown while running this many places, starting with the current one.
    std::vector<int> PlacesVisited(int count);
    // A key press and release sent to a widget.
    static void KeyTo(QWidget* widget, int key);
    // A left click on one of the show window's buttons.
    static void ClickShowButton(const char* name);
};
