// Registration of the canvas component.
#include "engine/components/canvas.h"

namespace gh {
GH_REGISTER(Canvas)
}  // namespace gh
