// Collecting, sorting, batching and drawing one camera's pass.
#include "platform/render/WorldPass.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <algorithm>
#include <tuple>

namespace engine {

// Collects one camera's meshes, sprites, ribbons and debug lines, then draws them in one flush.
// Begin must come first, because the Add calls store distances from its camera position and
// ribbons are built against it. Opaque meshes and transparent items wait in separate lists, while
// sprite and ribbon triangles go to a staging buffer that transparent items refer to by index
// range. Flush sorts the lists into draw commands, uploads the data, runs opaque before
// transparent and empties the collected input.
WorldPass::WorldPass(const RenderPrograms& programs) : programs_(programs) {}

void WorldPass::Begin(const RenderView& camera) {
    Clear();
    camera_ = camera;
    cameraPosition_ = camera.Position();
    // A mirrored view (a left-handed world seen through a right-handed projection) turns every
    // triangle's winding around.
    viewMirrored_ = glm::determinant(glm::mat3(camera.view)) < 0.0f;
}

// Skips the square root because the value is only compared: distances 3 and 4 sort the same as 9
// and 16.
float WorldPass::DistanceTo(const glm::vec3& point) const {
    const glm::vec3 d = point - cameraPosition_;
    return glm::dot(d, d);
}

void WorldPass::AddMesh(const Mesh& mesh, const glm::mat4& model, const Material& material) {
    const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
    // A negative determinant means the model mirrors, as a scale of (-1, 1, 1) does, which
    // reverses triangle winding.
    DrawCommand state{&mesh, TextureName(material.texture), material.unlit,
                      glm::determinant(glm::mat3(model)) < 0.0f, 0, 1};
    MeshItem item{state, model, material.color, DistanceTo(centre)};
    // The material's alpha alone picks the list; the texture is not consulted.
    if (material.color.a >= 1.0f) {
        opaque_.push_back(item);
        return;
    }
    // Records the index the mesh is about to get, so this must run before the push below. Meshes
    // have no sorting order of their own and take 0, so they draw after sprites with negative
    // orders and mix by distance with those at 0.
    transparent_.push_back({0, item.distance, static_cast<int>(transparentMeshes_.size()), 0, 0, 0});
    transparentMeshes_.push_back(item);
}

// Claims the indices from firstIndex to the end of staging_, so a caller notes firstIndex before
// adding geometry and calls this straight after. A sprite that starts at index 12 leaves 18,
// giving a count of 6.
void WorldPass::AddColorItem(int sortingOrder, const glm::vec3& centre, GLuint texture, std::uint32_t firstIndex) {
    const auto count = static_cast<std::uint32_t>(staging_.indices.size()) - firstIndex;
    transparent_.push_back({sortingOrder, DistanceTo(centre), -1, texture, firstIndex, count});
}

void WorldPass::AddSprite(const SpriteDraw& sprite) {
    const auto corner = [&](float x, float y) { return glm::vec3(sprite.model * glm::vec4(x, y, 0.0f, 1.0f)); };
    const auto firstIndex = static_cast<std::uint32_t>(staging_.indices.size());
    staging_.AddQuad({corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f)},
                     sprite.uvRect, sprite.tint);
    // Column 3 of the model matrix is its translation, which is where the middle of the unit quad
    // lands.
    AddColorItem(sprite.sortingOrder, glm::vec3(sprite.model[3]), TextureName(sprite.texture), firstIndex);
}

void WorldPass::AddRibbon(const RibbonDraw& ribbon) {
    const auto firstIndex = static_cast<std::uint32_t>(staging_.indices.size());
    const std::uint32_t firstVertex = staging_.NextVertex();
    // Nothing is queued on false; the average below relies on true meaning that at least one
    // vertex was added.
    if (!BuildRibbon(ribbon, cameraPosition_, staging_)) return;
    glm::vec3 centre(0.0f);
    for (std::uint32_t v = firstVertex; v < staging_.NextVertex(); ++v) centre += staging_.vertices[v].position;
    centre /= static_cast<float>(staging_.NextVertex() - firstVertex);
    AddColorItem(ribbon.sortingOrder, centre, TextureName(ribbon.texture), firstIndex);
}

void WorldPass::AddDebugLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    lines_.AddLine(from, to, color);
}

// Appends instances and indices in draw order, so items that end up as neighbours also hold
// adjacent ranges, and those with equal state can share one draw.
void WorldPass::BuildCommands() {
    instancer_.Clear();
    opaqueCommands_.clear();
    transparentCommands_.clear();
    sortedIndices_.clear();

    // Opaque: grouped by state so each group is one instanced call, near to far inside a group.
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshItem& a, const MeshItem& b) {
        // Distance comes last so that it never splits a state group; near first lets the depth
        // test reject more hidden fragments.
        return std::tie(a.state.mesh, a.state.texture, a.state.unlit, a.state.mirrored, a.distance) <
               std::tie(b.state.mesh, b.state.texture, b.state.unlit, b.state.mirrored, b.distance);
    });
    for (const MeshItem& item : opaque_) {
        DrawCommand command = item.state;
        command.first = instancer_.Add(item.model, item.color);
        AppendCommand(opaqueCommands_, command);
    }

    // Transparent: by sorting order, then far to near; neighbours sharing state still merge.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const TransparentItem& a, const TransparentItem& b) {
        // Sorting order outranks depth: a sprite of order 1 at squared distance 100 draws after
        // one of order 0 at 4. The stable sort keeps full ties in the order they were added.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    for (const TransparentItem& item : transparent_) {
        if (item.meshIndex >= 0) {
            const MeshItem& mesh = transparentMeshes_[static_cast<size_t>(item.meshIndex)];
            DrawCommand command = mesh.state;
            command.first = instancer_.Add(mesh.model, mesh.color);
            AppendCommand(transparentCommands_, command);
            continue;
        }
        DrawCommand command;
        command.texture = item.texture;
        command.first = static_cast<std::uint32_t>(sortedIndices_.size());
        command.count = item.indexCount;
        // Only the indices are reordered; the vertices stay in place in staging_, and Flush
        // uploads them as they are.
        sortedIndices_.insert(sortedIndices_.end(), staging_.indices.begin() + item.firstIndex,
                              staging_.indices.begin() + item.firstIndex + item.indexCount);
        AppendCommand(transparentCommands_, command);
    }
}

void WorldPass::Run(const std::vector<DrawCommand>& commands, const glm::mat4& viewProjection,
                    const Lighting& lighting, FrameStats& stats) const {
    // The transparent list can alternate between meshes and colour geometry, so each command sets
    // its own program, culling and vertex source.
    for (const DrawCommand& command : commands) {
        const bool textured = command.texture != 0;
        if (textured) glBindTexture(GL_TEXTURE_2D, command.texture);
        if (command.mesh != nullptr) {
            programs_.UseLit(viewProjection, lighting, command.unlit, textured);
            glEnable(GL_CULL_FACE);
            // Two mirrorings cancel out: front faces are clockwise only when exactly one of mesh
            // and view is mirrored.
            glFrontFace(command.mirrored != viewMirrored_ ? GL_CW : GL_CCW);
            instancer_.Draw(*command.mesh, command.first, command.count);
            // For meshes count is a number of instances, for colour geometry a number of indices:
            // a 36-index cube drawn 5 times adds 12 * 5 = 60.
            stats.triangles += static_cast<std::int64_t>(command.mesh->IndexCount() / 3) * command.count;
        } else {
            programs_.UseColor(viewProjection, textured);
            glDisable(GL_CULL_FACE);
            stream_.Bind();
            stream_.Draw(GL_TRIANGLES, command.first, command.count);
            stats.triangles += command.count / 3;
        }
        ++stats.drawCalls;
    }
}

void WorldPass::Flush(const Lighting& lighting, FrameStats& stats) {
    BuildCommands();
    const glm::mat4 viewProjection = camera_.projection * camera_.view;
    if (camera_.clearDepth) {
        // glClear obeys the depth mask, so with writes off the clear would do nothing.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (!opaqueCommands_.empty() || !transparentCommands_.empty()) {
        instancer_.Upload();
        stream_.Upload(staging_.vertices, sortedIndices_);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        Run(opaqueCommands_, viewProjection, lighting, stats);
        // Blended surfaces are still hidden by opaque ones in front, but write no depth, so they
        // cannot cut holes in each other.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Run(transparentCommands_, viewProjection, lighting, stats);
        glDepthMask(GL_TRUE);
        // A mirrored mesh may have left the winding clockwise; this restores GL's default, as the
        // line above does for depth writes.
        glFrontFace(GL_CCW);
    }
    if (!lines_.indices.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        programs_.UseColor(viewProjection, false);
        lineStream_.Upload(lines_.vertices, lines_.indices);
        lineStream_.Draw(GL_LINES, 0, static_cast<std::uint32_t>(lines_.indices.size()));
        ++stats.drawCalls;
    }
    Clear();
}

// Drops only the collected input; the commands, instances and sorted indices are emptied when
// BuildCommands next starts.
void WorldPass::Clear() {
    opaque_.clear();
    transparentMeshes_.clear();
    transparent_.clear();
    staging_.Clear();
    lines_.Clear();
}

}  // namespace engine
