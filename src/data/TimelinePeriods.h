#pragma once
// The ten periods of the timeline, between eleven boundary years
// (negative years are BC).
inline constexpr int TimelinePeriodCount = 10;
inline constexpr int PeriodStarts[TimelinePeriodCount + 1] = {-4000, -55, 410, 1066, 1154, 1485,
                                                               1603,  1714, 1811, 1902, 2001};

// The timeline's scroll positions 0 ... 1800 fall into steps of 50; a step
// chooses a span one period long, sliding by quarter periods.
inline constexpr int TimelineMaximum = 1800;
inline constexpr int NoLowerYear = -1000000;

struct YearSpan {
    int from;
    int to;
};

inline int TimelineStepOf(int position)
{
    return (position + 25) / 50;
}

inline YearSpan TimelineSpanOf(int step)
{
    const int i = step / 4, q = step % 4;
    YearSpan span;
    span.from = step == 0 ? NoLowerYear : PeriodStarts[i] + q * (PeriodStarts[i + 1] - PeriodStarts[i]) / 4;
    // The last step has no quarter beyond the final boundary to look at.
    span.to = PeriodStarts[i + 1] + (q == 0 ? 0 : q * (PeriodStarts[i + 2] - PeriodStarts[i + 1]) / 4);
    return span;
}
