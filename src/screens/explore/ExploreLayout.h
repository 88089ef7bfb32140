#pragma once
// Where the explore screen's controls go on a screen of W x H pixels
// (800 x 600 and larger), all in integer arithmetic.
#include <QRect>

struct ExploreLayout {
    QRect lanPicture, portPicture, titlePanel, closeBtn;
    int titleFontHeight = 0;
    int SideWidth = 0;
    QRect sShowButton, nextPButton;
    int G = 0; // gap between the buttons of the right-hand column
    QRect iconImage;
    int TabHeight = 0;
    int VisibleTabCount = 0;
    int stripHeight = 0;
    QRect picTabPanel, mapButton; // the map glyph is centred on its button
    // Inside the tab panel.
    QRect eyeUpButton, eyeDownButton, stripe;
    QRect stepPanel;
    // Inside the step panel.
    QRect withinSet, backButton, northButton, southButton, eastButton, westButton, clockButton, aClockButton;
    int captionFontHeight = 0;
    QRect lanCap, portCap;

    // Top of tab i in the panel when the strip starts at tab first.
    int TabTop(int i, int first) const { return (i - first) * TabHeight + 20 + TabHeight / 2; }
};

// homeIconLeft: the control screen's explore button lies at the same x;
// withinSetSize: the check box's natural size.
ExploreLayout ComputeExploreLayout(int W, int H, int homeIconLeft, QSize withinSetSize);
