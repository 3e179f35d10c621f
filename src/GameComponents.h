// Registers every component type the scenes use (the engine's and the game's) and the operations
// scene data may bind to buttons.
#pragma once

void RegisterAllComponents();
