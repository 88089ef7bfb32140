#pragma once
// Seeded, deterministic value noise: the same seed and point always give
// the same value, on any run.
#include <cstdint>

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // Smooth noise in [-1, 1] with features one unit apart.
    double Value(double x, double y) const;
    // Sum of octaves from the given wavelength down, amplitudes halving;
    // roughly in [-1, 1].
    double Fractal(double x, double y, double wavelength, int octaves) const;
    // Ridged octaves in [0, 1]: sharp crests, as of fells.
    double Ridged(double x, double y, double wavelength, int octaves) const;
    // A hash of integers in [0, 1).
    double Hash(std::int64_t a, std::int64_t b, std::int64_t c = 0) const;

private:
    std::uint32_t seed_;
};
