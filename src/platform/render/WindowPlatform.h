// What the window needs from its platform: whether there is a display, and the GL context to ask for.
#pragma once

namespace engine {

// Sets SDL's GL attributes for the context the renderer draws with.
void RequestGlContext();

}  // namespace engine
