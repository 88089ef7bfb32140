/*
 * Decodes a JPEG photograph into the picture shown for a view, in one pass and at no more than the
 * size it needs. FitIntoView picks the slot and the stored-orientation size from the image's
 * dimensions and EXIF orientation. OpenPhotograph opens the reader and refuses oversized images.
 * DecodeOpened then decodes at the smallest covering DCT scale and area-averages the rows down to
 * that size. Oriented turns the result, and OnBackground centres it in the slot. DecodeShrunk runs
 * only the open and decode steps, on the same reader.
 */
#include "ViewPicture.h"

#include "AreaScaler.h"

#include "pictures/JpegReader.h"

#include <algorithm>
#include <cmath>

namespace {

// Larger photographs than this are refused rather than decoded: even at
// an eighth of their size they would take too long and too much memory.
constexpr double MostPixels = 400e6;
// What one decode may take (libjpeg-turbo holds a whole progressive
// picture's coefficients).
constexpr long DecodeMemoryLimit = 1L << 30;
// The colour of every slot pixel that the photograph does not cover.
constexpr std::uint8_t Background[3] = {0, 40, 64};

// On success the reader is left open for DecodeOpened. Computing the pixel count in double keeps a
// huge width times height from overflowing int. The too-large path calls FinishJpeg(false) before
// returning.
bool OpenPhotograph(JpegReader& reader, const std::vector<std::uint8_t>& file, std::string& problem)
{
    if (!reader.OpenPlainJpeg(file.data(), file.size())) {
        problem = "not a readable JPEG picture (" + reader.Problem() + ")";
        return false;
    }
    if (static_cast<double>(reader.ImageWidth()) * reader.ImageHeight() > MostPixels) {
        problem = "picture too large (" + std::to_string(reader.ImageWidth()) + " x " +
                  std::to_string(reader.ImageHeight()) + ")";
        reader.FinishJpeg(false);
        return false;
    }
    return true;
}

// The smallest scale in eighths whose output still covers width x height
// (libjpeg-turbo rounds its output up).
int CoveringEighths(int imageWidth, int imageHeight, int width, int height)
{
    // Example: a 4000 x 3000 image fitted to 683 x 512 fails at one eighth (500 wide) and passes
    // at two eighths (1000 x 750), so it decodes at 1000 x 750.
    for (int eighths = 1; eighths < 8; ++eighths)
        if ((imageWidth * eighths + 7) / 8 >= width && (imageHeight * eighths + 7) / 8 >= height)
            return eighths;
    return 8;
}

bool DecodeOpened(JpegReader& reader, int width, int height, RgbPicture& out, std::string& problem)
{
    const int eighths = CoveringEighths(reader.ImageWidth(), reader.ImageHeight(), width, height);
    if (!reader.StartScaledRgb(eighths, DecodeMemoryLimit)) {
        problem = "cannot decode: " + reader.Problem();
        reader.FinishJpeg(false);
        return false;
    }
    // The target is clamped to the decoded size, so the scaler only shrinks, even when full scale
    // is still smaller than asked.
    AreaScaler scaler(reader.Width(), reader.Height(), std::min(width, reader.Width()),
                      std::min(height, reader.Height()));
    std::vector<std::uint8_t> row(static_cast<size_t>(reader.Width()) * 3);
    bool ok = true;
    // Rows must reach the scaler top to bottom, one per decoded line. The loop stops at the first
    // row the reader fails to give.
    for (int y = 0; y < reader.Height() && ok; ++y) {
        ok = reader.ReadJpegRow(row.data());
        scaler.AddRow(row.data());
    }
    // FinishJpeg is told whether every row was read. A picture that finished but reported damaged
    // data is still rejected.
    const bool finished = reader.FinishJpeg(ok);
    if (!finished || reader.DataDamaged()) {
        problem = "damaged JPEG: " + (reader.Problem().empty() ? std::string("does not decode") : reader.Problem());
        return false;
    }
    // These match the scaler's target size, so the sizes agree with the bytes that Result returns.
    out.width = std::min(width, reader.Width());
    out.height = std::min(height, reader.Height());
    out.rgb = scaler.Result();
    return true;
}

// The picture must be no larger than the slot. Integer halving centres it, e.g. a 683-wide picture
// in 768 gets left = 42.
RgbPicture OnBackground(const RgbPicture& picture, int width, int height)
{
    RgbPicture slot;
    slot.width = width;
    slot.height = height;
    slot.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < slot.rgb.size(); i += 3)
        std::copy(Background, Background + 3, slot.rgb.begin() + static_cast<std::ptrdiff_t>(i));
    const int left = (width - picture.width) / 2, top = (height - picture.height) / 2;
    const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.rgb.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    slot.rgb.begin() + static_cast<std::ptrdiff_t>(((top + y) * static_cast<size_t>(width) + left) * 3));
    return slot;
}

} // namespace

RgbPicture Oriented(const RgbPicture& stored, int orientation)
{
    // Orientation 1 and any number outside 1 to 8 return the stored picture unchanged.
    if (orientation < 2 || orientation > 8)
        return stored;
    const int w = stored.width, h = stored.height;
    // Orientations 5 to 8 swap width and height.
    const bool turned = orientation >= 5;
    RgbPicture out;
    out.width = turned ? h : w;
    out.height = turned ? w : h;
    out.rgb.resize(stored.rgb.size());
    for (int Y = 0; Y < out.height; ++Y) {
        for (int X = 0; X < out.width; ++X) {
            int x = X, y = Y;
            // Each output pixel (X, Y) is fetched from its stored position. For example, with 6
            // the output's top-left pixel comes from the stored picture's bottom-left (0, h - 1).
            switch (orientation) {
            case 2: x = w - 1 - X; break;
            case 3: x = w - 1 - X; y = h - 1 - Y; break;
            case 4: y = h - 1 - Y; break;
            case 5: x = Y; y = X; break;
            case 6: x = Y; y = h - 1 - X; break;
            case 7: x = w - 1 - Y; y = h - 1 - X; break;
            case 8: x = w - 1 - Y; y = X; break;
            }
            const size_t from = (static_cast<size_t>(y) * w + x) * 3, to = (static_cast<size_t>(Y) * out.width + X) * 3;
            std::copy_n(stored.rgb.begin() + static_cast<std::ptrdiff_t>(from), 3,
                        out.rgb.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return out;
}

bool DecodeShrunk(const std::vector<std::uint8_t>& jpegFile, int width, int height, RgbPicture& out, std::string& problem)
{
    JpegReader reader;
    // The && skips decoding when opening fails, leaving the reason in problem.
    return OpenPhotograph(reader, jpegFile, problem) && DecodeOpened(reader, width, height, out, problem);
}

ViewFit FitIntoView(int imageWidth, int imageHeight, int orientation)
{
    // The slot is chosen by the dimensions as shown, which are swapped for orientations 5 to 8.
    const bool turned = orientation >= 5 && orientation <= 8;
    const int shownWidth = turned ? imageHeight : imageWidth, shownHeight = turned ? imageWidth : imageHeight;
    // A square picture counts as not upright and gets the 768 x 512 slot.
    const bool upright = shownHeight > shownWidth;
    const int slotWidth = upright ? 400 : 768, slotHeight = upright ? 600 : 512;
    // The fit is capped at 1, so a photograph is never enlarged. Example: 4000 x 3000 landscape
    // gives min(1, 0.192, 0.171) = 0.171, fitting it to 683 x 512.
    const double fit = std::min({1.0, static_cast<double>(slotWidth) / shownWidth,
                                 static_cast<double>(slotHeight) / shownHeight});
    const int fitWidth = std::clamp(static_cast<int>(std::lround(shownWidth * fit)), 1, slotWidth);
    const int fitHeight = std::clamp(static_cast<int>(std::lround(shownHeight * fit)), 1, slotHeight);
    // For a turned photograph the fitted size is swapped back, because decoding happens in stored
    // orientation before Oriented turns it.
    return {upright, turned ? fitHeight : fitWidth, turned ? fitWidth : fitHeight};
}

ViewPicture MakeViewPicture(const std::vector<std::uint8_t>& jpegFile, int orientation)
{
    ViewPicture view;
    JpegReader reader;
    if (!OpenPhotograph(reader, jpegFile, view.problem))
        return view;
    const ViewFit fit = FitIntoView(reader.ImageWidth(), reader.ImageHeight(), orientation);
    view.upright = fit.upright;
    RgbPicture stored;
    if (!DecodeOpened(reader, fit.storedWidth, fit.storedHeight, stored, view.problem))
        return view;
    // The slot size must match the one FitIntoView chose, or OnBackground would get a picture
    // larger than its slot.
    view.picture = OnBackground(Oriented(stored, orientation), fit.upright ? 400 : 768, fit.upright ? 600 : 512);
    view.ok = true;
    return view;
}
