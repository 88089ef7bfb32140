#pragma once
// Scroll bars and spin boxes in light colours with dark arrows. The styles
// draw the arrows in the text colours, which the program's dark windows
// set to white, and a desktop's palette may make the buttons dark: these
// controls take a light palette of their own, so their arrows always show.
class QAbstractScrollArea;
class QWidget;

// A scroll bar or a spin box.
void GiveLightControlColours(QWidget* control);
// Both scroll bars of a list, a text box or a scroll box.
void GiveLightScrollBars(QAbstractScrollArea* area);
