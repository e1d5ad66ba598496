// The browser build's probe: lets the page ask where a node is on the screen and whether a
// playtest check holds, in the words of the playtest scripts. The browser check in CI
// (web/check.mjs) uses it to tap the real buttons by touch and to see what the game shows.
#pragma once

namespace gh::app {
class Host;
/// The host the probe asks (the page's one game); nullptr before it starts.
void setWebProbeHost(Host* host);
}  // namespace gh::app
