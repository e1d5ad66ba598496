// The mixer interface's out-of-line anchor.
#include "engine/audio/mixer.h"

namespace gh {

Mixer::~Mixer() = default;

}  // namespace gh
