// Easing curves for tweens: the Penner family (quad, cubic, quart, quint, sine, expo, circ,
// back, elastic, bounce, each as in / out / in-out), linear, spring and punch.
//
// Every curve maps the normalised time t in [0, 1] to a progress value with ease(0) = 0; all
// but punch end at ease(1) = 1. Back, elastic and spring overshoot (go below 0 or above 1 on
// the way); bounce stays within [0, 1]. Punch is a decaying wobble around the start: it is 0
// at both ends and swings to ±1 (the tween's whole change) and back, shrinking as it goes.
//
// Requests name their curve by text ("easeOutBack", "spring", ...); names are matched without
// regard to letter case and parsed once, when the tween is made.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gh {

enum class EaseKind : uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Spring,
  Punch,
  Count
};

using EaseFn = float (*)(float t);

namespace detail {
extern const EaseFn* const kEaseTable;  // indexed by EaseKind
}

/// The curve of a kind, from a table indexed by kind. t is clamped to [0, 1].
EaseFn easeFunction(EaseKind kind);

/// Progress at normalised time t (clamped to [0, 1]). kind must be a valid kind.
inline float ease(EaseKind kind, float t) { return detail::kEaseTable[static_cast<size_t>(kind)](t); }

/// The request name of a kind: "linear", "easeInQuad", ..., "spring", "punch".
const char* easeName(EaseKind kind);

/// Looks a name up without regard to case; false when there is no such curve.
bool findEase(std::string_view name, EaseKind& out);

/// Like findEase, but an unknown name is logged (once per name) and gives Linear.
EaseKind easeByName(std::string_view name);

}  // namespace gh
