/*
 * Loads a tile with Qt and descrambles its pixel bytes in place.
 */
#include "pictures/DescrambledTile.h"

#include "pictures/DescrambleBitmap.h"

QImage DescrambledTile(const std::string& path, const std::string& key)
{
    QImage tile(QString::fromStdString(path));
    if (tile.isNull())
        return tile;
    // 8-bit tiles stay indexed: their rows are the pixels the key scrambled.
    if (tile.format() != QImage::Format_Indexed8 && tile.format() != QImage::Format_Mono)
        tile = tile.convertToFormat(QImage::Format_BGR888);
    const int bits = tile.depth();
    BitmapRows rows{tile.bits(), tile.width(), tile.height(), bits, tile.bytesPerLine(),
                    static_cast<size_t>(tile.bytesPerLine())};
    DescrambleBitmap(rows, key);
    return tile;
}
