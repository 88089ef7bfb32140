#pragma once
// The program started on a small region with a picture for every view,
// and the explore screen reached as the control screen sends the user there.
#include "support/ProgramFixture.h"
#include "data/TableFileWriter.h"

#include <QString>

class QPushButton;
class TATExplore;

class ExploreFixture : public ProgramFixture {
protected:
    // Place 0 has 30 views, place 1 one view; place 2's first view is
    // upright; place 3's first caption names Place05, "London" and "Ab".
    // Place 6 is "London", place 7 "London Gov".
    static RegionDescription Region();

    // Writes the region, its pictures, starts the program and sets it up.
    void StartWith(const RegionDescription& region, int width = 800, int height = 600);
    void TearDown() override;

    // Shows the explore screen at a place, as Go To does.
    void GoTo(int place);
    int FirstViewOf(int place) const;
    QPushButton* Button(const char* name) const;
    // A key press and release sent to the explore screen.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void KeyUp(int key);
    // Waits for the background decoder to finish; fails the test when it
    // has not within ten seconds.
    void WaitForDecoder();
};

// The name the fixture region gives place n.
std::string PlaceLabel(int n);
