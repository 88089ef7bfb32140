/*
 * Reads a JPEG's position, orientation, date, rating and texts from its EXIF, XMP and IPTC blocks
 * through libexiv2. ReadPhotoMetadata opens the file and fills the record field by field, each
 * text taking the first non-blank of an ordered list of sources, XMP before IPTC. The position
 * checks stop at the first that fails and leave the reason in problem. An exception from the
 * library turns the record unreadable. PrepareMetadataReading has to run before any of this, since
 * it hands the XMP parser the lock that lets several threads read at once.
 */
#include "PhotoMetadata.h"

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace {

// The XMP toolkit is shared by all threads; LockXmpToolkit is the callback through which libexiv2
// takes and releases this mutex.
std::mutex xmpToolkit;

void LockXmpToolkit(void*, bool lock)
{
    if (lock)
        xmpToolkit.lock();
    else
        xmpToolkit.unlock();
}

// An absent key gives an empty text, which FirstOf and the starts_with checks treat as nothing
// said.
std::string ExifText(const Exiv2::ExifData& exif, const char* key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    return it == exif.end() ? std::string() : it->toString();
}

// An XMP text: the default language of a language alternative, else the
// first language; the first item of an array; the value itself.
std::string XmpText(const Exiv2::XmpData& xmp, const char* key)
{
    const auto it = xmp.findKey(Exiv2::XmpKey(key));
    if (it == xmp.end())
        return {};
    if (const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&it->value())) {
        const auto preferred = alternatives->value_.find("x-default");
        if (preferred != alternatives->value_.end())
            return preferred->second;
        return alternatives->value_.empty() ? std::string() : alternatives->value_.begin()->second;
    }
    // An array gives its first item rather than all items joined.
    if (it->count() > 1)
        return it->toString(0);
    return it->toString();
}

std::vector<std::string> XmpList(const Exiv2::XmpData& xmp, const char* key)
{
    std::vector<std::string> items;
    const auto it = xmp.findKey(Exiv2::XmpKey(key));
    if (it != xmp.end())
        for (long i = 0; i < it->count(); ++i)
            items.push_back(it->toString(i));
    return items;
}

// IPTC datasets may repeat, so every datum with a matching key is kept, in stored order.
std::vector<std::string> IptcAll(const Exiv2::IptcData& iptc, const char* key)
{
    std::vector<std::string> items;
    for (const auto& datum : iptc)
        if (datum.key() == key)
            items.push_back(datum.toString());
    return items;
}

std::string IptcText(const Exiv2::IptcData& iptc, const char* key)
{
    const auto all = IptcAll(iptc, key);
    return all.empty() ? std::string() : all.front();
}

std::string FirstOf(std::initializer_list<std::string> texts)
{
    // Texts of only spaces, tabs or line breaks are passed over; the chosen one is returned
    // untrimmed, so {"  ", "Harbour"} gives "Harbour".
    for (const auto& text : texts)
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            return text;
    return {};
}

// Degrees from the three rationals (degrees, minutes, seconds) of a GPS
// coordinate; NaN when any is missing or divides by zero.
double Degrees(const Exiv2::ExifData& exif, const char* key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() < 1)
        return NAN;
    double total = 0, unit = 1;
    // Each part is divided by 1, 60, then 3600: 51/1, 30/1, 36/1 give 51 + 0.5 + 0.01 = 51.51.
    // With fewer than three rationals only those present are added.
    for (long i = 0; i < 3 && i < it->count(); ++i, unit *= 60) {
        const Exiv2::Rational r = it->toRational(i);
        if (r.second == 0)
            return NAN;
        total += static_cast<double>(r.first) / r.second / unit;
    }
    return total;
}

void ReadPosition(const Exiv2::ExifData& exif, PhotoMetadata& facts)
{
    double latitude = Degrees(exif, "Exif.GPSInfo.GPSLatitude");
    double longitude = Degrees(exif, "Exif.GPSInfo.GPSLongitude");
    // Both missing means no GPS at all; exactly one NaN fails isfinite and is reported as an
    // unreadable position.
    if (std::isnan(latitude) && std::isnan(longitude)) {
        facts.problem = "no GPS position";
        return;
    }
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        facts.problem = "GPS position unreadable";
        return;
    }
    // The references only flip the sign; a missing reference leaves north and east.
    if (ExifText(exif, "Exif.GPSInfo.GPSLatitudeRef").starts_with("S"))
        latitude = -latitude;
    if (ExifText(exif, "Exif.GPSInfo.GPSLongitudeRef").starts_with("W"))
        longitude = -longitude;
    // Checked after the signs are applied, on the magnitudes.
    if (std::fabs(latitude) > 90 || std::fabs(longitude) > 180) {
        facts.problem = "GPS position out of range";
        return;
    }
    // Cameras without a fix write zeros, or mark the fix void.
    if (latitude == 0 && longitude == 0) {
        facts.problem = "GPS position 0, 0 (the camera had no fix)";
        return;
    }
    if (ExifText(exif, "Exif.GPSInfo.GPSStatus").starts_with("V")) {
        facts.problem = "GPS position marked void by the camera";
        return;
    }
    facts.hasPosition = true;
    facts.latitude = latitude;
    facts.longitude = longitude;
}

// "YYYY:MM:DD HH:MM:SS" (EXIF) or "YYYY-MM-DDTHH:MM:SS..." (XMP) as
// "YYYY-MM-DD HH:MM:SS"; empty when it is no date.
std::string NormalisedDate(const std::string& text)
{
    // Fewer than 10 characters cannot hold a date. Only the first 19 are kept, dropping XMP's
    // fractions and time zone; colons at 4 and 7 become hyphens and character 10, EXIF's space or
    // XMP's T, becomes a space.
    if (text.size() < 10)
        return {};
    std::string out = text.substr(0, 19);
    for (std::size_t i : {4u, 7u})
        if (out[i] == ':')
            out[i] = '-';
    if (out.size() > 10)
        out[10] = ' ';
    // The day is checked against 1 to 31 only, not against its month; a date-only text of 10
    // characters passes with just the hyphens changed.
    int year = 0, month = 0, day = 0;
    if (std::sscanf(out.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || year < 1800 || month < 1 ||
        month > 12 || day < 1 || day > 31)
        return {};
    return out;
}

int Rating(const Exiv2::ExifData& exif, const Exiv2::XmpData& xmp)
{
    // XMP's rating wins over EXIF's; text that is no number gives 0, and numbers are clamped, so 7
    // becomes 5 and -1 becomes 0.
    const std::string text = FirstOf({XmpText(xmp, "Xmp.xmp.Rating"), ExifText(exif, "Exif.Image.Rating")});
    int rating = 0;
    if (std::sscanf(text.c_str(), "%d", &rating) != 1)
        return 0;
    return rating < 0 ? 0 : rating > 5 ? 5 : rating;
}

} // namespace

void PrepareMetadataReading()
{
    // Muting the log keeps the library's warnings off standard error.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize(LockXmpToolkit, nullptr);
}

PhotoMetadata ReadPhotoMetadata(const std::filesystem::path& file)
{
    PhotoMetadata facts;
    try {
        auto image = Exiv2::ImageFactory::open(file.string(), false);
        // Anything but a JPEG stops here with readable still false.
        if (!image.get() || image->imageType() != Exiv2::ImageType::jpeg) {
            facts.problem = "not a JPEG picture";
            return facts;
        }
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const Exiv2::XmpData& xmp = image->xmpData();
        const Exiv2::IptcData& iptc = image->iptcData();
        // Set before the position check, so a JPEG without a usable position stays readable, with
        // the reason in problem.
        facts.readable = true;
        ReadPosition(exif, facts);

        long orientation = 1;
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (it != exif.end() && it->count() > 0)
            orientation = it->toLong();
        // A missing orientation, or one outside 1 to 8, counts as 1.
        facts.orientation = orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 1;

        // The first of the three EXIF dates that normalises wins; XMP's creation date fills in
        // only when all three fail.
        for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized", "Exif.Image.DateTime"})
            if (facts.taken.empty())
                facts.taken = NormalisedDate(ExifText(exif, key));
        if (facts.taken.empty())
            facts.taken = NormalisedDate(XmpText(xmp, "Xmp.photoshop.DateCreated"));
        facts.rating = Rating(exif, xmp);

        facts.title = FirstOf({XmpText(xmp, "Xmp.dc.title"), IptcText(iptc, "Iptc.Application2.ObjectName"),
                               IptcText(iptc, "Iptc.Application2.Headline")});
        facts.description =
            FirstOf({XmpText(xmp, "Xmp.dc.description"), IptcText(iptc, "Iptc.Application2.Caption")});
        facts.sublocation =
            FirstOf({XmpText(xmp, "Xmp.iptc.Location"), IptcText(iptc, "Iptc.Application2.SubLocation")});
        facts.city = FirstOf({XmpText(xmp, "Xmp.photoshop.City"), IptcText(iptc, "Iptc.Application2.City")});
        // XMP keywords come first and IPTC's are appended after them; duplicates between the two
        // are kept.
        facts.keywords = XmpList(xmp, "Xmp.dc.subject");
        for (auto& keyword : IptcAll(iptc, "Iptc.Application2.Keywords"))
            facts.keywords.push_back(std::move(keyword));
    } catch (const std::exception& error) { // libexiv2's errors too
        // Fields filled before the error keep their values; only readable, hasPosition and problem
        // are reset.
        facts.readable = false;
        facts.hasPosition = false;
        facts.problem = std::string("metadata unreadable: ") + error.what();
    }
    return facts;
}
