#pragma once
// The fonts the windows were designed with, mapped to metric-compatible
// free fonts: "Times New Roman" to Liberation Serif, "MS Sans Serif" to
// Liberation Sans, "Bookman Old Style" to TeX Gyre Bonum.
#include <QFont>

enum class FontFace { BookmanOldStyle, MsSansSerif, TimesNewRoman };

// A font whose character height (the em, without internal leading) is the
// given number of pixels, as a negative font height asks for.
QFont ProgramFont(FontFace face, int pixelHeight, bool bold = false);
// A font of the given size in points.
QFont ProgramPointFont(FontFace face, int points, bool bold = false);
