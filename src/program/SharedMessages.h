#pragma once
// Messages that more than one screen shows (APPNAME is expanded when shown).
inline constexpr const char* CannotReadDataMessage = "Cannot read data files - is APPNAME correctly installed?";
