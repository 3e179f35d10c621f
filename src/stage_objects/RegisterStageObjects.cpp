// Blocks, movers, bumpers, the floor, the backdrop wall, the world's edges: by name.
#include "stage_objects/RegisterStageObjects.h"

#include "platform/data/ComponentRegistry.h"
#include "stage_objects/CBlock.h"
#include "stage_objects/CBlockMove.h"
#include "stage_objects/CBlockReflect.h"
#include "stage_objects/CFloor.h"
#include "stage_objects/ResetPosition.h"
#include "stage_objects/Wall.h"
#include "stage_objects/WorldEdges.h"

// Enters each stage component class in the registry under a string that matches its class name.
// The string is a literal of its own, so renaming a class does not rename it in the registry, and
// data that names a component type depends on that string.
void RegisterStageObjectsComponents() {
    engine::ComponentRegistry::Register<CBlock>("CBlock");
    engine::ComponentRegistry::Register<CBlockMove>("CBlockMove");
    engine::ComponentRegistry::Register<CBlockReflect>("CBlockReflect");
    engine::ComponentRegistry::Register<CFloor>("CFloor");
    engine::ComponentRegistry::Register<ResetPosition>("ResetPosition");
    engine::ComponentRegistry::Register<Wall>("Wall");
    engine::ComponentRegistry::Register<WorldEdges>("WorldEdges");
}
