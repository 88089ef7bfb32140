/*
 * Implements the explore fixture. StartWith writes the region's table file plus one scrambled JPEG
 * per view, then starts the program and runs deferred initialisation. GoTo sets the explore state
 * and shows the explore screen. Key and KeyUp send key events straight to that screen, and
 * WaitForDecoder blocks until the background decoder is idle. Encoded pictures are cached per size
 * for the whole process, so each size is encoded once across all tests.
 */
#include "screens/explore/ExploreFixture.h"

#include "app/DeferredInit.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/Tables.h"
#include "pictures/KeyStream.h"
#include "pictures/PictureCache.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/explore/ExploreState.h"
#include "screens/explore/ExploreWindow.h"
#include "support/JpegFiles.h"
#include "support/TestRegion.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <map>

namespace {

// Far longer than any decode of the fixture's pictures, even on a loaded machine.
constexpr int DecoderTimeLimitMs = 10000;

const std::vector<std::uint8_t>& PlainPicture(QSize size)
{
    static std::map<std::pair<int, int>, std::vector<std::uint8_t>> pictures;
    // operator[] inserts an empty vector on first use, and an empty vector marks a size not yet
    // encoded.
    auto& bytes = pictures[{size.width(), size.height()}];
    if (bytes.empty())
        bytes = EncodeTestJpeg(size.width(), size.height());
    return bytes;
}

} // namespace

std::string PlaceLabel(int n)
{
    // Places 6 and 7 get the names that the caption and word-finding tests look for; others are
    // zero-padded, so 5 gives "Place05" and 12 gives "Place12".
    if (n == 6)
        return "London";
    if (n == 7)
        return "London Gov";
    return "Place" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

RegionDescription ExploreFixture::Region()
{
    RegionDescription region = PointRegion(StaggeredPoints(24), 3000, 3000);
    std::vector<ViewDescription>& many = region.places[0].views;
    // Copies of the first view are added until there are 30. At size 5 the copy's code is "0005";
    // at size 12 it is "0012".
    while (many.size() < 30) {
        ViewDescription view = many.front();
        view.title = "View " + std::to_string(many.size());
        view.pictureCode = "00" + std::string(many.size() < 10 ? "0" : "") + std::to_string(many.size());
        many.push_back(view);
    }
    region.places[1].views.resize(1);
    // The portrait bit makes StartWith write a 400 by 600 picture for this view instead of 768 by
    // 512.
    region.places[2].views[0].maskB |= PortraitBit;
    // These words are the targets of the caption click and double-click tests.
    region.places[3].views[0].caption = "Walk on to Place05 or London or Ab";
    for (int n = 0; n < static_cast<int>(region.places.size()); ++n)
        region.places[static_cast<size_t>(n)].name = PlaceLabel(n);
    return region;
}

void ExploreFixture::StartWith(const RegionDescription& region, int width, int height)
{
    // Set before the program starts, so start-up reads the given screen size.
    SetMachineFactsOverride(GoodMachine(width, height));
    const TableSet tables = BuildTableSet(region);
    data.Write(TableFileName, SerializeTableFile(tables));
    for (const ViewRecord& view : tables.Views) {
        const std::string path = PicturePathOfCode(view.PictureCode);
        std::string relative = path;
        // Only the written file path gets forward slashes; the scramble key below is taken from
        // the original path.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const QSize size = (view.CategoryMaskB & PortraitBit) ? QSize(400, 600) : QSize(768, 512);
        data.Write(relative, ScrambleJpeg(PlainPicture(size), std::string(KeyTextOfPath(path))));
    }
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    // Deferred initialisation can also request a quit, so the flag is checked again after it.
    DeferredInit();
    ASSERT_FALSE(QuitRequested);
}

void ExploreFixture::TearDown()
{
    // The explore screen may never have been created if SetUp failed early.
    if (ATExplore)
        ATExplore->ReleaseExplore();
}

void ExploreFixture::GoTo(int place)
{
    // The place, mode and set flag are set before show, so the screen reads them as it appears.
    ExplorePlace = place;
    ExploreMode = ModeAfresh;
    ExploreWithinSet = false;
    ATExplore->show();
}

int ExploreFixture::FirstViewOf(int place) const
{
    return PlaceAt(place).FirstView;
}

QPushButton* ExploreFixture::Button(const char* name) const
{
    return ATExplore->findChild<QPushButton*>(name);
}

void ExploreFixture::Key(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(ATExplore, &press);
}

void ExploreFixture::KeyUp(int key)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(ATExplore, &release);
}

void ExploreFixture::WaitForDecoder()
{
    // qWaitFor keeps processing events while it polls; a missing cache counts as idle.
    const bool done = QTest::qWaitFor([] { return !PictureCache() || PictureCache()->loadingView.load() == -1; },
                                      DecoderTimeLimitMs);
    if (!done)
        ADD_FAILURE() << "the decoder still loads view " << PictureCache()->loadingView.load() << " after "
                      << DecoderTimeLimitMs << " ms";
    // Handles the events the finished decode queued before the test goes on.
    QCoreApplication::processEvents();
}
