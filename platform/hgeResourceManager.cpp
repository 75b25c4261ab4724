// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeResourceManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/Files.h"

// Reads a text script that declares textures, sprites, animations, fonts and particle systems, and
// builds each one on demand. ChangeScript empties the manager, Parse joins and splits the lines,
// ParseDeclaration turns each declaration into a Resource with the help of Fields, and
// CheckReferences drops those whose references do not fit. The getters and Precache call Make,
// which makes a resource's source first and remembers it; Free follows those links the other way.
// The map resources owns the declared records, and order lists the same records in script order.
enum ResourceKind { kTexture, kSprite, kAnimation, kFont, kParticle };

// One declaration and, after Make, the object built from it. Free drops only the built part, so
// the same record can be made again from its parsed fields. Fields that belong to another kind
// keep their defaults.
struct hgeResourceManager::Resource {
  ResourceKind kind = kTexture;
  std::string name;
  // Stays 0 for a texture reached by its file path instead of a declaration; Make chooses its log
  // message by that.
  int line = 0;
  int group = 0;

  // texture, font
  std::string file;
  // sprite, animation
  std::string textureRef;  // empty: no texture
  // The last two numbers are width and height; the parser refuses negative ones.
  float rect[4] = {0, 0, 0, 0};
  float hotspot[2] = {0, 0};
  uint32_t color = 0xFFFFFFFF;
  int blend = BLEND_DEFAULT;
  bool flipX = false, flipY = false;
  int frames = 1;
  float fps = 1;
  int mode = HGEANIM_FWD | HGEANIM_LOOP;
  // font
  hgeFontStyle style;
  float scale = 1, tracking = 0, spacing = 1;
  // particle
  std::string spriteRef;
  hgeParticleSystemInfo info;

  // What was made; all empty until Make.
  bool made = false;
  // Speaks for this resource alone: a sprite whose texture could not be loaded keeps false here,
  // and Make finds the fault by walking the source links.
  bool failed = false;
  Resource* source = nullptr;  // the texture or sprite this was made from
  HTEXTURE tex = 0;
  std::unique_ptr<hgeSprite> sprite;
  std::unique_ptr<hgeAnimation> animation;
  std::unique_ptr<hgeFont> font;
  std::unique_ptr<hgeParticleSystem> particle;
};

namespace {

const char* KindName(ResourceKind kind) {
  switch (kind) {
    case kTexture:
      return "texture";
    case kSprite:
      return "sprite";
    case kAnimation:
      return "animation";
    case kFont:
      return "font";
    case kParticle:
      return "particle";
  }
  return "?";
}

constexpr float kPi = 3.14159265358979f;

// Splits one physical line into words. Double quotes keep spaces and '#' inside a value; a '#'
// at the start of a word begins a comment. An unquoted backslash ending the last word asks for
// the next line to be joined on.
bool SplitLine(std::string_view line, std::vector<std::string>* words, bool* continues,
               std::string* error) {
  *continues = false;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    bool lastQuoted = false;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"') {
        quoted = !quoted;
        lastQuoted = true;
      } else if (!quoted && (c == ' ' || c == '\t')) {
        break;
      } else {
        word += c;
        // Tells whether the word ended inside or right after quotes. A quoted value that ends in a
        // backslash is then taken as it is and does not pull in the next line.
        lastQuoted = quoted;
      }
    }
    if (quoted) {
      *error = "unclosed quote";
      return false;
    }
    // Only blanks or a comment may follow the word for its backslash to count, so a backslash
    // followed by " # note" still joins the next line.
    bool last = true;
    for (size_t j = i; j < line.size(); ++j) {
      if (line[j] == '#') break;
      if (line[j] != ' ' && line[j] != '\t') {
        last = false;
        break;
      }
    }
    if (last && !lastQuoted && !word.empty() && word.back() == '\\') {
      word.pop_back();
      *continues = true;
    }
    // A backslash standing alone is empty by now and adds no word. The next line's words are
    // appended to the same vector, so a word cannot itself run across two lines.
    if (!word.empty()) words->push_back(word);
  }
  return true;
}

// Empty parts are kept: "1,,2" gives three parts, and ToFloat then rejects the middle one. An
// empty string gives one empty part, so the result has at least one element.
std::vector<std::string_view> SplitCommas(std::string_view s) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = s.find(',', start);
    parts.push_back(s.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

bool ToFloat(std::string_view s, bool angle, float* out) {
  float scale = 1;
  // With angle set, "90deg" becomes 90 * pi / 180, about 1.571; a number without the suffix is
  // taken as radians. The size check leaves a bare "deg" to fail as a number.
  if (angle && s.size() > 3 && s.substr(s.size() - 3) == "deg") {
    s.remove_suffix(3);
    scale = kPi / 180.0f;
  }
  // from_chars accepts a leading minus but no plus, so the plus is cut off by hand.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "1.5px" fails. from_chars also reads "inf" and "nan", which
  // isfinite turns away.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
    return false;
  *out = v * scale;
  return true;
}

bool ToInt(std::string_view s, int* out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "12.5" fails because reading stops at the point, and a number too large for int fails through
  // ec; in both cases *out is left untouched.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
  *out = v;
  return true;
}

// Six digits are RRGGBB and come out opaque, so "FF8000" gives 0xFFFF8000; eight digits carry
// their own alpha in front. The 0x prefix goes first, because from_chars does not know it and it
// must not count as digits.
bool ToColor(std::string_view s, uint32_t* out) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.size() != 6 && s.size() != 8) return false;
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  *out = s.size() == 6 ? (0xFF000000u | v) : v;
  return true;
}

// The key=value words of one declaration. Every reader returns false with `error` set when the
// value is present but unusable, so that a chain of && stops at the first fault.
class Fields {
 public:
  std::string error;

  // Splits at the first '=', so a value may contain further ones: "file=a=b" has the value "a=b".
  // An empty value is stored here and noted as an error only when Find looks it up.
  bool Add(const std::string& word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return Fail("expected key=value, got '" + word + "'");
    std::string key = word.substr(0, eq);
    for (const auto& [k, v] : values)
      if (k == key) return Fail("key '" + key + "' given twice");
    values.emplace_back(key, word.substr(eq + 1));
    return true;
  }

  // The first key not in the list, or null.
  const std::string* Unknown(std::initializer_list<std::string_view> allowed) const {
    for (const auto& [k, v] : values) {
      bool known = false;
      for (std::string_view a : allowed) known = known || k == a;
      if (!known) return &k;
    }
    return nullptr;
  }

  bool Text(const char* key, std::string* out, bool required) {
    const std::string* v = Find(key, required);
    // Null means either absent or faulty, and error tells them apart. For an absent optional key
    // it is still empty, so the call succeeds and *out keeps the caller's default. This works only
    // while no earlier fault is recorded, hence the && chains.
    if (!v) return error.empty();
    *out = *v;
    return true;
  }

  // minCount..maxCount comma-separated numbers; *count gets how many were given.
  bool Floats(const char* key, float* out, int minCount, int maxCount, bool required,
              int* count = nullptr, bool angle = false) {
    // Reset first, so that an absent key reports 0 and the caller can tell it from a given value.
    if (count) *count = 0;
    const std::string* v = Find(key, required);
    if (!v) return error.empty();
    const auto parts = SplitCommas(*v);
    const int n = static_cast<int>(parts.size());
    if (n < minCount || n > maxCount) {
      if (minCount == maxCount)
        return Fail("'" + std::string(key) + "' needs " + std::to_string(minCount) +
                    (minCount == 1 ? " number" : " numbers") + ", got '" + *v + "'");
      return Fail("'" + std::string(key) + "' needs " + std::to_string(minCount) + " to " +
                  std::to_string(maxCount) + " numbers, got '" + *v + "'");
    }
    // Numbers are written as they are read, so a bad third number leaves the first two already
    // changed in out. Callers give up the whole declaration on false.
    for (int i = 0; i < n; ++i)
      if (!ToFloat(parts[i], angle, &out[i]))
        return Fail("bad number '" + std::string(parts[i]) + "' in '" + key + "'");
    if (count) *count = n;
    return true;
  }

  bool Float(const char* key, float* out, bool angle = false) {
    return Floats(key, out, 1, 1, false, nullptr, angle);
  }

  // A range "min,max" or a single value for both.
  bool Range(const char* key, float* lo, float* hi, bool angle = false) {
    float v[2];
    int n = 0;
    if (!Floats(key, v, 1, 2, false, &n, angle)) return false;
    // "2,5" gives 2 to 5 and "3" gives 3 to 3. For an absent key n is 0, v was never filled, and
    // the caller's defaults must stay.
    if (n >= 1) *lo = *hi = v[0];
    if (n == 2) *hi = v[1];
    return true;
  }

  bool Int(const char* key, int* out, int min, bool required) {
    const std::string* v = Find(key, required);
    if (!v) return error.empty();
    int n = 0;
    if (!ToInt(*v, &n)) return Fail("bad whole number '" + *v + "' in '" + key + "'");
    if (n < min) return Fail("'" + std::string(key) + "' must be at least " + std::to_string(min));
    *out = n;
    return true;
  }

  bool Bool(const char* key, bool* out) {
    const std::string* v = Find(key, false);
    if (!v) return true;
    if (*v == "1" || *v == "yes" || *v == "true") {
      *out = true;
    } else if (*v == "0" || *v == "no" || *v == "false") {
      *out = false;
    } else {
      return Fail("'" + std::string(key) + "' must be 0 or 1, got '" + *v + "'");
    }
    return true;
  }

  bool Color(const char* key, uint32_t* out) {
    const std::string* v = Find(key, false);
    if (!v) return true;
    if (!ToColor(*v, out)) return Fail("bad colour '" + *v + "' in '" + key + "'");
    return true;
  }

  bool Blend(int* out) {
    const std::string* v = Find("blend", false);
    if (!v) return true;
    bool colorAdd = false, alphaAdd = false, zwrite = false;
    bool seenColor = false, seenAlpha = false;
    for (std::string_view w : SplitCommas(*v)) {
      bool* target = nullptr;
      bool* seen = nullptr;
      bool value = false;
      if (w == "alpha" || w == "add") {
        target = &alphaAdd, seen = &seenAlpha, value = w == "add";
      } else if (w == "colormul" || w == "coloradd") {
        target = &colorAdd, seen = &seenColor, value = w == "coloradd";
      } else if (w == "zwrite") {
        zwrite = true;
        continue;
      } else {
        return Fail("unknown blend '" + std::string(w) + "'");
      }
      // Repeating a word is allowed, but "alpha,add" sets the same switch both ways and is
      // refused. A switch that is not mentioned falls back to multiply or alpha blending:
      // "add,zwrite" gives BLEND_COLORMUL, BLEND_ALPHAADD and BLEND_ZWRITE together.
      if (*seen && *target != value) return Fail("blend '" + *v + "' contradicts itself");
      *seen = true;
      *target = value;
    }
    *out = (colorAdd ? BLEND_COLORADD : BLEND_COLORMUL) |
           (alphaAdd ? BLEND_ALPHAADD : BLEND_ALPHABLEND) | (zwrite ? BLEND_ZWRITE : 0);
    return true;
  }

  bool Flip(bool* x, bool* y) {
    const std::string* v = Find("flip", false);
    if (!v) return true;
    if (*v == "none") {
      *x = *y = false;
    } else if (*v == "x") {
      *x = true, *y = false;
    } else if (*v == "y") {
      *x = false, *y = true;
    } else if (*v == "xy") {
      *x = *y = true;
    } else {
      return Fail("unknown flip '" + *v + "' (none, x, y or xy)");
    }
    return true;
  }

  bool Mode(int* out) {
    const std::string* v = Find("mode", false);
    if (!v) return true;
    // A given mode starts from these values and not from what *out held, so "reverse" alone still
    // loops. Unlike in Blend, the later word wins: "loop,noloop" does not loop.
    int direction = HGEANIM_FWD, pingpong = HGEANIM_NOPINGPONG, loop = HGEANIM_LOOP;
    for (std::string_view w : SplitCommas(*v)) {
      if (w == "forward") {
        direction = HGEANIM_FWD;
      } else if (w == "reverse") {
        direction = HGEANIM_REV;
      } else if (w == "pingpong") {
        pingpong = HGEANIM_PINGPONG;
      } else if (w == "loop") {
        loop = HGEANIM_LOOP;
      } else if (w == "noloop") {
        loop = HGEANIM_NOLOOP;
      } else {
        return Fail("unknown mode '" + std::string(w) + "'");
      }
    }
    *out = direction | pingpong | loop;
    return true;
  }

  bool Check(bool condition, const std::string& message) { return condition || Fail(message); }

 private:
  // Keeps the first message, which is the one reported for the declaration. It returns false so
  // that a reader can fail in one statement.
  bool Fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }

  // Null with error untouched means an optional key was not given; a missing required key or an
  // empty value also records a message. The pointer refers into values, so it must not be kept
  // across an Add.
  const std::string* Find(const char* key, bool required) {
    for (const auto& [k, v] : values) {
      if (k != key) continue;
      if (v.empty()) {
        Fail("missing value for '" + k + "'");
        return nullptr;
      }
      return &v;
    }
    if (required) Fail("missing '" + std::string(key) + "='");
    return nullptr;
  }

  std::vector<std::pair<std::string, std::string>> values;
};

// Shared by sprites and animations. Only rect is required; without a texture the sprite is made
// with handle 0.
bool ParseSpriteFields(Fields& f, hgeResourceManager::Resource& r) {
  return f.Text("texture", &r.textureRef, false) && f.Floats("rect", r.rect, 4, 4, true) &&
         f.Check(r.rect[2] >= 0 && r.rect[3] >= 0,
                 "'rect' width and height must not be negative") &&
         f.Floats("hotspot", r.hotspot, 2, 2, false) && f.Color("color", &r.color) &&
         f.Blend(&r.blend) && f.Flip(&r.flipX, &r.flipY);
}

bool ParseParticleFields(Fields& f, hgeResourceManager::Resource& r) {
  hgeParticleSystemInfo& i = r.info;
  uint32_t start = 0xFFFFFFFF, end = 0xFFFFFFFF;
  // These defaults stand when the key is absent. The count is needed for a single value: "size=3"
  // fills only size[0], and without copying it to size[1] the particle would shrink from 3 to 1.
  float size[3] = {1, 1, 0};
  float spin[3] = {0, 0, 0};
  int sizeCount = 0, spinCount = 0;
  const bool ok =
      f.Text("sprite", &r.spriteRef, true) && f.Int("emission", &i.nEmission, 0, false) &&
      f.Float("lifetime", &i.fLifetime) &&
      f.Range("life", &i.fParticleLifeMin, &i.fParticleLifeMax) &&
      f.Check(i.fParticleLifeMin >= 0 && i.fParticleLifeMax >= 0, "'life' must not be negative") &&
      f.Float("direction", &i.fDirection, true) && f.Float("spread", &i.fSpread, true) &&
      f.Bool("relative", &i.bRelative) && f.Range("speed", &i.fSpeedMin, &i.fSpeedMax) &&
      f.Range("gravity", &i.fGravityMin, &i.fGravityMax) &&
      f.Range("radial", &i.fRadialAccelMin, &i.fRadialAccelMax) &&
      f.Range("tangential", &i.fTangentialAccelMin, &i.fTangentialAccelMax) &&
      f.Floats("size", size, 1, 3, false, &sizeCount) &&
      f.Floats("spin", spin, 1, 3, false, &spinCount, true) && f.Color("colorstart", &start) &&
      f.Color("colorend", &end) && f.Float("colorvar", &i.fColorVar) &&
      f.Float("alphavar", &i.fAlphaVar) &&
      f.Check(i.fColorVar >= 0 && i.fAlphaVar >= 0,
              "'colorvar' and 'alphavar' must not be negative") &&
      f.Blend(&i.blend);
  // r.info may be half filled at this point; ParseDeclaration then discards the whole record.
  if (!ok) return false;
  // One value: the same at start and end; two: start and end; three: with the variation.
  if (sizeCount == 1) size[1] = size[0];
  if (spinCount == 1) spin[1] = spin[0];
  i.fSizeStart = size[0], i.fSizeEnd = size[1], i.fSizeVar = size[2];
  i.fSpinStart = spin[0], i.fSpinEnd = spin[1], i.fSpinVar = spin[2];
  i.colColorStart = hgeColor(start);
  i.colColorEnd = hgeColor(end);
  return true;
}

}  // namespace

hgeResourceManager::hgeResourceManager(const char* scriptname) {
  ChangeScript(scriptname);
}

hgeResourceManager::~hgeResourceManager() {
  Clear();
}

// Purge has to run while order and fileTextures are still filled, since a texture handle is a
// plain value that is released only by Free. After that, order is emptied before resources, whose
// records it points to.
void hgeResourceManager::Clear() {
  Purge(0);
  order.clear();
  resources.clear();
  fileTextures.clear();
  scriptRead = scriptValid = false;
}

// Everything made from the previous script is destroyed first, even if the new one cannot be read,
// so pointers from the getters end here. A null or empty name just leaves the manager empty.
void hgeResourceManager::ChangeScript(const char* scriptname) {
  Clear();
  scriptName = scriptname ? scriptname : "";
  if (scriptName.empty()) return;

  // A name starting with '/' is used as it stands; others go through the engine's path lookup,
  // whose result is copied into a string at once.
  const std::string path = scriptName.front() == '/'
                               ? scriptName
                               : std::string(hge->Resource_MakePath(scriptName.c_str()));
  std::string why;
  const std::optional<std::string> text = files::ReadAll(path, files::kMaxTextFile, &why);
  if (!text) {
    hge->System_Log("%s: cannot open resource script (%s)", scriptName.c_str(), why.c_str());
    return;
  }
  // Set before parsing, because Error lowers scriptValid at each fault. The good declarations of a
  // faulty script stay usable, but Precache reports false for it.
  scriptRead = scriptValid = true;
  Parse(*text);
  CheckReferences();
}

void hgeResourceManager::Error(int line, const std::string& what) {
  hge->System_Log("%s:%d: %s", scriptName.c_str(), line, what.c_str());
  scriptValid = false;
}

void hgeResourceManager::Parse(const std::string& text) {
  std::string_view rest(text);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a BOM from some editors

  std::vector<std::string> words;
  int lineNo = 0;
  int firstLine = 0;
  bool joining = false;
  bool broken = false;  // the declaration being joined already had a fault
  while (!rest.empty()) {
    const size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNo;
    // Words pile up over joined lines, and firstLine keeps the number where the declaration began;
    // faults in the declaration are reported there, while an unclosed quote is reported on its own
    // line.
    if (!joining) {
      words.clear();
      firstLine = lineNo;
      broken = false;
    }
    bool continues = false;
    std::string error;
    if (!SplitLine(line, &words, &continues, &error) && !broken) {
      Error(lineNo, error);
      broken = true;
    }
    joining = continues;
    // A backslash on the last line of the text has nothing to join, so the declaration is parsed
    // with the words it has.
    if (joining && !rest.empty()) continue;
    if (!broken && !words.empty()) ParseDeclaration(words, firstLine);
    joining = false;
  }
}

void hgeResourceManager::ParseDeclaration(const std::vector<std::string>& words, int line) {
  ResourceKind kind;
  const std::string& k = words[0];
  if (k == "texture") {
    kind = kTexture;
  } else if (k == "sprite") {
    kind = kSprite;
  } else if (k == "animation") {
    kind = kAnimation;
  } else if (k == "font") {
    kind = kFont;
  } else if (k == "particle") {
    kind = kParticle;
  } else {
    Error(line, "unknown kind '" + k + "'");
    return;
  }
  // A second word with '=' in it is a key, not a name, as in "sprite rect=0,0,8,8".
  if (words.size() < 2 || words[1].find('=') != std::string::npos) {
    Error(line, std::string("missing name after '") + k + "'");
    return;
  }
  const std::string& name = words[1];
  // The first declaration keeps the name. One that was rejected earlier was never stored, so its
  // name is still free.
  if (auto it = resources.find(name); it != resources.end()) {
    Error(line, "duplicate name '" + name + "' (first declared on line " +
                    std::to_string(it->second->line) + ")");
    return;
  }

  Fields f;
  for (size_t i = 2; i < words.size(); ++i) {
    if (!f.Add(words[i])) {
      Error(line, f.error);
      return;
    }
  }

  // Keys are checked before any value is read, so a misspelt key is named as such and does not
  // show up as a missing one. The pointer refers into f.
  const std::string* unknown = nullptr;
  switch (kind) {
    case kTexture:
      unknown = f.Unknown({"file", "group"});
      break;
    case kSprite:
      unknown = f.Unknown({"texture", "rect", "hotspot", "color", "blend", "flip", "group"});
      break;
    case kAnimation:
      unknown = f.Unknown({"texture", "rect", "hotspot", "color", "blend", "flip", "frames", "fps",
                           "mode", "group"});
      break;
    case kFont:
      unknown = f.Unknown({"file", "size", "outline", "outlinecolor", "bold", "color", "scale",
                           "tracking", "spacing", "blend", "group"});
      break;
    case kParticle:
      unknown = f.Unknown({"sprite", "emission", "lifetime", "life", "direction", "spread",
                           "relative", "speed", "gravity", "radial", "tangential", "size", "spin",
                           "colorstart", "colorend", "colorvar", "alphavar", "blend", "group"});
      break;
  }
  if (unknown) {
    Error(line, "unknown key '" + *unknown + "' for " + KindName(kind));
    return;
  }

  auto res = std::make_unique<Resource>();
  Resource& r = *res;
  r.kind = kind;
  r.name = name;
  r.line = line;
  // Group 0 is the default and matches only a groupid of 0, which Precache and Purge take to mean
  // every group.
  bool ok = f.Int("group", &r.group, 0, false);
  switch (kind) {
    case kTexture:
      ok = ok && f.Text("file", &r.file, true);
      break;
    case kSprite:
      ok = ok && ParseSpriteFields(f, r);
      break;
    case kAnimation:
      ok = ok && ParseSpriteFields(f, r) && f.Int("frames", &r.frames, 1, true) &&
           f.Float("fps", &r.fps) && f.Check(r.fps > 0, "'fps' must be above 0") && f.Mode(&r.mode);
      break;
    case kFont: {
      float scale[1] = {1}, tracking[1] = {0}, spacing[1] = {1};
      ok = ok && f.Text("file", &r.file, true) && f.Int("size", &r.style.pixelSize, 1, false) &&
           f.Int("outline", &r.style.outline, 0, false) &&
           f.Color("outlinecolor", &r.style.outlineColor) && f.Bool("bold", &r.style.bold) &&
           f.Color("color", &r.color) && f.Floats("scale", scale, 1, 1, false) &&
           f.Check(scale[0] > 0, "'scale' must be above 0") &&
           f.Floats("tracking", tracking, 1, 1, false) &&
           f.Floats("spacing", spacing, 1, 1, false) && f.Blend(&r.blend);
      r.scale = scale[0], r.tracking = tracking[0], r.spacing = spacing[0];
      break;
    }
    case kParticle:
      ok = ok && ParseParticleFields(f, r);
      break;
  }
  if (!ok) {
    Error(line, f.error);
    return;
  }
  // The raw pointer must be taken before the move empties res. The record stays at the same heap
  // address when the map grows, so order remains valid.
  order.push_back(res.get());
  resources.emplace(name, std::move(res));
}

void hgeResourceManager::CheckReferences() {
  // Names may be used before they are declared, so the kinds are checked once all lines are in.
  std::vector<Resource*> kept;
  for (Resource* r : order) {
    bool ok = true;
    if ((r->kind == kSprite || r->kind == kAnimation) && !r->textureRef.empty()) {
      // An undeclared texture name is no fault: Make treats it as a file path. A particle's sprite
      // has no such fallback and must be declared.
      const Resource* t = Find(r->textureRef, -1);
      if (t && t->kind != kTexture) {
        Error(r->line,
              "'" + r->textureRef + "' is declared as " + KindName(t->kind) + ", not texture");
        ok = false;
      }
    } else if (r->kind == kParticle) {
      const Resource* s = Find(r->spriteRef, -1);
      if (!s) {
        Error(r->line, "sprite '" + r->spriteRef + "' is not declared");
        ok = false;
      } else if (s->kind != kSprite && s->kind != kAnimation) {
        Error(r->line, "'" + r->spriteRef + "' is declared as " + KindName(s->kind) +
                           ", not sprite or animation");
        ok = false;
      }
    }
    if (ok) kept.push_back(r);
  }
  if (kept.size() == order.size()) return;
  order = kept;
  // The records left out of order are destroyed only now, after the loop above has finished using
  // them and order no longer points to them.
  for (auto it = resources.begin(); it != resources.end();) {
    bool listed = false;
    for (Resource* r : order) listed = listed || r == it->second.get();
    it = listed ? std::next(it) : resources.erase(it);
  }
}

// Pass -1 to accept any kind; otherwise a name declared as another kind counts as not found.
hgeResourceManager::Resource* hgeResourceManager::Find(const std::string& name, int kind) const {
  const auto it = resources.find(name);
  if (it == resources.end()) return nullptr;
  if (kind >= 0 && it->second->kind != kind) return nullptr;
  return it->second.get();
}

// One record per path, so all users of a file share one texture. The group of the first request
// sticks; later requests with another group do not change it.
hgeResourceManager::Resource* hgeResourceManager::FileTexture(const std::string& path, int group) {
  auto& slot = fileTextures[path];
  if (!slot) {
    slot = std::make_unique<Resource>();
    slot->kind = kTexture;
    slot->name = path;
    slot->file = path;
    slot->group = group;
  }
  return slot.get();
}

// Builds a resource together with its source and returns whether the whole chain succeeded. The
// links run from particle to sprite or animation to texture, so the recursion is at most three
// deep.
bool hgeResourceManager::Make(Resource& r) {
  // A failed load also counts as made: it is not tried or logged again until Free resets it. The
  // answer is worked out anew from the chain, since a sprite does not store its texture's failure.
  if (r.made) {
    bool ok = !r.failed;
    for (Resource* s = r.source; s; s = s->source) ok = ok && !s->failed;
    return ok;
  }
  r.made = true;
  r.failed = false;
  bool sourceOk = true;

  switch (r.kind) {
    case kTexture:
      r.tex = hge->Texture_Load(r.file.c_str());
      if (!r.tex) {
        r.failed = true;
        if (r.line > 0) {
          hge->System_Log("%s:%d: texture '%s': cannot load '%s'", scriptName.c_str(), r.line,
                          r.name.c_str(), r.file.c_str());
        } else {
          hge->System_Log("%s: cannot load texture file '%s'", scriptName.c_str(), r.file.c_str());
        }
      }
      break;

    case kSprite:
    case kAnimation: {
      HTEXTURE tex = 0;
      if (!r.textureRef.empty()) {
        Resource* t = Find(r.textureRef, kTexture);
        // The file texture takes the group of the sprite that first needs it, so purging that
        // group releases both.
        if (!t) t = FileTexture(r.textureRef, r.group);
        sourceOk = Make(*t);
        // Free finds the dependents of a texture through this link. It is set even when the
        // texture failed, and the sprite is then built with handle 0.
        r.source = t;
        tex = t->tex;
      }
      hgeSprite* s;
      if (r.kind == kSprite) {
        r.sprite = std::make_unique<hgeSprite>(tex, r.rect[0], r.rect[1], r.rect[2], r.rect[3]);
        s = r.sprite.get();
      } else {
        r.animation = std::make_unique<hgeAnimation>(tex, r.frames, r.fps, r.rect[0], r.rect[1],
                                                     r.rect[2], r.rect[3]);
        r.animation->SetMode(r.mode);
        s = r.animation.get();
      }
      s->SetHotSpot(r.hotspot[0], r.hotspot[1]);
      s->SetColor(r.color);
      s->SetBlendMode(r.blend);
      s->SetFlip(r.flipX, r.flipY);
      break;
    }

    case kFont:
      r.font = std::make_unique<hgeFont>(r.file.c_str(), r.style);
      // The font object is kept after a failed load and still gets its settings, so GetFont
      // returns a non-null font in that case.
      if (!r.font->IsValid()) {
        r.failed = true;
        hge->System_Log("%s:%d: font '%s': cannot load '%s'", scriptName.c_str(), r.line,
                        r.name.c_str(), r.file.c_str());
      }
      r.font->SetColor(r.color);
      r.font->SetScale(r.scale);
      r.font->SetTracking(r.tracking);
      r.font->SetSpacing(r.spacing);
      r.font->SetBlendMode(r.blend);
      break;

    case kParticle: {
      // Checked after parsing: the name is a declared sprite or animation.
      Resource* s = Find(r.spriteRef, -1);
      // A copy, so that r.info never holds a sprite pointer that would go stale after Free. The
      // particle system copies the description in turn, so this local may go out of scope.
      hgeParticleSystemInfo info = r.info;
      if (s) {
        sourceOk = Make(*s);
        r.source = s;
        info.sprite = s->kind == kSprite ? s->sprite.get() : s->animation.get();
      }
      r.particle = std::make_unique<hgeParticleSystem>(&info);
      break;
    }
  }
  return sourceOk && !r.failed;
}

void hgeResourceManager::Free(Resource& r) {
  if (!r.made) return;
  // Dependents go first, whatever their group, because they hold the handle or pointer released
  // below. Freeing a texture thus frees its sprites, and through them their particle systems. They
  // are made again when next asked for.
  for (Resource* other : order)
    if (other->source == &r) Free(*other);
  r.made = false;
  r.failed = false;
  r.source = nullptr;
  // The handle is 0 for the other kinds and for a texture that failed to load.
  if (r.tex) hge->Texture_Free(r.tex);
  r.tex = 0;
  r.particle.reset();
  r.sprite.reset();
  r.animation.reset();
  r.font.reset();
}

// Covers declared textures only; textures named by file path are not requested here, even when a
// sprite refers to them.
void hgeResourceManager::Prefetch() {
  for (Resource* r : order)
    if (r->kind == kTexture && !r->made) hge->Texture_Prefetch(r->file.c_str());
}

bool hgeResourceManager::Precache(int groupid) {
  bool ok = scriptRead && scriptValid;
  // Make stands before "&& ok", so the remaining resources are still made after one has failed.
  // Sources from other groups are made along with what needs them.
  for (Resource* r : order)
    if (groupid == 0 || r->group == groupid) ok = Make(*r) && ok;
  return ok;
}

// Purging a sprite leaves a texture of another group loaded, but purging a texture takes its
// sprites along. Pointers handed out for anything freed here become invalid.
void hgeResourceManager::Purge(int groupid) {
  for (Resource* r : order)
    if (groupid == 0 || r->group == groupid) Free(*r);
  // The entries themselves stay in the map, so a later request reuses the record with its first
  // group.
  for (auto& [path, r] : fileTextures)
    if (groupid == 0 || r->group == groupid) Free(*r);
}

// A declared name wins over a file of the same name, and one declared as another kind gives 0
// without trying the disk. Any other name is taken as a path; resgroup matters only there, and
// only on its first request.
HTEXTURE hgeResourceManager::GetTexture(const char* name, int resgroup) {
  if (!name || !*name) return 0;
  if (const auto it = resources.find(name); it != resources.end()) {
    if (it->second->kind != kTexture) return 0;
    Make(*it->second);
    return it->second->tex;
  }
  Resource* t = FileTexture(name, resgroup);
  Make(*t);
  return t->tex;
}

hgeSprite* hgeResourceManager::GetSprite(const char* name) {
  Resource* r = name ? Find(name, kSprite) : nullptr;
  if (!r) return nullptr;
  // The result is ignored on purpose of the return value: a sprite whose texture failed is still
  // returned. The manager keeps ownership, and repeated calls give the same object until it is
  // freed.
  Make(*r);
  return r->sprite.get();
}

hgeAnimation* hgeResourceManager::GetAnimation(const char* name) {
  Resource* r = name ? Find(name, kAnimation) : nullptr;
  if (!r) return nullptr;
  Make(*r);
  return r->animation.get();
}

hgeFont* hgeResourceManager::GetFont(const char* name) {
  Resource* r = name ? Find(name, kFont) : nullptr;
  if (!r) return nullptr;
  Make(*r);
  return r->font.get();
}

// Returns the one system kept for this name, not a new one, so callers that fire or move it share
// its state. Its info member can serve as the description for separate systems.
hgeParticleSystem* hgeResourceManager::GetParticleSystem(const char* name) {
  Resource* r = name ? Find(name, kParticle) : nullptr;
  if (!r) return nullptr;
  Make(*r);
  return r->particle.get();
}

// Lists the accepted declarations in script order; rejected ones and textures known only by path
// are absent.
std::vector<std::string> hgeResourceManager::GetNames() const {
  std::vector<std::string> names;
  names.reserve(order.size());
  for (const Resource* r : order) names.push_back(r->name);
  return names;
}
