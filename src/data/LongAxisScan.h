#pragma once
// Queries for maps whose places spread much farther along one axis than
// along the other (a long thin coast). There the place order's walks meet
// many places per map row, so these walk the other sorted order outwards
// from the start and stop on the distance along that order's axis. Their
// results, ties included, are those of the walks they stand in for.

enum class LongAxis { None, WestEast, NorthSouth };

// The axis along which the places spread more than twice as far as along
// the other; None when neither does, and the place order's walks serve.
LongAxis LongAxisOfPlaces();

// Rows a band of the banded east-west entries spans.
inline constexpr int LatitudeBandRows = 64;
// Groups the east-west entries by bands of rows when the places spread far
// wider than tall (Tables.BandedEastWest); empties them otherwise.
void BuildLatitudeBands();

// The place nearest to (x, y); on equal distances the one the place order's
// walk from start (north first, then south) meets first.
int NearestPlaceByEastWestOrder(int x, int y, int start);

// The nearest place north (direction -1) or south (+1) of p inside the
// step's cone, by the east-west order, band by band outwards from p's row
// when the bands are there; ties go to the place the north-south walk
// meets first.
int StepNorthSouthByEastWestOrder(int p, int direction);

// The same for west (-1) and east (+1) by the place order.
int StepWestEastByPlaceOrder(int p, int direction);
