#pragma once
// The records of the table file, laid out exactly as stored (little-endian),
// so that each section is read into its table with one read.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the table file is read in place");

inline constexpr int ViewTextSize = 220;

struct ViewRecord {
    char Text[ViewTextSize];    // place name, separator, title, NUL, caption
    char PictureCode[4];
    std::uint32_t CategoryMaskA;
    std::uint32_t CategoryMaskB;
    std::int16_t PlaceIndex;
    std::uint8_t TitleOffset;
    std::uint8_t CaptionOffset;
    std::int16_t Year;
    std::int16_t NextGroupStart; // only on the first view of a place
};
static_assert(sizeof(ViewRecord) == 240);
static_assert(offsetof(ViewRecord, PictureCode) == 220 && offsetof(ViewRecord, CategoryMaskA) == 224 &&
              offsetof(ViewRecord, CategoryMaskB) == 228 && offsetof(ViewRecord, PlaceIndex) == 232 &&
              offsetof(ViewRecord, TitleOffset) == 234 && offsetof(ViewRecord, CaptionOffset) == 235 &&
              offsetof(ViewRecord, Year) == 236 && offsetof(ViewRecord, NextGroupStart) == 238);

// CategoryMaskB bits.
inline constexpr std::uint32_t ShowViewBit = 0x20;
inline constexpr std::uint32_t PortraitBit = 0x40;
inline constexpr std::uint32_t MatchedBit = 0x80;
// CategoryMaskA bit of the coastal tour.
inline constexpr std::uint32_t CoastViewBit = 0x40;

struct PlaceRecord {
    std::int16_t X;
    std::int16_t Y;
    std::uint8_t Unused4[4];
    std::uint8_t ShowFlags;
    std::uint8_t NeighbourFlags;
    std::uint8_t Unused10[2];
    std::int16_t FirstView;
    std::uint8_t Unused14[2];
    std::int16_t EastWestPos;
    std::uint8_t Unused18[6];
};
static_assert(sizeof(PlaceRecord) == 24);
static_assert(offsetof(PlaceRecord, ShowFlags) == 8 && offsetof(PlaceRecord, FirstView) == 12 &&
              offsetof(PlaceRecord, EastWestPos) == 16);

// ShowFlags and NeighbourFlags bits.
inline constexpr std::uint8_t ShowPlaceBit = 0x20;
inline constexpr std::uint8_t NeighbourNorth = 0x01;
inline constexpr std::uint8_t NeighbourSouth = 0x02;
inline constexpr std::uint8_t NeighbourEast = 0x04;
inline constexpr std::uint8_t NeighbourWest = 0x08;
inline constexpr std::uint8_t NoMapDot = 0x10;

struct EastWestEntry {
    std::int16_t X;
    std::int16_t Y;
    std::int16_t Place;
};
static_assert(sizeof(EastWestEntry) == 6);

inline constexpr int NameIndexSize = 26 * 26;
