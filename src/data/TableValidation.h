#pragma once
// Checks that every index the queries follow stays inside the tables, so
// that a damaged or hostile table file is refused instead of trusted.
#include "data/Tables.h"

// Offsets, texts, place index and picture code of one view.
bool ViewIsWellFormed(const ViewRecord& view, int placeCount);
// Everything but the views' own fields: the table sizes, places, east-west
// entries, Y lookup, view groups and name index. Follows the views' place
// indexes, so only for views already found well formed.
bool TableLinksAreConsistent(const TableSet& tables);
