/*
 * Chooses the map key's scale bar from Tables.MetresPerMapPixel, or the edition's miles bar when
 * that is not positive.
 */
#include "data/MapScale.h"

#include "data/Tables.h"

#include <cmath>

ScaleBar MapScaleBar()
{
    const double metresPerPixel = Tables.MetresPerMapPixel;
    if (!(metresPerPixel > 0))
        return {73, 10, "Miles"};
    constexpr int ShortestSegment = 60;
    for (double metres = 1;; metres *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (metres * step / metresPerPixel >= ShortestSegment) {
                const double distance = metres * step;
                const int pixels = static_cast<int>(std::lround(distance / metresPerPixel));
                if (distance >= 1000)
                    return {pixels, static_cast<int>(distance / 1000), "Kilometres"};
                return {pixels, static_cast<int>(distance), "Metres"};
            }
}
