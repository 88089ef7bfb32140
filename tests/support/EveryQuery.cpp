/*
 * Calls each table query once over every index it accepts, so a test can load hostile tables and
 * see any out-of-range index surface. The compass and coast steps run in both explore modes, and
 * each show kind is built and walked. The order matters: the coast order is applied before the
 * steps are taken, and the found sets are searched before the shows and nearest-place lookups that
 * read them.
 */
#include "support/EveryQuery.h"

#include "data/FoundSet.h"
#include "data/PlaceQueries.h"
#include "data/ShowSequence.h"
#include "data/Tables.h"

#include <string>
#include <vector>

void ExerciseEveryQuery()
{
    std::vector<std::string> names;
    FillPlaceNames(names);
    for (const auto& name : names)
        FindPlaceByName(name);
    // Short, partial, unmatched and exact names, so prefix matching runs on every branch.
    for (const char* typed : {"a", "Pl", "zz", "P", "Place1"})
        FindPlaceByName(typed);
    for (int v = 0; v < Tables.ViewCount; ++v) {
        ViewPicturePath(v);
        ViewHeaderText(v);
        ViewCaption(v);
        ViewTitle(v);
    }
    std::string t1 = "a", t2 = "e", t3 = "", t4 = "Place";
    FindText(t1, t2, t3, t4, false, false, false);
    FindText(t1, t2, t3, t4, true, false, true);
    ApplyCoastOrder();
    for (int within = 0; within < 2; ++within) {
        // Runs the steps once over all places and once only within the found set.
        ExploreWithinSet = within == 1;
        for (int p = 0; p < Tables.PlaceCount; ++p) {
            PlaceName(p);
            for (auto step : {StepNorth, StepSouth, StepEast, StepWest, StepClockwise, StepAnticlockwise})
                step(p);
        }
    }
    ExploreWithinSet = false;
    FindYears(-32768, 32767);
    FindCategories(0xFFFFFFFF, 0xFFFFFFFF);
    for (int kind = -1; kind <= 4; ++kind) {
        ShowKind = kind;
        for (int p = 0; p < Tables.PlaceCount; ++p)
            for (int v = NextViewOfPlace(p, -1), guard = 0; v != -1 && guard < 200; v = NextViewOfPlace(p, v), ++guard) {
            }
        BuildShowSequence(kind);
        ShowStartPlace = 0;
        // A negative result restarts the walk at place 0 rather than passing it back in.
        for (int i = 0, p = 0; i < 60; ++i)
            p = TakeNextShowPlace(p < 0 ? 0 : p);
    }
    // The point grid reaches 100 beyond each map edge, so clamping is exercised too.
    for (int y = -100; y < Tables.MapHeight + 100; y += 97)
        for (int x = -100; x < Tables.MapWidth + 100; x += 211)
            NearestPlace(x, y, (x + y) % 3 == 0 ? -1 : 300);
    NearestSequencePlace(Tables.MapWidth / 2, Tables.MapHeight / 2);
    NearestFoundPlace(-40000, 40000, -1);
}
