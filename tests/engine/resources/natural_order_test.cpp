// Natural order of names, as sprite sheets are listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources/natural_order.h"

namespace gh {
namespace {

TEST(NaturalOrder, SortsNumbersByValueAndLettersWithoutCase) {
  std::vector<std::string> names{"10", "a10", "2", "B", "a2", "1", "a", "9", "100", "b1", "A1", "02", "0"};
  std::sort(names.begin(), names.end(), naturalLess);
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "02", "9", "10", "100", "a", "A1", "a2", "a10", "B", "b1"}));
}

TEST(NaturalOrder, PairwiseCases) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"2", "10", -1},
      {"a2", "a10", -1},
      {"a10", "a2", 1},
      {"img 9 b", "img 10 a", -1},
      {"x", "x1", -1},
      {"1a", "1b", -1},
      {"Door", "door", -1},  // equal but for case: bytes decide, so the order is total
      {"same", "same", 0},
      {"99999999999999999999", "100000000000000000000", -1},  // longer than any integer type
      {"file007", "file7", 1},
      {"", "0", -1},
  };
  for (auto& c : cases) {
    int r = naturalCompare(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    int back = naturalCompare(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

}  // namespace
}  // namespace gh
