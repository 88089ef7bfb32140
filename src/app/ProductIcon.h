#pragma once
// The product's icon, the menu entry's picture (a lake below hills at
// dusk), drawn for the window system at the sizes it asks for.
#include <QIcon>

QIcon ProductIcon();
