// Turns a world polyline into a camera-facing triangle strip with widths, a gradient and round caps.
#pragma once

#include "platform/render/ColorGeometry.h"
#include "platform/render/Gradient.h"
#include "platform/render/Texture.h"

#include <glm/vec3.hpp>
#include <span>

namespace engine {

struct RibbonDraw {
    std::span<const glm::vec3> points;   // world; needs two distinct points to show
    float startWidth = 0.1f;             // world units
    float endWidth = 0.1f;               // world units
    const Gradient* gradient = nullptr;  // along the length; null for white
    int capVertices = 0;                 // vertices on each round end; 0 for square ends
    int sortingOrder = 0;
    const Texture* texture = nullptr;  // u runs 0..1 along the length, v across
};

// Appends the ribbon's triangles; returns false (nothing appended) when it has no length.
bool BuildRibbon(const RibbonDraw& ribbon, const glm::vec3& cameraPosition, ColorGeometry& out);

}  // namespace engine
