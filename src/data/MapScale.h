#pragma once
// The map's scale, for the map key's bar. The edition's map has 73 map
// pixels to 10 miles; a data set may give its own scale in "MapScale.txt"
// (metres a map pixel, on its first line), and the bar then counts round
// numbers of metres or kilometres.
inline constexpr const char* MapScaleFileName = "MapScale.txt";

struct ScaleBar {
    int segmentPixels; // map pixels, and so screen pixels, a segment
    int segmentValue;  // what a segment stands for, in unit
    const char* unit;  // "Miles", "Metres" or "Kilometres"
};

// The bar for the loaded data set: the edition's 73 pixels to 10 miles, or
// the shortest of 1, 2 or 5 times a power of ten metres that takes at
// least 60 map pixels.
ScaleBar MapScaleBar();
