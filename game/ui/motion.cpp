// Reduce motion: the preference read at the moment of each movement, so switching it takes
// effect at once.
#include "game/ui/motion.h"

#include "game/state/game_prefs.h"
#include "game/state/game_services.h"

namespace gh::game {

bool motionReduced(World& world) { return reduceMotion(services(world).prefs()); }

}  // namespace gh::game
