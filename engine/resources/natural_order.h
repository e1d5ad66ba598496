// Natural order of names: runs of digits compare as numbers ("2" before "10", "a2" before
// "a10"), letters without regard to case. Sprite sheets are folders of numbered pictures, and
// the game indexes them in this order.
#pragma once
#include <string_view>

namespace gh {

/// Negative, zero or positive as a sorts before, with or after b. Names equal but for case or
/// leading zeros are still ordered (fewer zeros first, then by bytes), so sorting is stable
/// across machines.
int naturalCompare(std::string_view a, std::string_view b);
inline bool naturalLess(std::string_view a, std::string_view b) { return naturalCompare(a, b) < 0; }

}  // namespace gh
