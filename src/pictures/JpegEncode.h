#pragma once
// Baseline colour JPEG encoding with libjpeg, for the tools that make
// pictures and for tests.
#include <cstddef>
#include <cstdint>
#include <vector>

// Rows of red, green, blue bytes, stride bytes apart. extraMarkerBytes adds
// an APP1 marker of that size, which decoders skip.
std::vector<std::uint8_t> EncodeRgbJpeg(const std::uint8_t* rgb, int width, int height, std::size_t stride, int quality,
                                        int extraMarkerBytes = 0);
