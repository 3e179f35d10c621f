// Generation of the built-in shapes.
#include "platform/render/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <cmath>

namespace engine {
namespace {

// One ring of a surface of revolution around y.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (radial, y), unit
    float v;           // texture v, 1 at the top
};

// Revolves a profile listed from top to bottom; the seam column is doubled for UVs.
void Revolve(const std::vector<ProfilePoint>& profile, int segments, MeshData& mesh) {
    // Indices start after the vertices already in the mesh, so several shapes can be appended to
    // one mesh.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    // The first and last columns share positions but carry u = 0 and u = 1. With a single shared
    // column the last segment would run the texture backwards across its whole width.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& point : profile) {
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float angle = u * glm::two_pi<float>();
            const float s = std::sin(angle), c = std::cos(angle);
            mesh.vertices.push_back({{point.radius * s, point.y, point.radius * c},
                                     {point.normal.x * s, point.normal.y, point.normal.x * c},
                                     {u, point.v}});
        }
    }
    // Written as i + 1 < size because size() - 1 would wrap around for an empty profile.
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // a and b are neighbours on the upper ring, c and d lie below them. With 24 segments
            // there are 25 columns, so the first cell has a = 0, b = 1, c = 25, d = 26 and gives
            // triangles 25 26 1 and 25 1 0, counter-clockwise from outside. At a pole one triangle
            // of each pair shrinks to almost nothing.
            const std::uint32_t a = base + i * columns + j, b = a + 1, c = a + columns, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {c, d, b, c, b, a});
        }
    }
}

// Rings of half a sphere centred at height `centreY`, listed top to bottom.
void AppendHemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings, bool top,
                      float vFrom, float vTo) {
    // Both ends are included, so this adds rings + 1 points; rings must be at least 1 because it
    // is a divisor.
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        // Top: from the pole down to the equator; bottom: from the equator down to the pole.
        const float polar = top ? t * glm::half_pi<float>() : glm::half_pi<float>() + t * glm::half_pi<float>();
        // The polar angle is measured from +y: 0 gives (0, 1), straight up, and a quarter turn
        // gives (1, 0), straight outwards.
        const glm::vec2 normal{std::sin(polar), std::cos(polar)};
        profile.push_back({radius * normal.x, centreY + radius * normal.y, normal, vFrom + (vTo - vFrom) * t});
    }
}

// Adds a flat cap as a fan around a centre vertex. It has its own rim vertices instead of sharing
// the wall's, because their normals point along y and so keep the edge sharp.
void AppendDisc(MeshData& mesh, float radius, float y, int segments, bool up) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const float angle = static_cast<float>(j) / static_cast<float>(segments) * glm::two_pi<float>();
        const float s = std::sin(angle), c = std::cos(angle);
        // The texture's inscribed circle lands on the disc: the rim at angle 0 gets UV (0.5, 1).
        mesh.vertices.push_back({{radius * s, y, radius * c}, normal, {0.5f + 0.5f * s, 0.5f + 0.5f * c}});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        const std::uint32_t a = centre + 1 + j, b = a + 1;
        // Going from a to b turns from +z towards +x, which is counter-clockwise seen from above;
        // the lower disc is seen from below, so it swaps them.
        if (up) mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        else mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    }
}

}  // namespace

// Builds each face from its own four vertices, 24 in all, so that corners keep flat normals and
// each face shows the full texture.
MeshData MakeBox() {
    MeshData mesh;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // v is the up direction of the face. Top and bottom need another axis, since +y is
        // parallel to their normal and the cross product would be zero.
        const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3{0, 0, -n.y} : glm::vec3{0, 1, 0};
        // Points right as seen from outside, which makes the corners run counter-clockwise: n = +z
        // and v = +y give u = +x.
        const glm::vec3 u = glm::cross(v, n);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const glm::vec2& uv : corners)
            mesh.vertices.push_back({0.5f * n + (uv.x - 0.5f) * u + (uv.y - 0.5f) * v, n, uv});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

// Revolves a half circle running from the top pole to the bottom one. Both segments and rings are
// divisors and must be at least 1.
MeshData MakeSphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float polar = t * glm::pi<float>();
        const glm::vec2 normal{std::sin(polar), std::cos(polar)};
        profile.push_back({0.5f * normal.x, 0.5f * normal.y, normal, 1.0f - t});
    }
    MeshData mesh;
    Revolve(profile, segments, mesh);
    return mesh;
}

// Joins two half-circle profiles. The straight wall needs no points of its own, because Revolve
// connects the last ring of the upper cap to the first ring of the lower one.
MeshData MakeCapsule(float radius, float height, int segments, int capRings) {
    // A height below 2 * radius gives 0, and the result is a sphere of that radius.
    const float half = std::fmax(height * 0.5f - radius, 0.0f);  // half length of the straight part
    const float total = 2.0f * (half + radius);
    // With the defaults half is 0.5, total 2 and capV 0.25, so the upper cap spans v 1 to 0.75,
    // the wall 0.75 to 0.25 and the lower cap 0.25 to 0.
    const float capV = radius / total;  // share of v taken by each cap
    std::vector<ProfilePoint> profile;
    AppendHemisphere(profile, radius, half, capRings, true, 1.0f, 1.0f - capV);
    AppendHemisphere(profile, radius, -half, capRings, false, capV, 0.0f);
    MeshData mesh;
    Revolve(profile, segments, mesh);
    return mesh;
}

// The wall is a two-point profile with the same outward normal at both ends; the caps are appended
// to the same mesh afterwards.
MeshData MakeCylinder(float radius, float height, int segments) {
    const float half = height * 0.5f;
    MeshData mesh;
    Revolve({{radius, half, {1, 0}, 1.0f}, {radius, -half, {1, 0}, 0.0f}}, segments, mesh);
    AppendDisc(mesh, radius, half, segments, true);
    AppendDisc(mesh, radius, -half, segments, false);
    return mesh;
}

MeshData MakeQuad() {
    MeshData mesh;
    mesh.vertices = {{{-0.5f, -0.5f, 0}, {0, 0, 1}, {0, 0}},
                     {{0.5f, -0.5f, 0}, {0, 0, 1}, {1, 0}},
                     {{0.5f, 0.5f, 0}, {0, 0, 1}, {1, 1}},
                     {{-0.5f, 0.5f, 0}, {0, 0, 1}, {0, 1}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace engine
