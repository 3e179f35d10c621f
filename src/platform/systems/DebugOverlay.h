// The debug view's picture of the physics and the drawn paths, as debug lines: every collider
// outlined (solid ones and triggers in colours of their own), every joint from its body through its
// anchor to the body it holds, and a cross at each point of every line renderer (the launch arc's
// sample points among them).
#pragma once

namespace engine {

// Queues the overlay of the frame about to be drawn (nothing while the debug lines are off).
void DrawDebugOverlay();

}  // namespace engine
