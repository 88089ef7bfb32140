#pragma once
// Where the explore screen stands, set by the screens that send it there.

// The place to explore; -1 until a place has been chosen.
extern int ExplorePlace;
// What an arrival does (ExploreModes below).
extern int ExploreMode;
// Arrival delay and local slideshow interval, set by the control screen.
extern int ShowIntervalMs;

enum ExploreModes {
    ModeAfresh = 0,
    ModeStepping = 1,
    ModeViewFollows = 2,   // the first view comes up by itself
    ModeShowGoesOn = 3,    // the local slideshow goes on at the new place
    ModeSavedWithShow = 4, // a view was saved while the local slideshow ran
    ModeSavedView = 5,
};
