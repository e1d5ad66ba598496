// Helpers shared by the advert SDK implementations.
#include "engine/platform/ads.h"

namespace gh {

std::string describeRequest(const AdRequest& request) {
  std::string out;
  for (auto& [k, v] : request.extras) {
    if (!out.empty()) out += ',';
    out += k + "=" + v;
  }
  return out;
}

}  // namespace gh
