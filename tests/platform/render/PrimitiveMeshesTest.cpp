// Shape, winding and normals of the built-in meshes.
#include "platform/render/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace engine {
namespace {

// Puts every listed mesh through the same three checks: size and centring, winding against the
// vertex normals, and enclosed volume. Each Shape row pairs a generator with the figures expected
// of it, and each test calls the generator afresh, so no mesh is shared between them.
struct Shape {
    std::string name;
    std::function<MeshData()> make;
    glm::vec3 extent;  // full size along each axis
    float volume;      // of the closed solid; 0 for the flat quad
    float volumeTolerance;
};

// Adds up a . (b x c) / 6, the signed volume of the tetrahedron each triangle forms with the
// origin. On a closed mesh wound outwards the parts outside the solid cancel; a triangle wound the
// other way subtracts its share. The quad lies in a plane through the origin, so its terms are 0.
float SignedVolume(const MeshData& mesh) {
    float volume = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

class PrimitiveMeshesTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshesTest, HasTheDocumentedSize) {
    const MeshData mesh = GetParam().make();
    // Bounds start inside out so that the first vertex sets both; a mesh without vertices keeps
    // them and fails the size check.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis] - lo[axis], GetParam().extent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-4f) << "centred on axis " << axis;
    }
}

TEST_P(PrimitiveMeshesTest, TrianglesWindCounterClockwiseAroundUnitNormals) {
    const MeshData mesh = GetParam().make();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Must come before the winding loop, which uses these indices unchecked; ASSERT leaves the
    // test at the first bad one.
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Points to the side from which a, b, c run counter-clockwise; its length is twice the
        // triangle's area.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue;  // collapsed at a pole
        const glm::vec3 normal = a.normal + b.normal + c.normal;
        ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
}

TEST_P(PrimitiveMeshesTest, EnclosesItsVolume) {
    EXPECT_NEAR(SignedVolume(GetParam().make()), GetParam().volume, GetParam().volumeTolerance);
}

const float kPi = glm::pi<float>();

// The capsule has radius 0.5 and height 2: a straight part of length 1 gives pi / 4 and the two
// caps make a sphere of pi / 6. The thin one has a straight part of 1.0 - 2 * 0.2 = 0.6. Flat
// facets cut inside the round surface, hence the wider tolerances for the curved shapes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshesTest,
    ::testing::Values(Shape{"Box", MakeBox, {1, 1, 1}, 1.0f, 1e-5f},
                      Shape{"Sphere", [] { return MakeSphere(); }, {1, 1, 1}, kPi / 6.0f, 0.02f},
                      Shape{"Capsule", [] { return MakeCapsule(); }, {1, 2, 1}, kPi * 0.25f + kPi / 6.0f, 0.03f},
                      Shape{"ThinCapsule", [] { return MakeCapsule(0.2f, 1.0f, 16, 4); }, {0.4f, 1.0f, 0.4f},
                            kPi * 0.04f * 0.6f + kPi * 4.0f / 3.0f * 0.008f, 0.006f},
                      Shape{"Cylinder", [] { return MakeCylinder(); }, {1, 2, 1}, kPi * 0.5f, 0.03f},
                      Shape{"Quad", MakeQuad, {1, 1, 0}, 0.0f, 1e-6f}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return shape.param.name; });

}  // namespace
}  // namespace engine
