// Placements of controls: the four numbers of an hgeRect read as x, y, width and height rather
// than two corners, so a layout table can be written down as it is drawn.
#pragma once

#include "platform/hgeRect.h"

// x1 = left, y1 = top, x2 = width, y2 = height.
using PlacedRect = hgeRect;
