/*
 * Builds QFonts from a per-face list of fallback families, sized either in pixels or in points.
 */
#include "platform/Fonts.h"

#include <QStringList>
#include <algorithm>

namespace {

QFont Family(FontFace face)
{
    QFont font;
    switch (face) {
    case FontFace::BookmanOldStyle:
        // Qt tries the families in order and uses the first one installed.
        font.setFamilies(QStringList{"TeX Gyre Bonum", "URW Bookman", "Liberation Serif"});
        break;
    case FontFace::MsSansSerif:
        font.setFamilies(QStringList{"Liberation Sans", "DejaVu Sans"});
        break;
    case FontFace::TimesNewRoman:
        font.setFamilies(QStringList{"Liberation Serif", "DejaVu Serif"});
        break;
    }
    return font;
}

} // namespace

QFont ProgramFont(FontFace face, int pixelHeight, bool bold)
{
    QFont font = Family(face);
    // Zero or negative heights become 1 pixel; point sizes are passed on unchecked.
    font.setPixelSize(std::max(1, pixelHeight));
    font.setBold(bold);
    return font;
}

QFont ProgramPointFont(FontFace face, int points, bool bold)
{
    QFont font = Family(face);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}
