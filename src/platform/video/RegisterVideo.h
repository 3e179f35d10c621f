// Registers the video component types by name.
#pragma once

namespace engine {
void RegisterVideoComponents();
}
