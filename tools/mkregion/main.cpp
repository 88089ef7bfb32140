// mkregion: builds a complete data set, from a region description or from
// a folder of photographs.
//   mkregion REGION_DIR OUTPUT_DIR
//   mkregion --photos DIR --out OUTDIR [--title TEXT] [--map IMAGE] [--place-radius METRES]
#include "DescribedRegion.h"
#include "PhotoRegionBuilder.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Printed to stderr for every argument error in either mode.
constexpr const char* Usage =
    "usage: mkregion REGION_DIR OUTPUT_DIR\n"
    "       mkregion --photos DIR --out OUTDIR [--title TEXT] [--map IMAGE] [--place-radius METRES]\n"
    "  --photos        a folder (and its folders) of JPEG photographs with GPS positions\n"
    "  --out           the data set's folder: new, empty, or a data set to replace\n"
    "  --title         the region's title (default: the photographs' folder's name)\n"
    "  --map           a map picture with a world file beside it (.jgw, .pgw, .wld)\n"
    "  --place-radius  photographs this close (metres, default 150) form one place\n";

// The options of the photographs' mode, or nothing after a usage error.
std::optional<PhotoBuildOptions> ReadPhotoOptions(int argc, char** argv)
{
    // Every option takes a value, so an option given last on the line is a usage error.
    PhotoBuildOptions options;
    bool haveOut = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (option == "--photos") {
            options.photos = value;
        } else if (option == "--out") {
            options.out = value;
            haveOut = true;
        } else if (option == "--title") {
            options.title = value;
        } else if (option == "--map") {
            options.map = value;
        } else if (option == "--place-radius") {
            // Trailing text after the number, a value outside 1 to 100000, or NaN (which fails
            // both comparisons) makes it a usage error.
            char* end = nullptr;
            options.radiusMetres = std::strtod(value.c_str(), &end);
            if (*end || !(options.radiusMetres >= 1 && options.radiusMetres <= 100000))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Both --photos and --out must be given. haveOut records --out even when its value is empty.
    if (options.photos.empty() || !haveOut)
        return std::nullopt;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // A first argument beginning with "--" selects the photographs' mode. Otherwise exactly two
    // folder arguments are needed.
    const bool photoMode = argc > 1 && std::string(argv[1]).starts_with("--");
    std::optional<PhotoBuildOptions> photoOptions;
    if (photoMode)
        photoOptions = ReadPhotoOptions(argc, argv);
    if (photoMode ? !photoOptions : argc != 3) {
        std::fprintf(stderr, "%s", Usage);
        // Exit codes are 2 for a usage error, 1 for a failed build and 0 for success.
        return 2;
    }
    // Set before QGuiApplication is made, so Qt starts without a display. The 1 replaces any value
    // already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    try {
        if (photoMode)
            BuildPhotoRegion(*photoOptions);
        else
            BuildDescribedRegion(argv[1], argv[2]);
    } catch (const std::exception& e) {
        // A failure in either build is reported as one line after the program's name.
        std::fprintf(stderr, "mkregion: %s\n", e.what());
        return 1;
    }
    return 0;
}
