/*
 * Builds JPEG photographs for the tests: a red and blue image encoded by EncodeRgbJpeg, written to
 * disk, then given EXIF, XMP and IPTC tags through libexiv2. WriteTaggedPhoto writes only the tags
 * a PhotoTags field asks for. It turns signed GPS degrees into hemisphere letters plus unsigned
 * degree, minute and second rationals. MoveBy shifts a coordinate by metres on a sphere of mean
 * radius 6371008.8 m.
 */
#include "support/TaggedPhotos.h"

#include "pictures/JpegEncode.h"

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <fstream>

namespace {

constexpr double Pi = 3.14159265358979323846;
// About 111195 metres of arc per degree on the sphere of that radius.
constexpr double MetresPerDegree = 6371008.8 * Pi / 180;

// Degrees, minutes and seconds as EXIF rationals, to a ten-thousandth of
// a second.
std::string Rationals(double degrees)
{
    // The sign is dropped here; the caller writes it as an N/S or E/W reference. For example,
    // 54.5125 gives 54 whole degrees and 30.75 minutes, so 30 whole minutes and 0.75 × 60 × 10000
    // = 450000, written as "54/1 30/1 450000/10000".
    degrees = std::fabs(degrees);
    const int whole = static_cast<int>(degrees);
    const double minutes = (degrees - whole) * 60;
    const int wholeMinutes = static_cast<int>(minutes);
    const long seconds = std::lround((minutes - wholeMinutes) * 60 * 10000);
    return std::to_string(whole) + "/1 " + std::to_string(wholeMinutes) + "/1 " + std::to_string(seconds) + "/10000";
}

} // namespace

std::vector<std::uint8_t> TwoColourJpeg(int width, int height, int quality)
{
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // With an odd width the extra middle column goes to the right half; for example, width
            // 5 makes x 0 and 1 red and x 2 to 4 blue.
            const bool left = x < width / 2;
            p[0] = left ? 220 : 20;
            p[1] = 30;
            p[2] = left ? 20 : 220;
        }
    // The row stride is width × 3 bytes because the RGB rows are packed with no padding.
    return EncodeRgbJpeg(rgb.data(), width, height, static_cast<size_t>(width) * 3, quality);
}

void WriteTaggedPhoto(const std::filesystem::path& file, const std::vector<std::uint8_t>& jpeg, const PhotoTags& tags)
{
    std::filesystem::create_directories(file.parent_path());
    {
        // The inner scope closes the stream so the bytes are flushed before exiv2 opens the same
        // file.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }
    auto image = Exiv2::ImageFactory::open(file.string(), false);
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    Exiv2::XmpData& xmp = image->xmpData();
    Exiv2::IptcData& iptc = image->iptcData();
    // A raw latitudeAsWritten string is used only when no numeric latitude is given. In that case
    // the reference is always "N".
    if (tags.latitude || !tags.latitudeAsWritten.empty()) {
        exif["Exif.GPSInfo.GPSVersionID"] = "2 3 0 0";
        exif["Exif.GPSInfo.GPSLatitudeRef"] = tags.latitude && *tags.latitude < 0 ? "S" : "N";
        Exiv2::Value::AutoPtr latitude = Exiv2::Value::create(Exiv2::unsignedRational);
        latitude->read(tags.latitude ? Rationals(*tags.latitude) : tags.latitudeAsWritten);
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), latitude.get());
    }
    if (tags.longitude) {
        exif["Exif.GPSInfo.GPSLongitudeRef"] = *tags.longitude < 0 ? "W" : "E";
        Exiv2::Value::AutoPtr longitude = Exiv2::Value::create(Exiv2::unsignedRational);
        longitude->read(Rationals(*tags.longitude));
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), longitude.get());
    }
    if (tags.orientation)
        exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(tags.orientation);
    if (!tags.taken.empty())
        exif["Exif.Photo.DateTimeOriginal"] = tags.taken;
    if (!tags.xmpTitle.empty())
        xmp["Xmp.dc.title"] = "lang=\"x-default\" " + tags.xmpTitle;
    if (!tags.xmpDescription.empty())
        xmp["Xmp.dc.description"] = "lang=\"x-default\" " + tags.xmpDescription;
    if (!tags.xmpLocation.empty())
        xmp["Xmp.iptc.Location"] = tags.xmpLocation;
    if (!tags.xmpCity.empty())
        xmp["Xmp.photoshop.City"] = tags.xmpCity;
    if (tags.rating)
        xmp["Xmp.xmp.Rating"] = std::to_string(tags.rating);
    if (!tags.xmpKeywords.empty()) {
        // All keywords go into one unordered bag, added as a single Xmp.dc.subject value.
        Exiv2::XmpArrayValue keywords(Exiv2::xmpBag);
        for (const auto& keyword : tags.xmpKeywords)
            keywords.read(keyword);
        xmp.add(Exiv2::XmpKey("Xmp.dc.subject"), &keywords);
    }
    if (!tags.iptcCity.empty())
        iptc["Iptc.Application2.City"] = tags.iptcCity;
    // IPTC keywords are a repeatable dataset, so each one is added as its own entry instead of
    // being assigned.
    for (const auto& keyword : tags.iptcKeywords) {
        Exiv2::StringValue value(keyword);
        iptc.add(Exiv2::IptcKey("Iptc.Application2.Keywords"), &value);
    }
    // The envelope character set is written only when there is some IPTC text for it to describe.
    if (!tags.iptcCity.empty() || !tags.iptcKeywords.empty())
        iptc["Iptc.Envelope.CharacterSet"] = "\x1b%G";
    image->writeMetadata();
}

void MoveBy(double& latitude, double& longitude, double metresNorth, double metresEast)
{
    latitude += metresNorth / MetresPerDegree;
    // East–west degrees shrink with the cosine of the latitude, and the already moved latitude is
    // used. At 60° the cosine is 0.5, so 1000 m east is about 1000 / 55597 ≈ 0.018°.
    longitude += metresEast / (MetresPerDegree * std::cos(latitude * Pi / 180));
}
