#pragma once
// Checks, in one pass over each table, that the orders and lookups the
// queries rely on agree with the places: places north to south, the Y
// lookup naming a place nearest in Y, the east-west table west to east at
// its places' positions, the groups in order of name and the name index.
// Assumes tables whose indexes are in range (ViewIsWellFormed and
// TableLinksAreConsistent).
#include "data/Tables.h"

bool TableOrdersAgree(const TableSet& tables);
