// Registers the player's component types with the scene loader.
#pragma once

void RegisterPlayerComponents();
