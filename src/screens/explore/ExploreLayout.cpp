/*
 * Computes every explore control's rectangle from the screen size alone. Design values for an 800
 * x 600 screen are scaled by W and H with integer division, so fractions truncate. The pictures,
 * title panel and right-hand column are placed in window coordinates; the tab panel's and step
 * panel's buttons are placed relative to those panels. The figures below are for 800 x 600.
 */
#include "screens/explore/ExploreLayout.h"

#include "program/TextScale.h"

#include <algorithm>

ExploreLayout ComputeExploreLayout(int W, int H, int homeIconLeft, QSize withinSetSize)
{
    ExploreLayout l;
    // PW = 768, PH = 512 and g3 = 3.
    const int PW = W * 768 / 800, PH = H * 512 / 600, g3 = W * 3 / 800;
    l.lanPicture = QRect(0, 0, PW, PH);
    l.portPicture = QRect(W * 104 / 800, 0, W / 2, H);
    l.titlePanel = QRect(0, PH, W * 104 / 800, H * 33 / 600);
    l.titleFontHeight = ScaledTextHeight(13, W, H);
    l.closeBtn = QRect(PW, 0, W - PW, 29);
    // SideWidth = 800 - 768 - 3 - 1 = 28.
    l.SideWidth = W - PW - g3 - 1;

    // A side column narrower than 36 still gets 36-pixel buttons, so at 800 x 600 the buttons are
    // 36 wide and stick out to x = 761.
    const int buttonWidth = l.SideWidth >= 36 ? l.SideWidth + 1 : 36;
    const int showTop = H - 36 - g3 - 1;
    l.sShowButton = QRect(W - buttonWidth - g3, showTop, buttonWidth, 36);
    // showTop = 560, so G = (560 - 512 - 36) / 3 = 4 and the next-picture button's top is 520.
    l.G = (showTop - PH - 36) / 3;
    l.nextPButton = QRect(W - buttonWidth - g3, showTop - 36 - l.G, buttonWidth, 36);
    // k = min(12, (600 - 36 - 512 - 33 + 1) / 2) = 10, which puts the icon's top at 554.
    const int k = std::min(12, (H - 36 - PH - l.titlePanel.height() + 1) / 2);
    l.iconImage = QRect(homeIconLeft, H - k - 36, 68, 36);

    // 768-pixel screens get 18; screens taller than 800 get (H - 600) / 100 + 16, so 1080 gives
    // 20; all others get 16.
    l.TabHeight = H == 768 ? 18 : H > 800 ? (H - 600) / 100 + 16 : 16;
    // (512 - 29 - 33 - 40 - 8) / 16 - 1 = 25 - 1 = 24 visible tabs; the strip keeps room for one
    // more, so stripHeight = 400 and the panel, 440 high, starts at y = 72.
    l.VisibleTabCount = (PH - 29 - 33 - 20 - 20 - 2 * l.G) / l.TabHeight - 1;
    l.stripHeight = (l.VisibleTabCount + 1) * l.TabHeight;
    const int panelHeight = 20 + l.stripHeight + 20;
    l.picTabPanel = QRect(PW, PH - panelHeight, l.SideWidth + 2, panelHeight);
    l.mapButton = QRect(PW, l.picTabPanel.top() - l.G - 33, l.SideWidth + 1, 33);
    l.eyeUpButton = QRect(0, 0, l.SideWidth + 1, 20);
    l.eyeDownButton = QRect(0, 20 + l.stripHeight, l.SideWidth + 1, 20);
    l.stripe = QRect(0, 19, 3, l.stripHeight + 2);

    // B = 25, m3 = 3 and m6 = 6, so the step panel is 240 x 85 with its top at 514.
    const int B = H * 11 / 600 + 14, m3 = B * 3 / 25, m6 = B * 6 / 25;
    const QSize back(3 * B, B), eastWest(B * 41 / 25, B), northSouth(B, B * 39 / 25);
    const int panelW = 3 * B + back.width() + 2 * eastWest.width() + m6 + 2;
    const int panelH = 2 * northSouth.height() + 2 * m3 + 1;
    const int panelTop = H - panelH - (H == 600 ? 1 : g3 + 1);
    // The gap between the portrait picture's right edge and the panel equals the gap between PH
    // and the panel top: 104 + 400 + 2 = 506.
    l.stepPanel = QRect(l.portPicture.left() + l.portPicture.width() + (panelTop - PH), panelTop, panelW, panelH);
    l.withinSet = QRect(QPoint(m6, panelH - m6 - withinSetSize.height()), withinSetSize);
    l.backButton = QRect(QPoint(B, B * 20 / 25), back);
    const int eastLeft = panelW - m6 - eastWest.width();
    const int northLeft = eastLeft - B - 1;
    const int southTop = m3 + northSouth.height() + 1;
    // The east and west buttons are centred on the border between north and south: eastLeft = 193,
    // southTop = 43, eastTop = 30, and west is at x = 125.
    const int eastTop = southTop - (B + 1) / 2;
    l.eastButton = QRect(QPoint(eastLeft, eastTop), eastWest);
    l.northButton = QRect(QPoint(northLeft, m3), northSouth);
    l.southButton = QRect(QPoint(northLeft, southTop), northSouth);
    l.westButton = QRect(QPoint(northLeft - eastWest.width() - 1, eastTop), eastWest);
    const int coastTop = B + eastTop - 36;
    const int clockLeft = eastLeft + W * 2 / 800;
    l.clockButton = QRect(clockLeft, coastTop, 36, 36);
    // The coast buttons sit 36 pixels above the bottom of the east button: clockwise at (195, 19),
    // anticlockwise at (155, 19).
    l.aClockButton = QRect(clockLeft - 2 * (W * 2 / 800) - 36, coastTop, 36, 36);

    l.captionFontHeight = ScaledTextHeight(13, W, H);
    l.lanCap = QRect(l.portPicture.left() + 2, PH, W / 2 - 2, H - PH);
    l.portCap = QRect(l.portPicture.left() + W / 2 + m6, l.picTabPanel.top(), W * 235 / 800, H * 320 / 600);
    return l;
}
