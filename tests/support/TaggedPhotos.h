#pragma once
// Photographs for the tests and the benchmark: a JPEG file with the EXIF,
// XMP and IPTC metadata a camera or a photo program writes, set with
// libexiv2.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct PhotoTags {
    std::optional<double> latitude;  // degrees, north positive
    std::string latitudeAsWritten;   // instead: the three rationals as a camera wrote them, "54/1 36/1 0/1"
    std::optional<double> longitude; // degrees, east positive
    int orientation = 0;             // EXIF orientation; 0 writes none
    std::string taken;               // "YYYY:MM:DD HH:MM:SS"
    std::string xmpTitle;            // Xmp.dc.title, default language
    std::string xmpDescription;      // Xmp.dc.description
    std::string xmpLocation;         // Xmp.iptc.Location, the spot
    std::string xmpCity;             // Xmp.photoshop.City
    std::string iptcCity;            // Iptc.Application2.City
    std::vector<std::string> xmpKeywords;  // Xmp.dc.subject
    std::vector<std::string> iptcKeywords; // Iptc.Application2.Keywords
    int rating = 0;                  // Xmp.xmp.Rating, 0 writes none
};

// A JPEG of width x height: the left half red, the right half blue, so
// that a turn shows where the halves went.
std::vector<std::uint8_t> TwoColourJpeg(int width, int height, int quality = 90);

// Writes the JPEG and then its tags into the file.
void WriteTaggedPhoto(const std::filesystem::path& file, const std::vector<std::uint8_t>& jpeg, const PhotoTags& tags);

// A point the given metres north and east of another, on the sphere the
// builder measures with.
void MoveBy(double& latitude, double& longitude, double metresNorth, double metresEast);
