/*
 * Reads and descrambles every map tile on one background thread launched by Start. Take waits for
 * that thread, then moves a tile out, so each tile can be taken once and a second Take of it gets
 * a null picture.
 */
#include "pictures/MapTilePreload.h"

#include "pictures/DescrambledTile.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"

#include <string>

namespace {

size_t TileIndex(int column, int row)
{
    // Column-major order: column 2, row 5 gives 2 * 19 + 5 = 43.
    return static_cast<size_t>(column * MapTileRows + row);
}

} // namespace

MapTilePreload::~MapTilePreload()
{
    Finish();
}

void MapTilePreload::Start()
{
    if (started_)
        return;
    started_ = true;
    tiles_.assign(MapTileColumns * MapTileRows, QImage());
    // The paths are made here: the thread reads nothing the interface
    // thread may change.
    std::vector<std::string> paths;
    for (int c = 0; c < MapTileColumns; ++c)
        for (int r = 0; r < MapTileRows; ++r)
            paths.push_back(DataFilePath(TileName(c, r)).string());
    reader_ = std::thread([this, paths = std::move(paths)] {
        for (int c = 0; c < MapTileColumns; ++c)
            for (int r = 0; r < MapTileRows; ++r)
                tiles_[TileIndex(c, r)] = DescrambledTile(paths[TileIndex(c, r)], TileKeyText(c, r));
    });
}

QImage MapTilePreload::Take(int column, int row)
{
    Finish();
    // Before Start the list is empty, so every Take gives a null picture.
    if (column < 0 || column >= MapTileColumns || row < 0 || row >= MapTileRows || tiles_.empty())
        return {};
    return std::move(tiles_[TileIndex(column, row)]);
}

void MapTilePreload::Finish()
{
    if (reader_.joinable())
        reader_.join();
}
