#pragma once
// A map tile read with the window system's bitmap loader and descrambled,
// ready to draw.
#include <QImage>
#include <string>

// A null picture when the file cannot be read.
QImage DescrambledTile(const std::string& path, const std::string& key);
