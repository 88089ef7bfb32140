#pragma once
// The place where the slideshow starts.
extern int ShowPlace;
