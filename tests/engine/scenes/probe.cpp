// Registers the test behaviour by name, as a game class's .cpp does.
#include "tests/engine/scenes/scene_test_util.h"

namespace gh::test {
std::vector<std::string>* Probe::sharedJournal = nullptr;
GH_REGISTER(Probe)
}  // namespace gh::test
