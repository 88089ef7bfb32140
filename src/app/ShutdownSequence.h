#pragma once
// The screens' part of the orderly end, in its fixed order: save the
// options, hide and disable every window, free the map tiles, the explore
// screen's pictures, the tables and the mini map.
void ReleaseScreens();
