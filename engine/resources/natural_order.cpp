// Natural comparison, digit runs by value without converting them (any length works).
#include "engine/resources/natural_order.h"

#include <cctype>

namespace gh {
namespace {
bool digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

int naturalCompare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  int zerosTie = 0;  // first difference in leading zeros, used only when all else is equal
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t za = i, zb = j;
      while (za < a.size() && a[za] == '0') ++za;
      while (zb < b.size() && b[zb] == '0') ++zb;
      size_t ea = za, eb = zb;
      while (ea < a.size() && digit(a[ea])) ++ea;
      while (eb < b.size() && digit(b[eb])) ++eb;
      if (ea - za != eb - zb) return ea - za < eb - zb ? -1 : 1;  // more significant digits: larger
      for (size_t k = 0; k < ea - za; ++k)
        if (a[za + k] != b[zb + k]) return a[za + k] < b[zb + k] ? -1 : 1;
      if (!zerosTie && (za - i) != (zb - j)) zerosTie = (za - i) < (zb - j) ? -1 : 1;
      i = ea;
      j = eb;
      continue;
    }
    char ca = lower(a[i]), cb = lower(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  if (zerosTie) return zerosTie;
  return a < b ? -1 : (a == b ? 0 : 1);
}

}  // namespace gh
