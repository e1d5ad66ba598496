// Lower-casing and case-blind comparison of ASCII text.
#include "engine/core/text.h"

#include <cctype>

namespace gh {
namespace {
// Folds case one char at a time for copying and comparing; the cast to unsigned char is needed
// because std::tolower is undefined for negative values other than EOF.
char lowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

std::string toLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerChar(c);
  return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerChar(a[i]) != lowerChar(b[i])) return false;
  return true;
}

}  // namespace gh
