// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' text files: the three resource scripts, the logo's link, and the prices read from
// the planet catalogue.
#include <tinyxml.h>

#include <cstdio>
#include <string>

#include "tools/art/MenuArt.h"
#include "tools/art/ShellArt.h"

namespace art {

namespace {

// Both pointers are borrowed, not copied. The callers pass string literals, so they stay valid for
// the whole run.
struct Entry {
  const char* name;
  const char* file;
};

// Full-window sprites: the sprite "sprX" on its texture "texSprX".
std::string Backgrounds(std::initializer_list<Entry> entries) {
  std::string text;
  for (const Entry& e : entries) {
    // Skipping the first character drops the lower-case s, so sprMainBg becomes prMainBg and the
    // texture is texSprMainBg. A name must therefore be non-empty and start with s.
    std::string tex = std::string("texS") + (e.name + 1);
    text += "texture " + tex + " file=" + e.file + "\n";
    // The rectangle covers the whole 800 x 600 picture, the size AddMenuScreens gives each
    // background. The two must change together.
    text += std::string("sprite ") + e.name + " texture=" + tex + " rect=0,0,800,600\n";
  }
  return text;
}

std::string Textures(std::initializer_list<Entry> entries) {
  std::string text;
  for (const Entry& e : entries)
    text += std::string("texture ") + e.name + " file=" + e.file + "\n";
  return text;
}

}  // namespace

std::string ResScript() {
  std::string text =
      "# The menus: main menu, players, new player, planet change, options, credits.\n";
  // These paths must match the ones AddMenuScreens registers letter for letter; the script only
  // names the files and nothing here compares the two.
  text += Backgrounds({{"sprMenuMainBg", "res/gui/bg/menu.png"},
                       {"sprMenuProfileBg", "res/gui/bg/profile.png"},
                       {"sprMainBg", "res/gui/bg/main.png"},
                       {"sprPlanetChangeBg", "res/gui/bg/planets.png"},
                       {"sprMenuOptionBg", "res/gui/bg/options.png"},
                       {"sprMenuCredit", "res/gui/bg/credits.png"}});
  text += Textures({{"texButtonGame", "res/gui/buttons/menu_play.png"},
                    {"texButtonProfile", "res/gui/buttons/menu_profiles.png"},
                    {"texButtonOption", "res/gui/buttons/menu_options.png"},
                    {"texButtonCredit", "res/gui/buttons/menu_credits.png"},
                    {"texButtonExit", "res/gui/buttons/menu_exit.png"},
                    {"texButtonBack", "res/gui/buttons/back.png"},
                    {"texButtonProfileCreate", "res/gui/buttons/profile_create.png"},
                    {"texButtonProfileDelete", "res/gui/buttons/profile_delete.png"},
                    {"texButtonProfileChange", "res/gui/buttons/profile_choose.png"},
                    {"texCreateUser", "res/gui/createuser.png"},
                    {"texButtonCreateOk", "res/gui/buttons/create_ok.png"},
                    {"texButtonCreateCancel", "res/gui/buttons/create_cancel.png"},
                    {"texButtonHide", "res/gui/buttons/hide.png"},
                    {"texButtonQuation", "res/gui/buttons/question.png"},
                    {"texTrack", "res/gui/options/track.png"},
                    {"texTracker", "res/gui/options/tracker.png"},
                    {"texCheckBox", "res/gui/options/tick.png"}});
  // Builds fifteen names such as texGrassBall with res/gui/planets/grass_ball.png. The lower-case
  // halves must agree with the prefixes in kPlanets and the suffixes in AddMenuControls.
  for (const char* planet : {"Grass", "Sand", "Snow"}) {
    std::string lower = planet;
    // Shifts one ASCII capital to lower case: G is 71, and 71 - 65 + 97 = 103, which is g. It
    // holds only for words that start with A to Z.
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    for (const char* part : {"Ball", "Enter", "Buy", "Left", "Right"}) {
      std::string file = std::string(part);
      file[0] = static_cast<char>(file[0] - 'A' + 'a');
      text += std::string("texture tex") + planet + part + " file=res/gui/planets/" + lower + "_" +
              file + ".png\n";
    }
  }
  // fntList: 16 px letters and a 1 px outline make a 20 px line, so eleven names fit the list;
  // fntText: a 21 px line, so the entry box is 27 px, the field drawn in texCreateUser. Both are
  // white so that the list's selection tint shows, and outlined so they read on the dark fields.
  text += "font fntList file=fonts/Comfortaa-Bold.ttf size=16 outline=1 outlinecolor=FF3A2614\n";
  text += "font fntText file=fonts/Comfortaa-Bold.ttf size=17 outline=1 outlinecolor=FF1A1430\n";
  return text;
}

std::string CommonScript() {
  std::string text = "# Shared by every screen: the cursor, the message box, the score font.\n";
  text += "texture texCursor file=res/gui/cursor.png\n";
  text += "sprite sprMenuMainCursor texture=texCursor rect=0,0,32,32 hotspot=0,0\n";
  // Counts from 1 to 20 inclusive, whereas the help pages count from 0.
  for (int i = 1; i <= 20; ++i) {
    text += "texture texBox" + std::to_string(i) + " file=res/gui/msg/box" + std::to_string(i) +
            ".png\n";
  }
  text += Textures({{"texButtonMsgOk", "res/gui/buttons/msg_ok.png"},
                    {"texButtonMsgYes", "res/gui/buttons/msg_yes.png"},
                    {"texButtonMsgNo", "res/gui/buttons/msg_no.png"},
                    {"texPopUp", "res/gui/popup.png"},
                    {"texBasket", "res/gui/buttons/basket.png"}});
  // fntScore: digits about 30 px high with their outline, bold enough to read over any picture.
  text += "font fntScore file=fonts/Comfortaa-Bold.ttf size=32 outline=2 outlinecolor=FF5A3A1A\n";
  return text;
}

std::string HelpScript() {
  std::string text = "# The help screen: seven pages and their buttons, loaded when first shown.\n";
  // texButtonBack is also declared in ResScript with the same file, so a new path has to be
  // entered in both places.
  text += Textures({{"texButtonPrew", "res/gui/buttons/help_prev.png"},
                    {"texButtonNext", "res/gui/buttons/help_next.png"},
                    {"texButtonBack", "res/gui/buttons/back.png"}});
  for (int i = 0; i < 7; ++i) {
    text +=
        "texture tex" + std::to_string(i) + " file=res/help/page" + std::to_string(i) + ".png\n";
  }
  return text;
}

// The address is inserted unchanged, so a line break inside it would start another line of the
// shortcut. IsWebAddress is the test that rejects such characters.
std::string WebsiteShortcut(const std::string& url) {
  return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

bool IsWebAddress(const std::string& url) {
  bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // Accepts only codes 33 to 126, so spaces, control characters and non-ASCII bytes fail. The
  // unsigned type keeps bytes from 128 up from turning negative.
  for (unsigned char c : url) web = web && c > 32 && c < 127;
  return web && url.size() > 8;
}

// On failure it returns false and sets the error text, but costs read before the bad entry are
// already stored in inputs. On success the error text is left alone.
bool ReadPlanetCosts(const std::string& path, MenuInputs* inputs, std::string* error) {
  TiXmlDocument doc;
  if (!doc.LoadFile(path.c_str())) {
    *error = path + ": " + doc.ErrorDesc();
    return false;
  }
  const TiXmlElement* root = doc.RootElement();
  int count = 0;
  // Only direct children of the root count, and reading stops after the third, so later Planet
  // elements are not checked. With no root the loop is skipped and the count test below reports 0
  // planets.
  for (const TiXmlElement* p = root ? root->FirstChildElement("Planet") : nullptr;
       p != nullptr && count < 3; p = p->NextSiblingElement("Planet"), ++count) {
    int cost = 0;
    // A missing or non-numeric cost fails here as well as a negative one. Zero passes, and
    // DrawPlanetBuy then writes the word for free instead of a number. The planet number in the
    // message counts from 0.
    if (p->QueryIntAttribute("cost", &cost) != TIXML_SUCCESS || cost < 0) {
      *error = path + ": planet " + std::to_string(count) + " has no valid cost";
      return false;
    }
    // Stored by position in the catalogue, not by name. AddMenuControls pairs entry i with
    // kPlanets[i], so the catalogue must list grass, sand and snow in that order.
    inputs->planetCost[count] = cost;
  }
  if (count < 3) {
    *error = path + ": lists " + std::to_string(count) + " planets, the game needs three";
    return false;
  }
  return true;
}

ArtSet MenuSet(const MenuInputs& inputs) {
  ArtSet set;
  // Big pictures first: they take longest, and the writer hands out jobs in order.
  AddMenuScreens(set, inputs);
  AddHelpPages(set, inputs);
  AddMessageBoxes(set);
  AddMenuControls(set, inputs);
  set.AddText("res.res", ResScript);
  set.AddText("common.res", CommonScript);
  set.AddText("res/help.res", HelpScript);
  // The same condition guards the logo pictures in AddMenuScreens, so the link file and the logo
  // appear or vanish together.
  if (!inputs.websiteUrl.empty()) {
    // The lambda captures its own copy of the address, so it does not depend on inputs outliving
    // this call.
    std::string url = inputs.websiteUrl;
    set.AddText("website.url", [url] { return WebsiteShortcut(url); });
  }
  return set;
}

ArtSet GameArtSet(const MenuInputs& inputs) {
  ArtSet set = ShellSet();
  set.Append(MenuSet(inputs));
  return set;
}

}  // namespace art
