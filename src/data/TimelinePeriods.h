#pragma once
// The ten periods of the timeline, between eleven boundary years
// (negative years are BC).
inline constexpr int TimelinePeriodCount = 10;
inline constexpr int PeriodStarts[TimelinePeriodCount + 1] = {-4000, -55, 410, 1066, 1154, 1485,
                                                               1603,  1714, 1811, 1902, 2001};
