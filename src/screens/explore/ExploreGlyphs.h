#pragma once
// The small pictures on the explore screen's buttons, drawn by code.
#include <QIcon>

QIcon ScrollGlyph(bool up);
QIcon NextViewGlyph();
QIcon ShowStartGlyph();
QIcon ShowStopGlyph();
QIcon MapGlyph();
QIcon ControlScreenGlyph();
QIcon ExitGlyph();
QIcon CoastGlyph(bool clockwise);
