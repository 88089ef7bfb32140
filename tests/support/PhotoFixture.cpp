/*
 * Writes the photo fixture described in the header into a folder. Each photo gets a JPEG and its
 * tags through WriteTaggedPhoto. AddPhoto first turns a north/east offset in metres from a1's
 * position into a GPS latitude and longitude. A few files are written in other ways: without GPS,
 * at zero coordinates, cut short, or not a photo at all.
 */
#include "support/PhotoFixture.h"

#include "support/TaggedPhotos.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

void AddPhoto(const fs::path& file, double north, double east, PhotoTags tags, const std::vector<std::uint8_t>& jpeg)
{
    // a1's position; MoveBy shifts it by the given metres.
    double latitude = 54.6, longitude = -3.14;
    MoveBy(latitude, longitude, north, east);
    tags.latitude = latitude;
    tags.longitude = longitude;
    WriteTaggedPhoto(file, jpeg, tags);
}

void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

} // namespace

void WritePhotoFixture(const fs::path& folder)
{
    // wide is 40 x 30 and tall is 30 x 40.
    const auto wide = TwoColourJpeg(40, 30), tall = TwoColourJpeg(30, 40);
    PhotoTags a1;
    a1.taken = "2023:07:14 09:00:00";
    a1.xmpTitle = "Boat landing";
    a1.xmpDescription = "Rowing boats at the landing";
    a1.xmpLocation = "Friar's Crag";
    a1.xmpKeywords = {"Lake", "Boats"};
    AddPhoto(folder / "Lakeside/a1.jpg", 0, 0, a1, wide);
    PhotoTags a2;
    a2.taken = "2023:07:14 09:10:00";
    a2.xmpLocation = "Friar's Crag";
    a2.xmpKeywords = {"Lake"};
    AddPhoto(folder / "Lakeside/a2.jpg", 50, 0, a2, wide);
    PhotoTags c1;
    c1.taken = "2023:07:14 11:00:00";
    c1.xmpKeywords = {"Lake", "Islands"};
    // The folder name carries a date as well as a name.
    AddPhoto(folder / "2023-07-14 Derwent Isle/c1.jpg", 0, 1000, c1, wide);
    PhotoTags d1, d2;
    d1.taken = "2023:07:14 12:00:00";
    d2.taken = "2023:07:14 13:00:00";
    AddPhoto(folder / "Walks/d1.jpg", -600, 0, d1, wide);
    AddPhoto(folder / "Walks/d2.jpg", 2000, 1000, d2, wide);
    PhotoTags b1;
    b1.taken = "2023:07:15 10:00:00";
    b1.iptcCity = "Portinscale";
    b1.iptcKeywords = {"Village"};
    // b1 alone is stored upright in a tall file.
    AddPhoto(folder / "Town/b1.jpg", 300, -1500, b1, tall);
    PhotoTags r1;
    r1.taken = "2023:07:15 10:05:00";
    r1.xmpCity = "Portinscale";
    // A wide file tagged with EXIF orientation 6, so that it is shown turned on its side.
    r1.orientation = 6;
    AddPhoto(folder / "Town/r1.jpg", 360, -1500, r1, wide);
    PhotoTags e1;
    e1.taken = "2023:07:16 09:00:00";
    e1.xmpTitle = "\xe6\xb9\x96\xe3\x81\xae\xe7\x9c\xba\xe3\x82\x81"; // no letter of the code page
    e1.xmpDescription = "Derwentwater \xe2\x80\x93 view to Catbells";
    e1.xmpCity = "Keswick";
    e1.xmpKeywords = {"Boats"};
    AddPhoto(folder / "Keswick side/e1.jpg", -1000, 2000, e1, wide);
    PhotoTags e2;
    e2.taken = "2023:07:16 09:30:00";
    e2.xmpCity = "Keswick";
    // IPTC keyword in lower case, while e1 uses XMP "Boats".
    e2.iptcKeywords = {"boats"};
    e2.rating = 5;
    // 30 copies of the 10-character "Longwords " make 300 characters.
    for (int i = 0; i < 30; ++i)
        e2.xmpDescription += "Longwords ";
    // 20 metres east of e1.
    AddPhoto(folder / "Keswick side/e2.jpg", -1000, 2020, e2, wide);

    PhotoTags noPosition;
    noPosition.taken = "2023:07:14 10:00:00";
    // Written without AddPhoto, so it carries no GPS tags.
    WriteTaggedPhoto(folder / "n1.jpg", wide, noPosition);
    PhotoTags zero;
    // Set explicitly to 0, 0 rather than left without a position.
    zero.latitude = 0;
    zero.longitude = 0;
    WriteTaggedPhoto(folder / "z1.jpg", wide, zero);
    PhotoTags damaged;
    damaged.taken = "2023:07:14 10:30:00";
    // A larger image, so the cut leaves a partial scan.
    AddPhoto(folder / "bad.jpg", 500, 500, damaged, TwoColourJpeg(400, 300));
    const fs::path bad = folder / "bad.jpg";
    // Keeps the first three fifths of the file's bytes.
    fs::resize_file(bad, fs::file_size(bad) * 3 / 5);
    WriteText(folder / "notes.txt", "packing list\n");
}
