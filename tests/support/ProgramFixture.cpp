/*
 * Sets up and tears down the program inside one test. The constructor points the data, registry,
 * runtime and user-data directories at temporary folders through environment variables. It fixes
 * the machine facts and records message boxes, then writes a small data set: 24-point tables,
 * plain map tiles, two MIDI tunes and a scrambled JPEG. Tests then call StartProgram or
 * StartControlScreen. The destructor stops the timer, destroys the windows and frees the tables
 * before removing the overrides.
 */
#include "support/ProgramFixture.h"

#include "app/StartWindow.h"
#include "app/WindowCreation.h"
#include "data/PlaceQueries.h"
#include "data/TableFile.h"
#include "data/TableFileWriter.h"
#include "data/Tables.h"
#include "pictures/MapTileNames.h"
#include "platform/DataFiles.h"
#include "platform/MidiPlayer.h"
#include "platform/Registry.h"
#include "program/FrameTimer.h"
#include "program/ProgramState.h"
#include "program/ProgramWindows.h"
#include "screens/control/ControlState.h"
#include "screens/explore/ExploreState.h"
#include "support/JpegFiles.h"
#include "support/ShortMidi.h"
#include "support/TestRegion.h"

#include <QBuffer>
#include <QImage>

#include <cstdlib>

namespace {

// A whole tile in the map's own sea-green, whatever its key does to the bits:
// one bit a pixel keeps the 114 files small.
const std::string& PlainTileFile()
{
    // Built once on first use and shared by every tile file.
    static const std::string bytes = [] {
        QImage tile(MapTileWidth, MapTileHeight, QImage::Format_Mono);
        // Both palette entries are the same colour, so every pixel has that colour whatever its
        // bit.
        tile.setColorTable({qRgb(175, 216, 206), qRgb(175, 216, 206)});
        tile.fill(0);
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        tile.save(&buffer, "BMP");
        return file.toStdString();
    }();
    return bytes;
}

} // namespace

ProgramFixture::ProgramFixture()
{
    // The third argument 1 overwrites any value already in the environment.
    setenv(DataDirVariable, data.Path().c_str(), 1);
    setenv(RegistryDirVariable, registry.Path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", userData.Path().c_str(), 1);
    setenv(AudioDriverVariable, "none", 1);
    SetMachineFactsOverride(GoodMachine());
    // Keeps each request and answers Ok for an Ok-only box and Cancel for any other.
    SetMessageBoxResponder([this](const MessageBoxRequest& request) {
        messages.push_back(request);
        return request.buttons == MessageBoxButtons::Ok ? BoxOk : BoxCancel;
    });
    // Clears state left by an earlier test before the data is written.
    ResetProgramState();

    data.Write(TableFileName, SerializeTableFile(BuildTableSet(PointRegion(StaggeredPoints(24)))));
    for (int c = 0; c < MapTileColumns; ++c)
        for (int r = 0; r < MapTileRows; ++r)
            data.Write(TileName(c, r).replace(3, 1, "/"), PlainTileFile());
    data.Write("000/J0.dat", ShortMidi());
    data.Write("000/J1.dat", ShortMidi());
    // A 384 x 600 JPEG, scrambled with the key text "Tolu".
    data.Write("Tolulu.jpg", ScrambleJpeg(EncodeTestJpeg(384, 600), "Tolu"));
}

ProgramFixture::~ProgramFixture()
{
    // The frame timer stops first, so no frame runs while the windows are destroyed.
    StopFrameTimer();
    DestroyProgramWindows();
    FreeTables();
    ResetProgramState();
    SetMessageBoxResponder({});
    SetMachineFactsOverride(std::nullopt);
    unsetenv(DataDirVariable);
    unsetenv(RegistryDirVariable);
}

MachineFacts ProgramFixture::GoodMachine(int width, int height)
{
    MachineFacts facts;
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.colourBits = 24;
    // 8 shifted left 30 bits is 8 GiB.
    facts.totalMemoryBytes = 8ull << 30;
    facts.osVersion = 0x0601;
    facts.isNT = true;
    facts.osName = "Linux";
    return facts;
}

void ProgramFixture::CreateProductKey(std::optional<std::uint32_t> stateBits)
{
    auto key = RegistryKey::Create(RegistryRoot::LocalMachine, ProductRegistryKey);
    // If the key cannot be created, ASSERT_TRUE fails the test and returns from this function.
    ASSERT_TRUE(key);
    if (stateBits)
        key->SetDword("StateBits", *stateBits);
}

std::optional<std::uint32_t> ProgramFixture::StoredStateBits() const
{
    auto key = RegistryKey::Open(RegistryRoot::LocalMachine, ProductRegistryKey, RegistryAccess::Query);
    // Empty when the key is absent or has no StateBits value.
    return key ? key->QueryDword("StateBits") : std::nullopt;
}

void ProgramFixture::StartProgram()
{
    CreateProgramWindows();
}

void ProgramFixture::StartControlScreen(int width, int height)
{
    // The facts must be set before start, since StartProgram creates the windows.
    SetMachineFactsOverride(GoodMachine(width, height));
    StartProgram();
    ASSERT_FALSE(QuitRequested);
    // Reset after start, whatever state start-up left.
    ExplorePlace = -1;
    ExploreWithinSet = false;
    LastSearchCount = 0;
}

std::vector<std::string> ProgramFixture::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const auto& m : messages)
        texts.push_back(m.text);
    return texts;
}

TATStartWin* StartWin()
{
    // ATStartWin is cast to TATStartWin without a check.
    return static_cast<TATStartWin*>(ATStartWin);
}
