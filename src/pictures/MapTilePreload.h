#pragma once
// The map's tiles read and descrambled on a thread of their own, started
// while the start window waits for its set-up: the map's set-up then finds
// them ready instead of reading 114 files in line.
#include <QImage>
#include <thread>
#include <vector>

class MapTilePreload {
public:
    MapTilePreload() = default;
    ~MapTilePreload();
    MapTilePreload(const MapTilePreload&) = delete;
    MapTilePreload& operator=(const MapTilePreload&) = delete;

    // Starts reading every tile the data folder holds; does nothing when
    // started before.
    void Start();
    // The tile read for (column, row), waiting for the reading to end; a
    // null picture when it was not started, the tile is missing or
    // unreadable, or it was taken before.
    QImage Take(int column, int row);

private:
    void Finish();

    bool started_ = false;
    std::thread reader_;
    std::vector<QImage> tiles_;
};
