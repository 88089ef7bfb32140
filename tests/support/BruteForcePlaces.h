#pragma once
// The place queries answered by looking at every candidate: the walks of
// the place and east-west orders without their early stops, so that ties
// go to the place each walk meets first. What the fast queries must match.

int BruteNearestPlace(int x, int y);
int BruteStepNorth(int p);
int BruteStepSouth(int p);
int BruteStepWest(int p);
int BruteStepEast(int p);
