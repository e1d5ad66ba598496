// Small text helpers shared by the engine's name lookups: paths, ease and key names, URL
// schemes. ASCII only: names in scene files, scripts and paths are compared letter by letter,
// whatever the user's locale.
#pragma once
#include <string>
#include <string_view>

namespace gh {

/// A copy of s with the ASCII letters A-Z turned to a-z.
std::string toLower(std::string_view s);

/// True when a and b are the same text ignoring the case of ASCII letters.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace gh
