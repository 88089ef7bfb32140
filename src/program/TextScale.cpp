/*
 * Scales a design height: 20 at 1280 x 720 gives min(32, 24) = 24.
 */
#include "program/TextScale.h"

#include <algorithm>

int ScaledTextHeight(int designHeight, int W, int H)
{
    return std::min(designHeight * W / 800, designHeight * H / 600);
}
