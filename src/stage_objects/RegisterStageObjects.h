// Registers the stage objects' component types with the scene loader.
#pragma once

void RegisterStageObjectsComponents();
