// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Splash.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/Shell.h"
#include "platform/EngineRef.h"
#include "platform/Files.h"
#include "platform/XmlLimits.h"
#include "platform/hgeSprite.h"

namespace {

// A missing, malformed or non-finite number becomes 0, so that phase of the picture takes no time.
// A NaN let through would make the time comparisons in Update false.
float FloatAttribute(const TiXmlElement* e, const char* name) {
  double value = 0;
  if (e->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS || !std::isfinite(value)) return 0;
  return static_cast<float>(value);
}

// A click or one of the keys that dismiss things: the player has seen enough of this picture.
bool SkipAsked() {
  EngineRef hge;
  bool asked = false;
  for (int key : {HGEK_LBUTTON, HGEK_ESCAPE, HGEK_SPACE, HGEK_ENTER})
    asked = asked || hge->Input_KeyDown(key);
  return asked;
}

}  // namespace

SplashSequence::SplashSequence() = default;

SplashSequence::~SplashSequence() = default;

void SplashSequence::Start() {
  EngineRef hge;
  current = 0;
  clockTime = 0;
  skipped = false;
  std::string path = ExeFolder() + "res/splashes/splashes.xml";
  // Read the bytes ourselves: the XML library aborts on a folder given as a file.
  std::string why;
  std::optional<std::string> text = files::ReadAll(path, files::kMaxTextFile, &why);
  TiXmlDocument doc;
  const TiXmlElement* root =
      text && xmllimits::Parse(*text, doc, &why) ? doc.RootElement() : nullptr;
  // On failure the list stays empty, and the first Update then clears the active flag, so the game
  // goes on without pictures.
  if (!root) {
    hge->System_Log("Cannot read %s", path.c_str());
    hge->System_Log("%s", why.c_str());
    // The game's own wording, its "сплэшей" included: keep it as it stands.
    hge->System_MessageBox("Не удалось загрузить xml файл сплэшей", "Ошибка!", true);
    return;
  }
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* picture = e->GetText();
    // An element without text, or one naming a file that is not there, is passed over without a
    // message.
    if (!picture || !*picture) continue;
    std::string file = ExeFolder() + picture;
    if (!files::IsFile(file)) continue;
    SplashEntry entry;
    entry.timeAppearance = FloatAttribute(e, "time_appearance");
    entry.timeShow = FloatAttribute(e, "time_show");
    entry.timeDisappearance = FloatAttribute(e, "time_disappearance");
    entry.texture = hge->Texture_Load(file.c_str(), 0, false);
    // A picture that exists but cannot be decoded would flash as a blank rectangle: skip it.
    if (entry.texture) splashes.push_back(entry);
  }
  if (!splashes.empty()) {
    HTEXTURE tex = splashes[0].texture;
    sprite = std::make_unique<hgeSprite>(tex, 0, 0,
                                         static_cast<float>(hge->Texture_GetWidth(tex, false)),
                                         static_cast<float>(hge->Texture_GetHeight(tex, false)));
    // The colour multiplies the picture, so opaque black hides it until Update raises the
    // brightness.
    sprite->SetColor(0xFF000000);
  }
}

// Brightness k climbs from 0 to 1 over a, holds for s and falls back over d. With a = 1, s = 2, d
// = 1, a clock of 0.5 gives k = 0.5 and grey 127, and 3.25 gives k = 0.75 and grey 191. Returns 0
// once no picture is left.
int SplashSequence::Update(float dt) {
  clockTime += dt;
  float k = 0;
  if (splashes.empty()) {
    active = false;
    return 0;
  }
  if (current >= splashes.size()) {
    Finish();
    return 0;
  }
  const SplashEntry& e = splashes[current];
  float a = e.timeAppearance, s = e.timeShow, d = e.timeDisappearance;
  // Asked only before the fade-out, so a second click cannot start the fade again.
  if (clockTime < a + s && SkipAsked()) {
    // Fade out from the brightness shown now, so a picture still fading in does not flash.
    float shown = clockTime < a ? clockTime / a : 1;
    // With a = 1, s = 2, d = 1 and a skip at 0.25, shown is 0.25 and the clock jumps to 3.75,
    // where the fade-out gives k = 0.25 again.
    clockTime = a + s + d * (1 - shown);
    skipped = true;
  }
  if (clockTime < a) {
    k = clockTime / a;
  } else if (clockTime < a + s) {
    k = 1;
  } else if (clockTime < a + s + d) {
    k = d == 0 ? 0 : std::fabs(1 - (clockTime - a - s) / d);
  } else {
    // k is still 0 here, so the pictures change on a black frame. After the last one the clock is
    // left alone and the next call goes to Finish.
    current += 1;
    if (current < splashes.size() && sprite) {
      EngineRef hge;
      HTEXTURE tex = splashes[current].texture;
      sprite->SetTexture(tex);
      sprite->SetTextureRect(0, 0, static_cast<float>(hge->Texture_GetWidth(tex, false)),
                             static_cast<float>(hge->Texture_GetHeight(tex, false)), true);
      clockTime = 0;
      skipped = false;
    }
  }
  int g = static_cast<int>(k * 255);
  if (g < 0) g = 0;
  if (g > 255) g = 255;
  if (sprite)
    sprite->SetColor(0xFF000000u | (static_cast<uint32_t>(g) << 16) |
                     (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(g));
  return 1;
}

bool SplashSequence::Skipping() const {
  return active && current < splashes.size() && skipped;
}

// The span at full brightness, from the end of the fade-in up to, but not including, the start of
// the fade-out; with a show time of 0 it is never true.
bool SplashSequence::Steady() const {
  if (!active || current >= splashes.size()) return false;
  const SplashEntry& e = splashes[current];
  return clockTime >= e.timeAppearance && clockTime < e.timeAppearance + e.timeShow;
}

void SplashSequence::Finish() {
  active = false;
  EngineRef hge;
  // The entries stay in the list, so each handle is zeroed to leave no freed texture behind in it.
  for (SplashEntry& e : splashes) {
    hge->Texture_Free(e.texture);
    e.texture = 0;
  }
}
