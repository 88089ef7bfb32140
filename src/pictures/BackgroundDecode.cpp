/*
 * Decodes one request's scrambled JPEG into the rows of its target bitmap and records the outcome
 * as the request's status. It first checks that the picture's size and byte layout match the
 * target. A stop request is checked before opening and between rows, and a stop is never reported
 * as a failure.
 */
#include "pictures/BackgroundDecode.h"

#include "pictures/JpegReader.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureDecode.h"

namespace {

int Ended(PictureDecode& decode, int status)
{
    decode.status = status;
    return status;
}

} // namespace

int RunBackgroundDecode(PictureDecode& decode, std::FILE* file)
{
    if (!file)
        return Ended(decode, LoadFileNotFound);
    if (decode.Stopped()) {
        std::fclose(file);
        return Ended(decode, LoadOk);
    }
    const QSize size = decode.size;
    const bool padded = decode.format == QImage::Format_RGB32;
    JpegReader reader;
    // A picture that does not fit its slot is refused rather than written
    // past the slot's rows.
    const auto order = padded ? JpegReader::Order::BlueGreenRedPad : JpegReader::Order::BlueGreenRed;
    // A grayscale picture keeps one component, so the component test refuses it as well.
    if (!reader.OpenJpeg(file, decode.keys, order) || reader.Width() != size.width() ||
        reader.Height() != size.height() || reader.Components() != (padded ? 4 : 3)) {
        reader.FinishJpeg(false);
        std::fclose(file);
        return Ended(decode, LoadHeaderFailed);
    }
    int status = LoadOk;
    for (int y = 0; y < size.height() && !decode.Stopped(); ++y) {
        if (!reader.ReadJpegRow(decode.Row(y))) {
            status = LoadRowFailed;
            break;
        }
    }
    const bool finished = reader.FinishJpeg(status == LoadOk);
    std::fclose(file);
    // libjpeg will not finish while rows are still unread, so a decode stopped part-way fails here
    // without being counted as a failure.
    if (!finished && status == LoadOk && !decode.Stopped())
        status = LoadFinishFailed;
    return Ended(decode, status);
}
