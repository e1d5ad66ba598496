// The window's drawing check: the real game in a real window on SDL's software renderer,
// played by the monkey, with what the window shows compared with a whole redraw of the same
// frame after every picture.
#pragma once

namespace gh::app {

struct Options;

/// Opens a window of the given size with SDL's software renderer and plays `events` monkey
/// events in it on the fixed 1/60 s clock (a run is a function of its seed), every scene of
/// the build list in turn unless a scene is given. After every k-th frame the window's pixels
/// are compared with the same draw list drawn whole onto a fresh surface (the fast drawing by
/// default, the exact one on request) placed in the window's letterbox. A pixel is off when
/// no whole-redraw pixel of its 3 x 3 neighbourhood is within rounding (24 levels) of it; a
/// frame with more than a few pixels off is a mismatch: its scene, frame and the box of the
/// pixels off are printed, the window's picture, the whole redraw and a picture of the
/// difference are written as PNGs, and the window is drawn whole again before play goes on.
/// Returns 0 when no frame mismatched, 1 when one did (or the game logged an error), 2 when
/// no window can be opened or it does not keep its picture (a GPU renderer).
int runWindowCheck(const Options& options);

}  // namespace gh::app
