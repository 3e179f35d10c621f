// Registers the services' component types with the scene loader, and the operations of theirs that
// scene data binds to buttons.
#pragma once

void RegisterServicesComponents();
