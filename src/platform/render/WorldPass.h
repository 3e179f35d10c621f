// Everything one camera draws, batched and sorted.
#pragma once

#include "platform/render/RenderView.h"
#include "platform/render/ColorGeometry.h"
#include "platform/render/ColorStream.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshInstancer.h"
#include "platform/render/RenderPrograms.h"
#include "platform/render/RibbonBuilder.h"
#include "platform/render/SpriteDraw.h"

#include <vector>

namespace engine {

// Opaque meshes batched by instancing, then transparent meshes, sprites and ribbons by sorting
// order and back to front, then debug lines on top.
class WorldPass {
public:
    explicit WorldPass(const RenderPrograms& programs);

    // Starts collecting for `camera`; drops anything not flushed.
    void Begin(const RenderView& camera);
    void AddMesh(const Mesh& mesh, const glm::mat4& model, const Material& material);
    void AddSprite(const SpriteDraw& sprite);
    void AddRibbon(const RibbonDraw& ribbon);
    void AddDebugLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    // Draws what was collected into the bound framebuffer and empties the pass.
    void Flush(const Lighting& lighting, FrameStats& stats);

private:
    struct MeshItem {
        DrawCommand state;
        glm::mat4 model;
        glm::vec4 color;
        float distance;  // squared, from the camera to the mesh centre
    };
    struct TransparentItem {
        int sortingOrder;
        float distance;  // squared, from the camera
        int meshIndex;   // into transparentMeshes_, or -1 for colour geometry
        GLuint texture;
        std::uint32_t firstIndex;  // into staging_, for colour geometry
        std::uint32_t indexCount;
    };

    static GLuint TextureName(const Texture* texture) { return texture != nullptr ? texture->Name() : 0; }
    float DistanceTo(const glm::vec3& point) const;
    void AddColorItem(int sortingOrder, const glm::vec3& centre, GLuint texture, std::uint32_t firstIndex);
    void BuildCommands();
    void Run(const std::vector<DrawCommand>& commands, const glm::mat4& viewProjection, const Lighting& lighting,
             FrameStats& stats) const;
    void Clear();

    const RenderPrograms& programs_;
    RenderView camera_;
    bool viewMirrored_ = false;
    glm::vec3 cameraPosition_{0.0f};

    std::vector<MeshItem> opaque_;
    std::vector<MeshItem> transparentMeshes_;
    std::vector<TransparentItem> transparent_;
    ColorGeometry staging_;  // sprites and ribbons in submission order
    ColorGeometry lines_;

    MeshInstancer instancer_;
    std::vector<std::uint32_t> sortedIndices_;
    std::vector<DrawCommand> opaqueCommands_;
    std::vector<DrawCommand> transparentCommands_;
    ColorStream stream_;
    ColorStream lineStream_;
};

}  // namespace engine
