// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/PuzzleHint.h"

#include <tinyxml.h>

#include <cmath>
#include <optional>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/XmlLimits.h"
#include "puzzle/PuzzleBoard.h"

namespace {

constexpr const char* kHintFile = "res/xml_data/help_puzzle.xml";

float Attribute(const TiXmlElement* e, const char* name) {
  double v = 0;
  // A missing or unreadable attribute counts as 0.
  if (e->QueryDoubleAttribute(name, &v) != TIXML_SUCCESS || !std::isfinite(v)) return 0;
  // The finiteness test in front keeps a NaN or infinity out of the step times, where it would
  // upset the comparisons in Update.
  return static_cast<float>(v);
}

}  // namespace

PuzzleHint::PuzzleHint() = default;

PuzzleHint::~PuzzleHint() {
  // The sprite goes first because it still refers to a texture that Clear frees.
  sprite.reset();
  Clear();
}

void PuzzleHint::Load() {
  Load(files::GameFolder() + kHintFile);
}

void PuzzleHint::Load(const std::string& path) {
  TiXmlDocument doc;
  std::string why;
  std::optional<std::string> text = files::ReadAll(path, files::kMaxTextFile, &why);
  TiXmlElement* root = text && xmllimits::Parse(*text, doc, &why) ? doc.RootElement() : nullptr;
  if (!text) LogLine(why);
  if (text && !root) Log("%s cannot be used: %s", path.c_str(), why.c_str());
  if (!root) {
    // The game's own wording, the English "puzzle" in it included: keep it as it stands.
    hge->System_MessageBox("Не удалось загрузить xml файл подсказки puzzle", "Ошибка!", true);
    enabled = false;
    return;
  }
  std::string folder = files::GameFolder();
  // Tag names are not checked: each child element of the root becomes a step, in file order.
  for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    HintStep step;
    step.appear = Attribute(e, "time_appearance");
    step.show = Attribute(e, "time_show");
    step.disappear = Attribute(e, "time_disappearance");
    step.x = Attribute(e, "x");
    step.y = Attribute(e, "y");
    step.w = Attribute(e, "w");
    step.h = Attribute(e, "h");
    // The click area is kept as corners: x 100 with w 200 gives a right edge of 300.
    step.area = hgeRect(step.x, step.y, step.x + step.w, step.y + step.h);
    const char* picture = e->GetText();
    step.texture = hge->Texture_Load((folder + (picture ? picture : "")).c_str());
    steps.push_back(step);
  }
  if (!steps.empty()) {
    const HintStep& first = steps[current];
    sprite = std::make_unique<hgeSprite>(first.texture, 0, 0, first.w, first.h);
    // Alpha 0 keeps the picture invisible until Update works out its first opacity.
    sprite->SetColor(0x00FFFFFF);
  }
}

bool PuzzleHint::Update(float dt) {
  clock += dt;
  if (steps.empty()) {
    enabled = false;
    return false;
  }
  if (current >= static_cast<int>(steps.size())) return false;
  HintStep* step = &steps[current];
  float px = 0, py = 0;
  hge->Input_GetMousePos(&px, &py);
  // The mouse is read from the engine, not from FrameInput, so the click still counts here after
  // Shield has hidden it from the board.
  if (hge->Input_KeyUp(HGEK_LBUTTON) && step->area.TestPoint(px, py)) {
    step->clicks += 1;
    if (step->clicks == 1) {
      clock = step->appear + step->show;
      // The count moves past 1, so later clicks cannot set the clock back and restart the
      // fade-out.
      step->clicks = 2;
    }
  }
  float a;
  if (clock < step->appear) {
    // An appear time of 0 never gets here, as the clock is then not below it, so nothing is
    // divided by zero.
    a = clock / step->appear;
  } else if (clock < step->appear + step->show) {
    a = 1;
  } else if (clock < step->appear + step->show + step->disappear) {
    a = step->disappear == 0 ? 0
                             : std::fabs(1 - (clock - step->appear - step->show) / step->disappear);
  } else {
    current += 1;
    if (current >= static_cast<int>(steps.size())) {
      Clear();
      return false;
    }
    step = &steps[current];
    sprite->SetTexture(step->texture);
    // One sprite serves all steps, so its size must follow the new picture.
    sprite->SetTextureRect(0, 0, step->w, step->h, true);
    clock = 0;
    a = 0;
  }
  a = std::fmin(std::fmax(a, 0.0f), 1.0f);
  // Opacity goes into the top byte: 0.5 becomes 127, giving 0x7FFFFFFF.
  sprite->SetColor((static_cast<uint32_t>(a * 255) << 24) | 0x00FFFFFF);
  return true;
}

void PuzzleHint::Draw() {
  if (!Showing() || !sprite) return;
  const HintStep& step = steps[current];
  sprite->Render(step.x, step.y);
}

void PuzzleHint::Clear() {
  enabled = false;
  pressHeld = false;
  for (HintStep& step : steps)
    if (step.texture) hge->Texture_Free(step.texture);
  // Emptying the list keeps a second Clear, such as the destructor's, from freeing a texture
  // twice.
  steps.clear();
}

void PuzzleHint::Shield(FrameInput& in) {
  if (!Showing()) {
    pressHeld = false;
    return;
  }
  if (in.leftDown && steps[current].area.TestPoint(in.x, in.y)) pressHeld = true;
  if (!pressHeld) return;
  // The flag drops before the fields are blanked, so the release itself is still withheld from the
  // board.
  if (in.leftUp || !in.leftHeld) pressHeld = false;
  in.leftDown = in.leftHeld = in.leftUp = false;
}
