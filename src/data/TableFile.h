#pragma once
// Loading the table file "BTab.dat" and the two optional text files.
#include <cstdint>
#include <cstdio>
#include <cstddef>

inline constexpr const char* TableFileName = "BTab.dat";
inline constexpr std::uint8_t TableSectionKey = 0x3C;
inline constexpr int MaxViewsPerPlace = 110;

enum class TableLoadResult { Ok, CannotOpen, NotUnderstood, OutOfMemory };

// The message the user sees for a failed load (APPNAME not yet expanded).
const char* TableLoadMessage(TableLoadResult result);

// Reads exactly n bytes and XORs each with key; false on a short read.
bool ReadScrambled(std::FILE* file, void* destination, std::size_t n, std::uint8_t key);

// Whether a load refuses tables whose orders and lookups disagree with the
// places. Only the data set check trusts them, to list what disagrees.
enum class TableOrders { Refuse, Trust };

// Loads DataDir's table file into Tables, with ExtraText and
// PendingStartPlace, and allocates the found-set and show-sequence links.
// On failure the tables read so far stay allocated until FreeTables.
TableLoadResult LoadTableFile(TableOrders orders = TableOrders::Refuse);
