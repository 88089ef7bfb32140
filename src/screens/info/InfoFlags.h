#pragma once
// Set while the floating information windows are on screen; the map keeps
// them in front when it repaints.
extern bool HelpShowing;
extern bool AboutShowing;
extern bool UpgradeShowing;
// Set when the exit dialog's jingle starts; any user action clears it.
extern bool AutoExit;
