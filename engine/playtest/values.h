// Playtest values: what the runner reads from the game written the way a script writes it
// (numbers, fields, preferences, colours), and the comparisons a check makes between the two.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/gfx/texture.h"

namespace gh {
class Preferences;
}

namespace gh::playtest {

/// A whole string read as a number; false for anything else (an empty string too).
bool toNumber(const std::string& s, double& out);
/// A number as a message shows it ("%g").
std::string fmt(double v);
/// A colour as a script writes it: "#RRGGBBAA".
std::string colourText(Color32 c);
/// "#RRGGBBAA" (eight hexadecimal digits) read into a colour; false when it is not one.
bool parseColour(const std::string& text, Color32& out);
/// Each channel of `found` within `levels` colour levels (0 to 255) of `wanted`.
bool coloursMatch(Color32 wanted, Color32 found, double levels);

/// A field value as a playtest writes it; element `index` of a list when index >= 0. ok is
/// false when there is no such element or the value is of a kind scripts cannot name.
std::string fieldText(const FieldValue& v, int index, bool& ok);
/// Found equals expected as text, or both are numbers within 1e-3 (relative past 1).
bool sameValue(const std::string& found, const std::string& expected);
/// A button binding's argument matches what `@Method(ARG)` wrote.
bool argMatches(const Value& v, const std::string& text);

/// Whether `name` matches `pattern`, in which each `*` stands for any run of characters.
bool nameMatches(std::string_view name, std::string_view pattern);
/// Whether a file exists under the data folder. The last part of the path may hold `*`
/// (files the game names by the clock, such as saved snapshots: "Pictures/Album/img_*.png").
bool fileExists(const std::filesystem::path& dataDir, const std::string& relative);
/// A stored preference as a playtest writes it, "(absent)" when the key is not there.
std::string prefText(const Preferences& prefs, const std::string& key);

}  // namespace gh::playtest
