#pragma once
// Facts about the machine that the start-up checks read. Tests replace
// them through SetMachineFactsOverride.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

struct MachineFacts {
    int screenWidth = 0;
    int screenHeight = 0;
    int colourBits = 0;
    std::uint64_t totalMemoryBytes = 0;
    // Linux counts as the NT family: kernel major * 256 + minor.
    int osVersion = 0;
    bool isNT = true;
    // What the system calls itself ("Linux").
    std::string osName;
};

// Environment variable that forces the screen size, e.g. "1024x768".
inline constexpr const char* ScreenVariable = "ARMTOUR_SCREEN";

// The screen size forced by ARMTOUR_SCREEN, if it is set and well formed.
std::optional<std::pair<int, int>> ScreenSizeFromEnvironment();

std::uint64_t ReadTotalMemoryBytes();
// Kernel release "6.1.0-13-amd64" gives 0x0601.
int ParseKernelVersion(const char* release);
int ReadOsVersion();
// The kernel's own name for the system; "Linux" when it cannot be asked.
std::string ReadOsName();

void SetMachineFactsOverride(std::optional<MachineFacts> facts);
const std::optional<MachineFacts>& MachineFactsOverride();
