#pragma once
// Checks a whole data set in DataDir and lists every problem found.
#include "data/TableFile.h"

#include <string>
#include <vector>

std::vector<std::string> CheckDataSet(TableLoadResult loaded);
