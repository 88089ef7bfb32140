#pragma once
// Checks that every index the queries follow stays inside the tables, so
// that a damaged or hostile table file is refused instead of trusted.
#include "data/Tables.h"

bool TablesAreConsistent(const TableSet& tables);
