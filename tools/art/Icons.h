// SPDX-License-Identifier: GPL-3.0-or-later
// Small pictures that the menus, messages and help pages share: coins, stars, the clock, locks,
// arrows, people, the basket, the game board's cells and its chips. All are outlined in ink and
// shaded from the upper left, like the rest of the game.
#pragma once

#include <cairo.h>

#include "tools/art/Draw.h"

namespace art {

// Fills the path with fill after stroking it in ink (width is the visible outline).
void InkFill(cairo_t* cr, const PathFn& path, const Color& fill, double width);
void InkFillPattern(cairo_t* cr, const PathFn& path, cairo_pattern_t* fill, double width);

void DrawCoin(cairo_t* cr, double cx, double cy, double r);
void DrawStar(cairo_t* cr, double cx, double cy, double r, const Color& color);
void DrawClock(cairo_t* cr, double cx, double cy, double r);
// A padlock about size tall, body in the given colour.
void DrawPadlock(cairo_t* cr, double cx, double cy, double size, const Color& body);
// A fat arrow pointing at angle (radians, 0 = right), length long, centred on (cx, cy).
void DrawArrow(cairo_t* cr, double cx, double cy, double length, double angle, const Color& color);
// A little round player figure about size tall.
void DrawPerson(cairo_t* cr, double cx, double cy, double size, const Color& shirt);
// A green tick and a red cross, about size across.
void DrawTick(cairo_t* cr, double cx, double cy, double size);
void DrawCross(cairo_t* cr, double cx, double cy, double size);
// A wicker basket in the box.
void DrawBasket(cairo_t* cr, double x, double y, double w, double h);
void DrawDoor(cairo_t* cr, double cx, double cy, double size);
void DrawPencil(cairo_t* cr, double cx, double cy, double size);
// A cute round creature (the planets' inhabitants) of radius r.
void DrawCreature(cairo_t* cr, double cx, double cy, double r, const Color& body);
void DrawSpeaker(cairo_t* cr, double cx, double cy, double size, int waves);
void DrawNote(cairo_t* cr, double cx, double cy, double size);
void DrawMonitor(cairo_t* cr, double cx, double cy, double size);
void DrawMiniCursor(cairo_t* cr, double x, double y, double size);
void DrawFlame(cairo_t* cr, double cx, double cy, double size);
void DrawBolt(cairo_t* cr, double cx, double cy, double size);
// The little hand that shows a click, its fingertip at (x, y).
void DrawPointer(cairo_t* cr, double x, double y, double size);

// ----------------------------------------------------------------------------- the board
// The six chip colours of the help pictures, kind 0 to 5.
Color ChipColor(int kind);
// A chip of kind in the cell at (x, y) of size cell.
void DrawChip(cairo_t* cr, int kind, double x, double y, double cell);
// A board's ground: cols x rows cells of size cell at (x, y); holes (mask '.') are left empty.
// mask has rows strings of cols characters, or is empty for a full board.
void DrawBoard(cairo_t* cr, double x, double y, int cols, int rows, double cell,
               const char* const* mask = nullptr);
// A tile of one or two layers under a chip.
void DrawTile(cairo_t* cr, double x, double y, double cell, int layers);
// A lock of level 1 or 2 over a chip.
void DrawLock(cairo_t* cr, double x, double y, double cell, int level);
// A vertical bonus meter filled to share 0..1; fire (true) or light.
void DrawMeter(cairo_t* cr, double x, double y, double w, double h, double share, bool fire);

}  // namespace art
