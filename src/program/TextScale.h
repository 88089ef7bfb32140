#pragma once
// Text that sits in a box whose height follows the screen height must not
// grow with the width alone: on a screen wider than 4:3 it would no longer
// fit its box. Fonts designed for 800 x 600 therefore scale by the smaller
// of W / 800 and H / 600, which is W / 800 on the 4:3 and 5:4 screens the
// layout was drawn for.
int ScaledTextHeight(int designHeight, int W, int H);
