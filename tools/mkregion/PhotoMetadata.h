#pragma once
// What a photograph's EXIF, XMP and IPTC metadata say about it, read with
// libexiv2. Texts are as stored (UTF-8, or older IPTC code pages).
#include <filesystem>
#include <string>
#include <vector>

struct PhotoMetadata {
    bool readable = false;   // libexiv2 could open the file as a JPEG
    std::string problem;     // why not readable, or why it has no position
    bool hasPosition = false;
    double latitude = 0;     // degrees, north positive
    double longitude = 0;    // degrees, east positive
    int orientation = 1;     // EXIF orientation 1 ... 8
    std::string taken;       // "YYYY-MM-DD HH:MM:SS", or empty when unknown
    int rating = 0;          // 0 ... 5 stars
    std::string title;
    std::string description;
    std::string sublocation; // the spot within the city
    std::string city;
    std::vector<std::string> keywords;
};

// Call once before reading on several threads: libexiv2's XMP parser
// needs it, and its warnings would go to standard error.
void PrepareMetadataReading();

PhotoMetadata ReadPhotoMetadata(const std::filesystem::path& file);
