// Thin boxes: the grid just in front of the backdrop, the paths and the frame behind the pieces.
#include "editor/EditorOverlay.h"

#include <cmath>
#include <string>

namespace editor {

using engine::Json;

namespace {
constexpr float kGridZ = 1.9f;  // the backdrop wall stands at 2.1
constexpr float kPathZ = 0.8f;
constexpr float kLeft = -10.0f, kRight = 10.0f, kBottom = 0.5f, kTop = 72.0f;  // the playing area drawn (above the floor)

Json OverlayBox(const std::string& name, float x, float y, float z, float w, float h, const Json& color, float degrees = 0.0f) {
    Json box = {{"name", name},
                {"position", Json::array({x, y, z})},
                {"scale", Json::array({w, h, 0.05f})},
                {"components", Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"color", color}}})}};
    if (degrees != 0.0f) box["rotation"] = Json::array({0.0f, 0.0f, degrees});
    return box;
}
}  // namespace

Json OverlayObjects(const StageModel& model, float gridStep) {
    Json out = Json::array();
    const Json major = Json::array({0.9, 0.95, 1, 1}), minor = Json::array({0.74, 0.86, 0.97, 1});
    // A line every two steps, every five units brighter.
    const float every = 2.0f * gridStep;
    for (float x = kLeft; x <= kRight + 0.01f; x += every) {
        const bool whole = std::fabs(x - std::round(x / 5.0f) * 5.0f) < 0.01f;
        out.push_back(OverlayBox("grid", x, (kBottom + kTop) / 2.0f, kGridZ, whole ? 0.06f : 0.03f, kTop - kBottom, whole ? major : minor));
    }
    for (float y = 1.0f; y <= kTop + 0.01f; y += every) {
        const bool whole = std::fabs(y - std::round(y / 5.0f) * 5.0f) < 0.01f;
        out.push_back(OverlayBox("grid", 0.0f, y, kGridZ, kRight - kLeft, whole ? 0.06f : 0.03f, whole ? major : minor));
    }
    // Each mover's path: the stretch it travels, or the ring a wheel's block goes round.
    const Json path = Json::array({0.95, 0.3, 0.55, 1});
    for (int i = 0; i < model.Count(); ++i) {
        const std::optional<MoverSettings> m = model.Mover(i);
        if (!m) continue;
        const float x = model.X(i), y = model.Y(i);
        if (m->type == "Circle") {
            for (int k = 0; k < 24; ++k) {
                const float a = static_cast<float>(k) * 3.14159265f / 12.0f;
                out.push_back(OverlayBox("path", x + m->circleRadius * std::sin(a), y + m->circleRadius * std::cos(a), kPathZ, 0.18f, 0.18f, path));
            }
        } else if (m->type == "Vertical") {
            const float from = y + m->straightMin, to = y + m->straightMax;
            out.push_back(OverlayBox("path", x, (from + to) / 2.0f, kPathZ, 0.08f, to - from, path));
            for (float end : {from, to}) out.push_back(OverlayBox("path", x, end, kPathZ, 0.5f, 0.08f, path));
        } else if (m->type == "Horizontal" || m->type == "Move_WithRotation") {
            // Along the piece's own x when it turns with the move.
            const float degrees = m->type == "Move_WithRotation" ? model.RotationZ(i) : 0.0f;
            const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
            const float mid = (m->straightMin + m->straightMax) / 2.0f;
            out.push_back(OverlayBox("path", x + c * mid, y + s * mid, kPathZ, m->straightMax - m->straightMin, 0.08f, path, degrees));
            for (float end : {m->straightMin, m->straightMax}) out.push_back(OverlayBox("path", x + c * end, y + s * end, kPathZ, 0.08f, 0.5f, path, degrees));
        }
    }
    return out;
}

Json SelectionFrame() {
    // Behind the piece and a little larger than it, in the piece's own units.
    Json frame = OverlayBox("selected", 0.0f, 0.0f, 0.6f, 1.25f, 1.6f, Json::array({1.0, 0.95, 0.2, 1}));
    frame["scale"][2] = 0.2f;
    return frame;
}

}  // namespace editor
