// Draws a portrait of each skin's head with the game's own renderer and writes it as the skin
// shop's face: fd_portrait_baker <assets folder>. Needs a display for GL (Xvfb will do).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"
#include "player/CharacterSkin.h"

using namespace engine;

namespace {
// Renders each skin's head as a square shot, halves it and stores it as a PNG with transparent
// corners. main sets up one window, renderer, camera and light and reuses them for each skin: load
// it, build its doll, find the head, aim the camera, draw, read the pixels back, destroy the doll.
// The first failure ends the run with exit code 1, and faces saved before it stay written.
constexpr int kRender = 256;  // px rendered
// FaceOf reads a 2x2 block for each written pixel, so kRender must stay twice this.
constexpr int kFace = 128;    // px written
// Loads skin_00 to skin_19: a gap in that range stops the run, and a skin beyond it gets no face.
constexpr int kSkins = 20;

// Searches depth first, the node itself and then each child's subtree in order, so the first match
// wins when a name occurs twice. Gives null when nothing matches.
Transform* FindNamed(Transform& root, const std::string& name) {
    if (root.gameObject().name == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* hit = FindNamed(*root.GetChild(i), name)) return hit;
    return nullptr;
}

// Averages 2x2 blocks and rounds the corners off into transparency.
PixelImage FaceOf(const PixelImage& shot) {
    PixelImage face{kFace, kFace, 4, std::vector<std::uint8_t>(kFace * kFace * 4)};
    // half is 64 and inner is 62, so the square ends 2 px short of the image edge.
    const float half = kFace * 0.5f, radius = 26.0f, inner = half - 2.0f;
    for (int y = 0; y < kFace; ++y)
        for (int x = 0; x < kFace; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) sum += shot.Pixel(x * 2 + dx, y * 2 + dy)[c];
                face.pixels[(static_cast<size_t>(y) * kFace + x) * 4 + c] = static_cast<std::uint8_t>(sum / 4);
            }
            // Signed distance to a rounded square, for an anti-aliased edge.
            const float qx = std::abs(x + 0.5f - half) - (inner - radius), qy = std::abs(y + 0.5f - half) - (inner - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
            // The edge fades over one pixel: at x = y = 9 both q values are 18.5, outside is about
            // 0.16, alpha about 0.34 and the stored byte 86; at x = y = 10 the byte is already
            // 255.
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            face.pixels[(static_cast<size_t>(y) * kFace + x) * 4 + 3] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
        }
    return face;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fd_portrait_baker <assets folder>\n");
        return 2;
    }
    RegisterAllComponents();
    Assets::SetRoot(argv[1]);
    std::string error;
    auto window = Window::Create({"portraits", kRender, kRender, false, false, true}, error);
    // Skipped when there is no window, so the one check below covers both failures and error tells
    // of the step that failed.
    auto renderer = window ? Renderer::Create(error) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "fd_portrait_baker: %s\n", error.c_str());
        return 1;
    }
    Screen::SetSize(kRender, kRender);
    Engine engine;
    SceneRenderer scene(*renderer);
    GameObject* camera = engine.CreateGameObject("Camera");
    auto* cam = camera->AddComponent<Camera>();
    cam->fieldOfView = 24.0f;
    cam->nearClipPlane = 0.05f;
    cam->backgroundColor = {0.80f, 0.90f, 1.0f, 1.0f};
    GameObject* light = engine.CreateGameObject("Light");
    light->AddComponent<Light>()->intensity = 1.1f;
    light->transform().SetEulerAngles({35, -25, 0});
    for (int i = 0; i < kSkins; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "characters/skin_%02d", i);
        auto skin = CharacterSkin::Load(path);
        if (!skin) {
            std::fprintf(stderr, "fd_portrait_baker: no skin %s\n", path);
            return 1;
        }
        GameObject* doll = SceneLoader::Instantiate(skin->tree);
        // The search starts at the doll's second child, so a Head under another child is not
        // picked up.
        Transform* puppet = doll->transform().GetChild(1);
        Transform* head = puppet ? FindNamed(*puppet, "Head") : nullptr;
        if (!head) {
            std::fprintf(stderr, "fd_portrait_baker: %s has no head\n", path);
            return 1;
        }
        // From the front (the face looks down -z), a little above, framing the head and shoulders.
        const Vec3 at = head->position() + Vec3(0.0f, 0.08f, 0.0f);
        const Vec3 eye = at + Vec3(0.25f, 0.18f, -1.35f);
        camera->transform().SetPosition(eye);
        camera->transform().SetRotation(glm::quatLookAtLH(glm::normalize(at - eye), Vec3(0, 1, 0)));
        scene.DrawFrame();
        char out[512];
        std::snprintf(out, sizeof out, "%s/sprites/face_%02d.png", argv[1], i);
        if (!FaceOf(renderer->ReadPixels()).SavePng(out, error)) {
            std::fprintf(stderr, "fd_portrait_baker: %s\n", error.c_str());
            return 1;
        }
        // The doll must be gone before the next DrawFrame, or it would stand in the next skin's
        // portrait.
        engine.DestroyImmediate(doll);
        std::printf("%s\n", out);
    }
    return 0;
}
