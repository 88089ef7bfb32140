/*
 * Deterministic noise built on an integer hash. Hash folds the seed and up to three integers
 * through Mix, and Value blends the hashes at the four lattice corners round a point. Fractal and
 * Ridged add octaves of Value at rising frequency, each octave turned further than the one before.
 */
#include "Noise.h"

#include <cmath>

namespace {

std::uint32_t Mix(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double Fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Each octave turns by this angle, so that the lattice of the noise does
// not show as lines along the axes.
constexpr double TurnCos = 0.7986, TurnSin = 0.6018; // 37 degrees

void Turn(double& x, double& y)
{
    const double turned = x * TurnCos - y * TurnSin;
    y = x * TurnSin + y * TurnCos;
    x = turned;
}

} // namespace

double Noise::Hash(std::int64_t a, std::int64_t b, std::int64_t c) const
{
    std::uint32_t h = Mix(seed_ ^ 0x9E3779B9u);
    // Coordinates are cut to their low 32 bits, so points 2^32 apart hash alike.
    h = Mix(h ^ static_cast<std::uint32_t>(a));
    h = Mix(h ^ static_cast<std::uint32_t>(b) * 0x85EBCA6Bu);
    h = Mix(h ^ static_cast<std::uint32_t>(c) * 0xC2B2AE35u);
    // The top 24 bits over 2^24, giving a value in [0, 1).
    return (h >> 8) / 16777216.0;
}

double Noise::Value(double x, double y) const
{
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    // Fade has zero slope at 0 and at 1, so neighbouring cells join without creases.
    const double tx = Fade(x - fx), ty = Fade(y - fy);
    const double a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return (top + (bottom - top) * ty) * 2 - 1;
}

double Noise::Fractal(double x, double y, double wavelength, int octaves) const
{
    double sum = 0, amplitude = 0.5, total = 0;
    double f = 1 / wavelength;
    for (int i = 0; i < octaves; ++i) {
        // x and y turn in place, so octave i sits at (i + 1) × 37 degrees; the offsets and the
        // step of 2.03 keep octaves off each other's lattice lines.
        Turn(x, y);
        sum += amplitude * Value(x * f + i * 17.31, y * f - i * 9.77);
        total += amplitude;
        amplitude *= 0.5;
        f *= 2.03;
    }
    return sum / total;
}

double Noise::Ridged(double x, double y, double wavelength, int octaves) const
{
    double sum = 0, amplitude = 0.5, total = 0, weight = 1;
    double f = 1 / wavelength;
    for (int i = 0; i < octaves; ++i) {
        Turn(x, y);
        double r = 1 - std::fabs(Value(x * f - i * 5.13, y * f + i * 11.7));
        // 1 - |v| peaks where the noise crosses zero; squaring sharpens the crest, and the weight
        // from the octave before damps fine detail away from crests.
        r *= r * weight;
        weight = std::fmin(1.0, r * 2);
        sum += amplitude * r;
        total += amplitude;
        amplitude *= 0.5;
        f *= 2.07;
    }
    return sum / total;
}
