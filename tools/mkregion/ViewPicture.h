#pragma once
// A photograph made into a view's picture: decoded at the smallest of
// libjpeg-turbo's DCT scales that still covers the picture, shrunk by area
// averaging, turned upright by its EXIF orientation and fitted into the
// view's size (768 x 512, or 400 x 600 when it stands upright) on the
// program's background colour. Never enlarged.
#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // rows of width * 3 bytes
};

struct ViewPicture {
    bool ok = false;
    std::string problem; // why the photograph cannot be used
    bool upright = false;
    RgbPicture picture;  // 768 x 512 or 400 x 600
};

// Where a photograph of that stored size and orientation goes: upright or
// not, and the size it is shrunk to before it is turned (never larger).
struct ViewFit {
    bool upright;
    int storedWidth, storedHeight;
};
ViewFit FitIntoView(int imageWidth, int imageHeight, int orientation);

// The whole JPEG file in memory; orientation 1 ... 8 as EXIF numbers it.
ViewPicture MakeViewPicture(const std::vector<std::uint8_t>& jpegFile, int orientation);

// Decodes at the smallest DCT scale that covers width x height and
// shrinks to exactly that size: the work every photograph needs before it
// is turned and fitted, and the benchmark's baseline.
bool DecodeShrunk(const std::vector<std::uint8_t>& jpegFile, int width, int height, RgbPicture& out, std::string& problem);

// The photograph turned as its orientation says.
RgbPicture Oriented(const RgbPicture& stored, int orientation);
