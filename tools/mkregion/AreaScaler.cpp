/*
 * Shrinks an RGB picture by area averaging in a single pass over its rows. The constructor works
 * out, for each output column, which input columns it covers and with what weights. AddRow shrinks
 * each row across with those weights, then adds it into each output row it overlaps, weighted by
 * the overlap. Result rounds the accumulated sums and clamps them to bytes.
 */
#include "AreaScaler.h"

#include <algorithm>
#include <cmath>

// With from = 3 and to = 2 the scale is 1.5: output 0 takes input 0 at 2/3 and input 1 at 1/3, and
// output 1 takes input 1 at 1/3 and input 2 at 2/3.
std::vector<AreaScaler::Span> AreaScaler::Spans(int from, int to)
{
    const double scale = static_cast<double>(from) / to;
    std::vector<Span> spans(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double start = i * scale, end = (i + 1) * scale;
        Span& span = spans[static_cast<size_t>(i)];
        span.first = static_cast<int>(start);
        // last is clamped so that a span never reads past the end of the row.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int k = span.first; k <= last; ++k) {
            const double covered = std::min<double>(end, k + 1) - std::max<double>(start, k);
            span.weights.push_back(static_cast<float>(std::max(0.0, covered) / scale));
        }
    }
    return spans;
}

AreaScaler::AreaScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : fromWidth_(fromWidth), fromHeight_(fromHeight), toWidth_(toWidth), toHeight_(toHeight),
      columns_(Spans(fromWidth, toWidth)), rowSums_(static_cast<size_t>(toWidth) * 3),
      sums_(static_cast<size_t>(toWidth) * static_cast<size_t>(toHeight) * 3, 0.0f),
      rowScale_(static_cast<double>(fromHeight) / toHeight)
{
}

void AreaScaler::AddRow(const std::uint8_t* rgb)
{
    // Rows beyond fromHeight are ignored.
    if (nextRow_ >= fromHeight_)
        return;
    for (int x = 0; x < toWidth_; ++x) {
        const Span& span = columns_[static_cast<size_t>(x)];
        float r = 0, g = 0, b = 0;
        const std::uint8_t* p = rgb + static_cast<size_t>(span.first) * 3;
        for (float w : span.weights) {
            r += w * p[0];
            g += w * p[1];
            b += w * p[2];
            p += 3;
        }
        rowSums_[static_cast<size_t>(x) * 3] = r;
        rowSums_[static_cast<size_t>(x) * 3 + 1] = g;
        rowSums_[static_cast<size_t>(x) * 3 + 2] = b;
    }
    // This input row covers [y, y + 1): at most two output rows when shrinking.
    const int y = nextRow_++;
    const int firstOut = static_cast<int>(y / rowScale_);
    // The tiny subtraction keeps a row that ends exactly on an output boundary out of the next
    // output row: with rowScale 2 and y = 1, (y + 1) / rowScale gives 1 - 1e-9, so lastOut is 0.
    const int lastOut = std::min(toHeight_ - 1, static_cast<int>((y + 1) / rowScale_ - 1e-9));
    for (int out = firstOut; out <= lastOut; ++out) {
        const double covered = std::min((out + 1) * rowScale_, y + 1.0) - std::max(out * rowScale_, static_cast<double>(y));
        if (covered <= 0)
            continue;
        const auto weight = static_cast<float>(covered / rowScale_);
        float* sums = &sums_[static_cast<size_t>(out) * static_cast<size_t>(toWidth_) * 3];
        for (size_t i = 0; i < rowSums_.size(); ++i)
            sums[i] += weight * rowSums_[i];
    }
}

std::vector<std::uint8_t> AreaScaler::Result() const
{
    std::vector<std::uint8_t> out(sums_.size());
    for (size_t i = 0; i < sums_.size(); ++i)
        out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sums_[i]), 0L, 255L));
    return out;
}
