// Playtest values: see values.h.
#include "engine/playtest/values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/node.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/prefs.h"

namespace gh::playtest {

// Turns values read from the game into the text a script would use, and judges whether script text
// and a game value agree. toNumber underlies both numeric comparisons: sameValue applies it to two
// texts, argMatches to a script's text set against a typed value. fieldText builds its float and
// vector text with fmt, so that text carries the six significant digits of "%g". The functions
// share no state.
bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12px" leaves end on 'p' and fails.
  return end && *end == 0;
}

std::string fmt(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

std::string colourText(Color32 c) {
  char b[16];
  std::snprintf(b, sizeof b, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return b;
}

bool parseColour(const std::string& text, Color32& out) {
  if (text.size() != 9 || text[0] != '#') return false;
  if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return false;
  // Channel k starts at character 1 + 2k: in "#FF8000FF", k = 1 reads "80", giving 128.
  auto channel = [&](size_t k) { return static_cast<uint8_t>(std::strtoul(text.substr(1 + 2 * k, 2).c_str(), nullptr, 16)); };
  out = Color32{channel(0), channel(1), channel(2), channel(3)};
  return true;
}

bool coloursMatch(Color32 wanted, Color32 found, double levels) {
  // Widened before subtracting so the difference keeps its fraction-free sign and can be held
  // against a fractional limit; a difference equal to levels passes.
  auto near = [&](uint8_t a, uint8_t b) { return std::fabs(static_cast<double>(a) - static_cast<double>(b)) <= levels; };
  return near(wanted.r, found.r) && near(wanted.g, found.g) && near(wanted.b, found.b) && near(wanted.a, found.a);
}

std::string fieldText(const FieldValue& v, int index, bool& ok) {
  ok = true;
  auto nodeName = [](const NodeRef& r) { Node* n = r.get(); return n ? n->name() : std::string("null"); };
  auto spriteName = [](const SpritePtr& s) { return s ? s->path : std::string("null"); };
  if (index >= 0) {
    auto pick = [&](const auto& list, auto conv) -> std::string {
      // The text returned with ok false is an explanation, not a value, so callers must test ok
      // before comparing it.
      if (index >= static_cast<int>(list.size())) { ok = false; return "index " + std::to_string(index) + " past the end"; }
      return conv(list[static_cast<size_t>(index)]);
    };
    if (auto p = std::get_if<std::vector<NodeRef>>(&v)) return pick(*p, nodeName);
    if (auto p = std::get_if<std::vector<SpritePtr>>(&v)) return pick(*p, spriteName);
    if (auto p = std::get_if<std::vector<float>>(&v)) return pick(*p, [](float f) { return fmt(f); });
    if (auto p = std::get_if<std::vector<int>>(&v)) return pick(*p, [](int i) { return std::to_string(i); });
    if (auto p = std::get_if<std::vector<std::string>>(&v)) return pick(*p, [](const std::string& s) { return s; });
    ok = false;
    return "not a list";
  }
  if (auto p = std::get_if<bool>(&v)) return *p ? "true" : "false";
  if (auto p = std::get_if<int>(&v)) return std::to_string(*p);
  if (auto p = std::get_if<float>(&v)) return fmt(*p);
  if (auto p = std::get_if<std::string>(&v)) return *p;
  if (auto p = std::get_if<NodeRef>(&v)) return nodeName(*p);
  if (auto p = std::get_if<SpritePtr>(&v)) return spriteName(*p);
  if (auto p = std::get_if<Vec3>(&v)) return fmt(p->x) + "," + fmt(p->y) + "," + fmt(p->z);
  if (auto p = std::get_if<Vec2>(&v)) return fmt(p->x) + "," + fmt(p->y);
  // Lists also end here when index is negative, since a whole list has no text form.
  ok = false;
  return "a value of another kind";
}

bool sameValue(const std::string& found, const std::string& expected) {
  if (found == expected) return true;
  double a, b;
  // The margin scales with the expected value: 2000 allows 2, while 0.5 allows 0.001.
  if (toNumber(found, a) && toNumber(expected, b)) return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(b));
  return false;
}

bool argMatches(const Value& v, const std::string& text) {
  double want;
  // want is left unset for empty text, so the branches below read it only after numeric.
  bool numeric = toNumber(text, want);
  if (auto p = std::get_if<int>(&v)) return numeric && *p == want;
  if (auto p = std::get_if<float>(&v)) return numeric && std::fabs(*p - want) < 1e-4;
  if (auto p = std::get_if<bool>(&v)) return text == (*p ? "true" : "false");
  if (auto p = std::get_if<std::string>(&v)) return *p == text;
  // A null reference matches no text, not even "null", which fieldText writes for one.
  if (auto p = std::get_if<NodeRef>(&v)) return p->get() && p->get()->name() == text;
  if (std::holds_alternative<std::monostate>(v)) return text.empty();
  return false;
}

bool nameMatches(std::string_view name, std::string_view pattern) {
  size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  // A name shorter than the prefix fails here, so star is within name for the substr calls below.
  if (name.substr(0, star) != pattern.substr(0, star)) return false;
  std::string_view rest = pattern.substr(star + 1);
  // Tries every length for the star, the empty run included. For "img_7.png" against "img_*.png",
  // from = 4 leaves "7.png" and fails; from = 5 leaves ".png" and matches. Further stars are
  // handled by the recursion.
  for (size_t from = star; from <= name.size(); ++from)
    if (nameMatches(name.substr(from), rest)) return true;
  return false;
}

bool fileExists(const std::filesystem::path& dataDir, const std::string& relative) {
  std::filesystem::path p(relative);
  std::string pattern = p.filename().string();
  if (pattern.find('*') == std::string::npos) return std::filesystem::exists(dataDir / p);
  std::error_code ec;
  // With the error code, a folder that cannot be opened ends the loop and gives false instead of
  // throwing.
  for (std::filesystem::directory_iterator it(dataDir / p.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && nameMatches(it->path().filename().string(), pattern)) return true;
  return false;
}

// A store that shows its values is read as it holds them: reading an integer as a string
// would warn that the player's preferences hold the wrong type.
std::string prefText(const Preferences& prefs, const std::string& key) {
  if (!prefs.hasKey(key)) return "(absent)";
  if (auto* memory = dynamic_cast<const MemoryPreferences*>(&prefs)) {
    auto it = memory->values().find(key);
    if (it == memory->values().end()) return "(absent)";
    if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return std::get<std::string>(it->second);
  }
  // The "\x01" default tells a stored empty string from no string at all; getting it back leads to
  // the integer read.
  std::string s = prefs.getString(key, "\x01");
  return s != "\x01" ? s : std::to_string(prefs.getInt(key));
}

}  // namespace gh::playtest
