/*
 * Reduces an RGB image to 256 palette indices while keeping one reserved colour exact. Pixels are
 * counted in bins of 6 bits per channel, and median cut groups the bins into at most 255 boxes,
 * each becoming the mean of its pixels. Each bin is then mapped once to its nearest palette entry.
 * Pixels within 15 of the reserved colour on every channel skip all of this and get index 255.
 */
#include "PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int Bits = 6;
constexpr int Levels = 1 << Bits;
constexpr int Shift = 8 - Bits;

int Bin(int r, int g, int b)
{
    // Red takes the high bits: (255, 128, 0) falls in bin 63 × 4096 + 32 × 64 = 260096.
    return ((r >> Shift) << (2 * Bits)) | ((g >> Shift) << Bits) | (b >> Shift);
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 15 && std::abs(qGreen(a) - qGreen(b)) <= 15 &&
           std::abs(qBlue(a) - qBlue(b)) <= 15;
}

struct Box {
    std::vector<int> bins;
    long long count = 0;
    // The bounds start inverted so the first bin Measure sees sets both.
    int lo[3] = {Levels, Levels, Levels};
    int hi[3] = {-1, -1, -1};
};

int Channel(int bin, int c)
{
    // c = 0 is red, 1 green and 2 blue, as Bin packs them.
    return (bin >> ((2 - c) * Bits)) & (Levels - 1);
}

void Measure(Box& box, const std::vector<long long>& histogram)
{
    box.count = 0;
    for (int c = 0; c < 3; ++c) {
        box.lo[c] = Levels;
        box.hi[c] = -1;
    }
    for (int bin : box.bins) {
        box.count += histogram[bin];
        for (int c = 0; c < 3; ++c) {
            box.lo[c] = std::min(box.lo[c], Channel(bin, c));
            box.hi[c] = std::max(box.hi[c], Channel(bin, c));
        }
    }
}

// Median cut: split the box with the most pixels times its widest side.
std::vector<Box> MedianCut(const std::vector<long long>& histogram, int colours)
{
    Box all;
    for (int bin = 0; bin < Levels * Levels * Levels; ++bin)
        if (histogram[bin])
            all.bins.push_back(bin);
    Measure(all, histogram);
    std::vector<Box> boxes = {all};
    while (static_cast<int>(boxes.size()) < colours) {
        size_t best = boxes.size();
        double bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // A single bin cannot be split; distinct bins differ on some channel, so every other
            // box scores above 0.
            if (boxes[i].bins.size() < 2)
                continue;
            const int side = std::max({boxes[i].hi[0] - boxes[i].lo[0], boxes[i].hi[1] - boxes[i].lo[1],
                                       boxes[i].hi[2] - boxes[i].lo[2]});
            const double score = static_cast<double>(boxes[i].count) * side;
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        // No box is left to split, so fewer boxes than asked for are returned.
        if (best == boxes.size())
            break;
        Box& box = boxes[best];
        int axis = 0;
        for (int c = 1; c < 3; ++c)
            if (box.hi[c] - box.lo[c] > box.hi[axis] - box.lo[axis])
                axis = c;
        std::sort(box.bins.begin(), box.bins.end(), [&](int a, int b) {
            // Ties on the axis fall back to the bin number, so the order, and with it the split,
            // is fixed.
            return Channel(a, axis) != Channel(b, axis) ? Channel(a, axis) < Channel(b, axis) : a < b;
        });
        long long half = 0;
        size_t split = 0;
        // Takes bins until they hold half the box's pixels, then clamps so both halves keep a bin:
        // counts 1, 1 and 10 split into {1, 1} and {10}.
        while (split < box.bins.size() - 1 && half * 2 < box.count)
            half += histogram[box.bins[split++]];
        split = std::clamp<size_t>(split, 1, box.bins.size() - 1);
        Box upper;
        upper.bins.assign(box.bins.begin() + static_cast<std::ptrdiff_t>(split), box.bins.end());
        box.bins.resize(split);
        Measure(box, histogram);
        Measure(upper, histogram);
        boxes.push_back(std::move(upper));
    }
    return boxes;
}

} // namespace

IndexedImage Quantize(const QImage& image, QRgb reservedColour)
{
    std::vector<long long> histogram(Levels * Levels * Levels, 0);
    std::vector<std::array<double, 3>> sums(histogram.size(), {0, 0, 0});
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (Near(row[x], reservedColour))
                continue;
            const int bin = Bin(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
            ++histogram[bin];
            sums[bin][0] += qRed(row[x]);
            sums[bin][1] += qGreen(row[x]);
            sums[bin][2] += qBlue(row[x]);
        }
    }

    IndexedImage out;
    out.width = image.width();
    out.height = image.height();
    for (const Box& box : MedianCut(histogram, 255)) {
        double r = 0, g = 0, b = 0;
        for (int bin : box.bins) {
            r += sums[bin][0];
            g += sums[bin][1];
            b += sums[bin][2];
        }
        // The mean of the pixels actually in the box, not of bin centres; a box with no pixels, as
        // from an image whose pixels are all reserved, gives black.
        const double n = std::max<long long>(box.count, 1);
        QRgb colour = qRgb(static_cast<int>(r / n + 0.5), static_cast<int>(g / n + 0.5), static_cast<int>(b / n + 0.5));
        if (Near(colour, reservedColour))
            colour = qRgb(qRed(colour), std::max(qGreen(colour) - 20, 0), std::max(qBlue(colour) - 20, 0));
        out.palette.push_back(colour);
    }
    // Unused entries are black, so the reserved colour always sits at index 255.
    while (out.palette.size() < 255)
        out.palette.push_back(qRgb(0, 0, 0));
    out.palette.push_back(reservedColour);

    // Nearest entry for every bin, the reserved one left out.
    std::vector<std::uint8_t> lookup(histogram.size());
    for (int bin = 0; bin < static_cast<int>(lookup.size()); ++bin) {
        // The bin's centre: channel level 10 gives 10 × 4 + 2 = 42.
        const int r = (Channel(bin, 0) << Shift) + (1 << (Shift - 1));
        const int g = (Channel(bin, 1) << Shift) + (1 << (Shift - 1));
        const int b = (Channel(bin, 2) << Shift) + (1 << (Shift - 1));
        int best = 0, bestD = 1 << 30;
        for (int i = 0; i < 255; ++i) {
            const int dr = qRed(out.palette[i]) - r, dg = qGreen(out.palette[i]) - g, db = qBlue(out.palette[i]) - b;
            // Green weighs most and blue least; only entries 0 to 254 compete, so no ordinary
            // pixel gets the reserved index.
            const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        lookup[bin] = static_cast<std::uint8_t>(best);
    }
    out.indices.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* dst = out.indices.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        for (int x = 0; x < image.width(); ++x)
            dst[x] = Near(row[x], reservedColour) ? 255 : lookup[Bin(qRed(row[x]), qGreen(row[x]), qBlue(row[x]))];
    }
    return out;
}
