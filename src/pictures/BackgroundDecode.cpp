#include "pictures/BackgroundDecode.h"

#include "pictures/JpegReader.h"
#include "pictures/KeyStream.h"
#include "pictures/PictureCache.h"


int RunBackgroundDecode(PictureCacheState& cache, std::FILE* file)
{
    cache.LoadStatus = LoadOk;
    if (!file) {
        cache.LoadStatus = LoadFileNotFound;
        if (cache.cancel)
            cache.loadingView = -1;
        return LoadFileNotFound;
    }
    if (cache.cancel) {
        std::fclose(file);
        cache.loadingView = -1;
        return LoadOk;
    }
    QImage& bitmap = *cache.target;
    JpegReader reader;
    // A picture that does not fit its slot is refused rather than written
    // past the slot's rows.
    if (!reader.OpenJpeg(file, ProgramKeyStream, JpegReader::Order::BlueGreenRed) || reader.Width() != bitmap.width() ||
        reader.Height() != bitmap.height() || reader.Components() != 3) {
        reader.FinishJpeg(false);
        std::fclose(file);
        cache.LoadStatus = LoadHeaderFailed;
        if (cache.cancel)
            cache.loadingView = -1;
        return LoadHeaderFailed;
    }
    bool rowsGood = true;
    for (int y = 0; y < bitmap.height() && !cache.cancel; ++y) {
        if (!reader.ReadJpegRow(bitmap.scanLine(y))) {
            cache.LoadStatus = LoadRowFailed;
            rowsGood = false;
            break;
        }
    }
    const bool ok = reader.FinishJpeg(rowsGood) && !cache.cancel;
    std::fclose(file);
    if (ok || cache.cancel) {
        cache.loadingView = -1;
        return cache.LoadStatus;
    }
    int expected = LoadOk;
    cache.LoadStatus.compare_exchange_strong(expected, LoadFinishFailed);
    return cache.LoadStatus;
}
