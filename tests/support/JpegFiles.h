#pragma once
// JPEG files made and read by tests with libjpeg directly.
#include <cstdint>
#include <string>
#include <vector>

// A baseline colour JPEG of a smooth pattern; extraMarkerBytes adds an
// APP1 marker of that size, which the decoder skips.
std::vector<std::uint8_t> EncodeTestJpeg(int width, int height, int extraMarkerBytes = 0);

// XORs the bytes with the JPEG key runs of the key text.
std::vector<std::uint8_t> ScrambleJpeg(std::vector<std::uint8_t> bytes, const std::string& keyText);

struct DecodedJpeg {
    bool ok = false;
    int width = 0;
    int height = 0;
    long warnings = 0;
    std::vector<std::uint8_t> rgb;
};

DecodedJpeg DecodePlainJpeg(const std::vector<std::uint8_t>& bytes);
// Reads a scrambled file through the scrambling data source.
DecodedJpeg DecodeScrambledJpegFile(const std::string& path, const std::string& keyText);
