#pragma once
// A dozen tagged photographs for the region builder's tests and the
// end-to-end run; photo_region_tests works out by hand what they make.
#include <filesystem>

// Where the fixture's photographs were taken, in metres north and east of
// the first one (a1, at 54.6 N, 3.14 W), and what they carry:
// - Lakeside/a1.jpg (0, 0) and a2.jpg (50, 0): XMP location "Friar's Crag";
//   a1 titled "Boat landing", described "Rowing boats at the landing",
//   keywords Lake and Boats; a2 keyword Lake;
// - "2023-07-14 Derwent Isle"/c1.jpg (0, 1000): keywords Lake, Islands;
// - Walks/d1.jpg (-600, 0) and d2.jpg (2000, 1000): nothing but the date;
// - Town/b1.jpg (300, -1500), stored upright 30 x 40, IPTC city
//   "Portinscale", IPTC keyword Village; r1.jpg (360, -1500), stored 40 x 30
//   on its side (EXIF orientation 6), XMP city "Portinscale";
// - "Keswick side"/e1.jpg (-1000, 2000): a title with no character of the
//   code page, the description "Derwentwater – view to Catbells", city
//   "Keswick", keyword Boats; e2.jpg (-1000, 2020): city "Keswick", IPTC
//   keyword "boats", five stars, a 300-character description;
// - n1.jpg without GPS, z1.jpg at 0, 0, bad.jpg (500, 500) cut short,
//   notes.txt.
// Taken in the order a1, a2, c1, d1, d2 (14 July 2023), b1, r1 (15 July),
// e1, e2 (16 July); the others are 40 x 30, red left and blue right.
void WritePhotoFixture(const std::filesystem::path& folder);
