// SPDX-License-Identifier: GPL-3.0-or-later
// The twenty message pictures of the message box. Each slides down to (150, 150) and carries its
// own words; the box's buttons are drawn over its lower band (picture y 225 to 275), so the words
// stay above y 215.
#include <functional>
#include <string>

#include "tools/art/Icons.h"
#include "tools/art/MenuArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Widgets.h"
#include "tools/art/Words.h"

namespace art {

namespace {

using IconFn = std::function<void(cairo_t*, double cx, double cy)>;

// One picture as a row of data: DrawMessage passes both ids through Tr when it draws, so the table
// itself holds no translated words. The icon draws around the centre it is given and must leave
// room for the words to its right.
struct Message {
  int number;
  const char* heading;  // the ids of the words
  const char* text;
  IconFn icon;
  // Lines the words may take: four end above the buttons' band; the won box's two leave the game
  // room to write the points won under them (kWonLineTop).
  int lines = 4;
};

// The middle coin comes last so that it overlaps the two behind it.
void CoinPile(cairo_t* cr, double cx, double cy) {
  DrawCoin(cr, cx - 22, cy + 22, 22);
  DrawCoin(cr, cx + 24, cy + 18, 20);
  DrawCoin(cr, cx, cy - 14, 26);
}

void EmptyPurse(cairo_t* cr, double cx, double cy) {
  DrawCoin(cr, cx - 6, cy + 6, 34);
  // A little frown on the coin: not enough of them.
  DrawCross(cr, cx + 30, cy - 30, 30);
}

// Shared by boxes 5, 6, 18 and 19, so a planet looks the same whether the box asks or refuses. The
// refusing boxes add their padlock afterwards, which puts it on top of the planet.
void PlanetAndCoin(cairo_t* cr, double cx, double cy, PlanetKind kind) {
  DrawPlanet(cr, kind, cx - 6, cy + 4, 38);
  DrawCoin(cr, cx + 34, cy + 34, 19);
}

// The file name comes from the number field and not from the position, which is why 18 and 19 can
// stand before 17. Each number must be used once, or two rows would ask for the same picture.
const Message kMessages[] = {
    {1, "box.1.title", "box.1.text",
     [](cairo_t* cr, double cx, double cy) {
       DrawPerson(cr, cx - 4, cy + 4, 96, ui::kGreen);
       DrawStar(cr, cx + 34, cy - 34, 16, Color::Rgb(0xFFD23C));
     }},
    {2, "box.2.title", "box.2.text", EmptyPurse},
    {3, "box.3.title", "box.3.text", CoinPile},
    {4, "box.4.title", "box.4.text",
     [](cairo_t* cr, double cx, double cy) {
       DrawCreature(cr, cx, cy + 10, 40, ui::kTurquoise);
       DrawCoin(cr, cx + 36, cy - 36, 18);
     }},
    {5, "box.5.title", "box.5.text",
     [](cairo_t* cr, double cx, double cy) { PlanetAndCoin(cr, cx, cy, PlanetKind::Sand); }},
    {6, "box.6.title", "box.6.text",
     [](cairo_t* cr, double cx, double cy) {
       PlanetAndCoin(cr, cx, cy, PlanetKind::Snow);
       DrawPadlock(cr, cx - 6, cy + 12, 34, Color::Rgb(0xFFC93C));
     }},
    {7, "box.7.title", "box.7.text",
     [](cairo_t* cr, double cx, double cy) {
       // The step of 46 equals the chip size, so the four chips meet in a block around the centre.
       // The clock follows them and covers the lower right.
       DrawChip(cr, 0, cx - 46, cy - 46, 46);
       DrawChip(cr, 4, cx, cy - 46, 46);
       DrawChip(cr, 3, cx - 46, cy, 46);
       DrawChip(cr, 2, cx, cy, 46);
       DrawClock(cr, cx + 30, cy + 30, 20);
     }},
    {8, "box.8.title", "box.8.text",
     [](cairo_t* cr, double cx, double cy) {
       DrawStar(cr, cx, cy, 48, Color::Rgb(0xFFD23C));
       DrawSparkle(cr, cx - 44, cy - 38, 10, Color{1, 1, 1, 1});
       DrawSparkle(cr, cx + 46, cy + 30, 8, Color{1, 1, 1, 1});
     },
     2},
    {9, "box.9.title", "box.9.text",
     [](cairo_t* cr, double cx, double cy) { DrawClock(cr, cx, cy + 6, 44); }},
    {10, "box.10.title", "box.10.text",
     [](cairo_t* cr, double cx, double cy) { DrawPencil(cr, cx, cy, 92); }},
    {11, "box.11.title", "box.11.text",
     [](cairo_t* cr, double cx, double cy) {
       DrawPerson(cr, cx - 6, cy + 4, 96, Color::Rgb(0x9AA8BA));
       DrawCross(cr, cx + 34, cy - 32, 36);
     }},
    {12, "box.12.title", "box.12.text",
     [](cairo_t* cr, double cx, double cy) {
       DrawPlanet(cr, PlanetKind::Grass, cx - 20, cy + 18, 30);
       DrawPlanet(cr, PlanetKind::Snow, cx + 30, cy - 30, 20, PlanetLook{true, false});
       DrawArrow(cr, cx + 18, cy + 30, 40, -0.8, ui::kOrange);
     }},
    {13, "box.13.title", "box.13.text",
     [](cairo_t* cr, double cx, double cy) { DrawDoor(cr, cx, cy, 100); }},
    {14, "box.14.title", "box.14.text",
     [](cairo_t* cr, double cx, double cy) {
       DrawPerson(cr, cx - 6, cy + 4, 96, ui::kOrange);
       DrawTick(cr, cx + 34, cy - 30, 38);
     }},
    {15, "box.15.title", "box.15.text",
     [](cairo_t* cr, double cx, double cy) {
       DrawPerson(cr, cx - 22, cy + 8, 84, ui::kBlue);
       DrawPerson(cr, cx + 22, cy + 8, 84, ui::kBlue);
     }},
    {16, "box.16.title", "box.16.text",
     [](cairo_t* cr, double cx, double cy) { DrawBasket(cr, cx - 46, cy - 40, 92, 92); }},
    // The purchase pictures show the planet being bought: 5 and 19 ask, 18 and 6 refuse.
    {18, "box.18.title", "box.18.text",
     [](cairo_t* cr, double cx, double cy) {
       PlanetAndCoin(cr, cx, cy, PlanetKind::Sand);
       DrawPadlock(cr, cx - 6, cy + 12, 34, Color::Rgb(0xFFC93C));
     }},
    {19, "box.19.title", "box.19.text",
     [](cairo_t* cr, double cx, double cy) { PlanetAndCoin(cr, cx, cy, PlanetKind::Snow); }},
    {17, "box.17.title", "box.17.text",
     [](cairo_t* cr, double cx, double cy) {
       // Only two opposite quarters of the block hold a chip, which leaves the upper right one
       // free for the cross.
       DrawChip(cr, 1, cx - 46, cy - 46, 46);
       DrawChip(cr, 5, cx, cy, 46);
       DrawCross(cr, cx + 30, cy - 30, 36);
     }},
    {20, "box.20.title", "box.20.text",
     [](cairo_t* cr, double cx, double cy) {
       // The lower right quarter stays empty for the clock, while the cross goes over the upper
       // right chip and so must be drawn after it.
       DrawChip(cr, 0, cx - 46, cy - 46, 46);
       DrawChip(cr, 3, cx, cy - 46, 46);
       DrawChip(cr, 2, cx - 46, cy, 46);
       DrawClock(cr, cx + 24, cy + 24, 20);
       DrawCross(cr, cx + 30, cy - 30, 36);
     }},
};

// Paints from back to front: card, well, icon, then words. The text column starts at x 178; with
// widths of 288 and 292 it ends at 466 and 470, inside the card's right edge at 492.
void DrawMessage(const Canvas& canvas, Fonts& fonts, const Message& m) {
  cairo_t* cr = canvas.cr();
  DrawCard(cr, {8, 8, 484, 282}, 34);
  // The well the buttons rest in.
  RoundedRect(cr, 40, 218, 420, 64, 26);
  // The well spans y 218 to 282, which leaves 7 px above and below the buttons' band. Its partial
  // alpha lets the card's own shading show through.
  SetColor(cr, Color::Rgb(0xF0D3A0, 0.55));
  cairo_fill(cr);
  m.icon(cr, 96, 114);
  const std::string title = Tr(m.heading);
  TextStyle heading = HeadingStyle(fonts, 30);
  // Translated headings differ in length, so the size is fitted to the actual string before it is
  // drawn.
  heading.size = FitSize(title, heading, 288, 40, 30);
  DrawText(cr, title, 178, 76, Align::Left, heading);
  DrawParagraph(cr, Tr(m.text), 178, 118, 292, 28, m.lines, Align::Left, BodyStyle(fonts, 21));
}

}  // namespace

// Registers one 500 by 300 picture for each row; row 8, for example, becomes res/gui/msg/box8.png.
void AddMessageBoxes(ArtSet& set) {
  for (const Message& m : kMessages) {
    // The lambda keeps a copy of this pointer. It points into the static table, so it stays valid
    // however long after the loop the lambda runs.
    const Message* message = &m;
    set.Add("res/gui/msg/box" + std::to_string(m.number) + ".png", 500, 300,
            [message](const Canvas& c, Fonts& f) { DrawMessage(c, f, *message); });
  }
}

}  // namespace art
