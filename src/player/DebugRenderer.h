// Developer outlines in debug lines: a cube, or a horizontal circle.
#pragma once

#include <array>
#include <optional>

#include "platform/core/Math.h"

class DebugRenderer {
public:
    static constexpr int CIRCLE_CNT = 32;

    // The eight corners of a cube: f_ the front face (smaller z), b_ the back.
    struct Box {
        engine::Vec3 f_left_top, f_left_bottom, f_right_top, f_right_bottom;
        engine::Vec3 b_left_top, b_left_bottom, b_right_top, b_right_bottom;
    };

    static void DrawBoxLine(engine::Vec3 _vPos, float _fSize, engine::Color _color);
    static void DrawCircleLine(engine::Vec3 _vPos, float _Radius, engine::Color _color);

    // Shared by every circle, made by the first one drawn.
    static std::optional<std::array<engine::Vec2, CIRCLE_CNT>> m_CircleEdge;
};
