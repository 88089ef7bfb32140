/*
 * Turns one command's words into a JSON answer. RunCommand looks the first word up in a fixed
 * table and passes the whole word list to its handler. Each handler checks its argument count,
 * parses numbers with range checks and calls into the place tables, queries, show sequence or
 * picture code. Any bad input ends as a CommandError. Several handlers leave global state behind,
 * such as ExploreWithinSet, ShowKind, ShowStartPlace and the found set, so later commands in the
 * same run see it.
 */
#include "Commands.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"
#include "pictures/BmpFile.h"
#include "pictures/DescrambleBitmap.h"
#include "pictures/JpegKeyRuns.h"
#include "pictures/KeyStream.h"
#include "platform/CodePage.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

using nlohmann::json;

namespace {

using Words = std::vector<std::string>;

// Parses with strtoll in base 0, so "0x1F" is 31 and "010" is 8, while "08" stops at the 8 and the
// end check refuses it. errno catches values beyond long long, the end pointer rejects trailing
// text, and then the closed range low..high applies.
long long ParseNumber(const std::string& word, long long low, long long high)
{
    // strtoll turns an empty word into 0 with end already at the terminator, which the checks
    // below would accept.
    if (word.empty())
        throw CommandError("expected a number, got an empty word");
    // strtoll sets errno only on failure, so it is cleared first; otherwise a stale value would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(word.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        throw CommandError("not a number in range " + std::to_string(low) + ".." + std::to_string(high) + ": " + word);
    return value;
}

int ParseInt(const std::string& word)
{
    return static_cast<int>(ParseNumber(word, INT32_MIN, INT32_MAX));
}

// Accepts 0 to PlaceCount - 1; with no places the range is empty and every number is refused.
int ParsePlace(const std::string& word)
{
    return static_cast<int>(ParseNumber(word, 0, Tables.PlaceCount - 1));
}

bool ParseFlag(const std::string& word)
{
    return ParseNumber(word, 0, 1) == 1;
}

std::uint32_t ParseMask(const std::string& word)
{
    return static_cast<std::uint32_t>(ParseNumber(word, 0, UINT32_MAX));
}

// count excludes the command word, so "step north 5" has three words and passes for count 2.
// words[0] must exist, which RunCommand's at(0) ensures before any handler runs.
void ExpectArguments(const Words& words, size_t count)
{
    if (words.size() != count + 1)
        throw CommandError(words[0] + " takes " + std::to_string(count) + " argument(s)");
}

std::string Text(std::string_view bytes)
{
    return CodePageToUtf8(bytes);
}

// Walks the found set as a chain from FoundFirst through NextFound until -1. result is the
// caller's argument, so the query has already run when the walk starts.
json FoundSetAnswer(int result)
{
    json places = json::array();
    for (int p = FoundFirst; p != -1; p = NextFound(p))
        places.push_back(p);
    return {{"result", result}, {"places", places}};
}

std::vector<std::uint8_t> ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw CommandError("cannot read " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is closed before it is tested, so errors that only appear when buffered bytes are
// flushed still raise CommandError.
json WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw CommandError("cannot write " + name);
    return {{"written", name}};
}

json Info(const Words& w)
{
    ExpectArguments(w, 0);
    return {{"views", Tables.ViewCount},       {"places", Tables.PlaceCount},
            {"mapWidth", Tables.MapWidth},     {"mapHeight", Tables.MapHeight},
            {"header", Text(Tables.HeaderText)}, {"extraText", Text(Tables.ExtraText)},
            {"startHere", Text(Tables.PendingStartPlace)}};
}

json Names(const Words& w)
{
    ExpectArguments(w, 0);
    std::vector<std::string> names;
    FillPlaceNames(names);
    json list = json::array();
    for (const auto& name : names)
        list.push_back(Text(name));
    return {{"names", list}};
}

json Find(const Words& w)
{
    ExpectArguments(w, 1);
    return {{"place", FindPlaceByName(w[1])}};
}

// The arguments are x, y and radius; -1 is the smallest radius let through, and x and y may be any
// int.
json Nearest(const Words& w)
{
    ExpectArguments(w, 3);
    const int radius = ParseInt(w[3]);
    if (radius < -1)
        throw CommandError("radius must be -1 or more");
    return {{"place", NearestPlace(ParseInt(w[1]), ParseInt(w[2]), radius)}};
}

// The setting is a global and stays in force for every later command in the same run.
json Within(const Words& w)
{
    ExpectArguments(w, 1);
    if (w[1] != "on" && w[1] != "off")
        throw CommandError("within takes on or off");
    ExploreWithinSet = w[1] == "on";
    return {{"within", ExploreWithinSet}};
}

// Takes a direction word and a start place; the place is range checked, and the answer is whatever
// the chosen step function returns.
json Step(const Words& w)
{
    ExpectArguments(w, 2);
    static const std::map<std::string, int (*)(int)> steps = {
        {"north", StepNorth}, {"south", StepSouth},   {"east", StepEast},
        {"west", StepWest},   {"cw", StepClockwise}, {"acw", StepAnticlockwise}};
    const auto step = steps.find(w[1]);
    if (step == steps.end())
        throw CommandError("step direction must be north, south, east, west, cw or acw");
    return {{"place", step->second(ParsePlace(w[2]))}};
}

// ShowKind is set globally before the views are walked and stays set afterwards. The walk starts
// from -1 and stops when NextViewOfPlace returns -1.
json Views(const Words& w)
{
    ExpectArguments(w, 2);
    const int p = ParsePlace(w[1]);
    ShowKind = ParseInt(w[2]);
    json views = json::array();
    for (int v = NextViewOfPlace(p, -1); v != -1; v = NextViewOfPlace(p, v))
        views.push_back(v);
    return {{"views", views}};
}

json Path(const Words& w)
{
    ExpectArguments(w, 1);
    return {{"path", Text(ViewPicturePath(static_cast<int>(ParseNumber(w[1], 0, Tables.ViewCount - 1))))}};
}

// The four text words are copied into locals before FindText is called; the last three words must
// each be 0 or 1.
json FindTextCommand(const Words& w)
{
    ExpectArguments(w, 7);
    std::string t1 = w[1], t2 = w[2], t3 = w[3], t4 = w[4];
    return FoundSetAnswer(FindText(t1, t2, t3, t4, ParseFlag(w[5]), ParseFlag(w[6]), ParseFlag(w[7])));
}

json Years(const Words& w)
{
    ExpectArguments(w, 2);
    return FoundSetAnswer(FindYears(ParseInt(w[1]), ParseInt(w[2])));
}

json Categories(const Words& w)
{
    ExpectArguments(w, 2);
    return FoundSetAnswer(FindCategories(ParseMask(w[1]), ParseMask(w[2])));
}

json Coast(const Words& w)
{
    ExpectArguments(w, 0);
    ApplyCoastOrder();
    return {{"tourOrder", TourOrderActive}};
}

// BuildShowSequence runs before any TakeNextShowPlace. The list starts with the start place
// itself, so count 3 gives the start, its next place and the one after that; count 0 gives an
// empty list.
json Sequence(const Words& w)
{
    ExpectArguments(w, 3);
    const int kind = ParseInt(w[1]);
    const int start = ParsePlace(w[2]);
    const auto count = ParseNumber(w[3], 0, 100000);
    BuildShowSequence(kind);
    ShowStartPlace = start;
    json places = json::array();
    for (int i = 0, p = start; i < count; ++i) {
        places.push_back(p);
        p = TakeNextShowPlace(p);
    }
    return {{"places", places}};
}

// Emits up to a million bytes from a key stream seeded by the first argument's text.
json KeyStreamCommand(const Words& w)
{
    ExpectArguments(w, 2);
    KeyStream keys;
    keys.SeedFromText(w[1]);
    json bytes = json::array();
    for (auto i = ParseNumber(w[2], 0, 1000000); i > 0; --i)
        bytes.push_back(keys.NextKeyByte());
    return {{"bytes", bytes}};
}

// The whole input is read before the output is opened, so the output name may be the input's own.
json DescrambleJpeg(const Words& w)
{
    ExpectArguments(w, 3);
    std::vector<std::uint8_t> bytes = ReadFile(w[1]);
    KeyStream keys;
    keys.SeedFromText(w[2]);
    JpegKeyRuns runs(keys);
    runs.Apply(bytes.data(), bytes.size());
    return WriteFile(w[3], bytes);
}

// The rows are descrambled in place with the second argument as the key, then the image is
// serialized anew.
json DescrambleBmp(const Words& w)
{
    ExpectArguments(w, 3);
    auto image = ParseBmp(ReadFile(w[1]));
    if (!image)
        throw CommandError(w[1] + " is not an uncompressed 1, 8 or 24-bit BMP file");
    DescrambleBitmap(image->Rows(), w[2]);
    return WriteFile(w[3], SerializeBmp(*image));
}

} // namespace

// On an empty list at(0) throws std::out_of_range, not CommandError. Every handler receives the
// full list, command word included.
json RunCommand(const Words& words)
{
    static const std::map<std::string, std::function<json(const Words&)>> commands = {
        {"info", Info},
        {"names", Names},
        {"find", Find},
        {"nearest", Nearest},
        {"within", Within},
        {"step", Step},
        {"views", Views},
        {"path", Path},
        {"findtext", FindTextCommand},
        {"years", Years},
        {"categories", Categories},
        {"coast", Coast},
        {"sequence", Sequence},
        {"keystream", KeyStreamCommand},
        {"descramble-jpeg", DescrambleJpeg},
        {"descramble-bmp", DescrambleBmp},
    };
    const auto command = commands.find(words.at(0));
    if (command == commands.end())
        throw CommandError("unknown command: " + words[0]);
    return command->second(words);
}
