#pragma once
// Where the explore screen stands, set by the screens that send it there.

// The place to explore; -1 until a place has been chosen.
extern int ExplorePlace;
// What happens on arrival: 0 starts afresh at the place.
extern int ExploreMode;
