// Registers the game's component types and the operations scene data may bind to buttons.
#pragma once

void RegisterGameComponents();
