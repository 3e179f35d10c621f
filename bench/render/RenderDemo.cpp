// Opens the window and shows the demo scene; --screenshot FILE writes one frame to a PNG and exits.
#include "DemoScene.h"

#include "platform/render/Window.h"

#include <glm/gtc/matrix_transform.hpp>
#include <cstdio>
#include <cstring>
#include <string>

// Shows the demo scene until the window is closed or, given a screenshot path, draws one frame in
// a hidden window, saves it and ends. Both uses share one loop: drain the events, draw the scene
// and the axes, end the frame, then save if asked. Wrong arguments return 2; a window, renderer or
// screenshot that fails prints its error and returns 1.
int main(int argc, char** argv) {
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        // A trailing --screenshot with no file after it fails the second test and gets the usage
        // message.
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--screenshot FILE]\n", argv[0]);
            return 2;
        }
    }
    std::string error;
    engine::WindowOptions options;
    options.title = "render demo";
    options.hidden = !screenshot.empty();
    auto window = engine::Window::Create(options, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto renderer = engine::Renderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    {
        // The scene has its own block so that it is destroyed before the renderer is reset below.
        const engine::DemoScene scene;
        const Uint64 start = SDL_GetTicks64();
        for (bool running = true; running;) {
            SDL_Event event;
            while (window->PollEvent(event))
                if (event.type == SDL_QUIT) running = false;
            const glm::ivec2 size = window->DrawableSize();
            renderer->BeginFrame(size, {0.55f, 0.75f, 0.95f, 1.0f});
            // Elapsed milliseconds become seconds, so 1500 ticks pass 1.5.
            scene.Draw(*renderer, size, static_cast<float>(SDL_GetTicks64() - start) / 1000.0f);
            // World axes beside the doll.
            const glm::vec3 origin{-1.2f, 0.05f, 2.0f};
            renderer->DrawDebugLine(origin, origin + glm::vec3(1, 0, 0), {1, 0, 0, 1});
            renderer->DrawDebugLine(origin, origin + glm::vec3(0, 1, 0), {0, 1, 0, 1});
            renderer->DrawDebugLine(origin, origin + glm::vec3(0, 0, 1), {0, 0, 1, 1});
            renderer->EndFrame();
            if (!screenshot.empty()) {
                const engine::FrameStats& stats = renderer->LastFrameStats();
                // Saved before Swap, because OpenGL leaves the back buffer's contents undefined
                // after a swap.
                if (!renderer->SaveScreenshot(screenshot, error)) {
                    std::fprintf(stderr, "%s\n", error.c_str());
                    return 1;
                }
                std::printf("%dx%d via %s: %d draw calls, %lld triangles -> %s\n", size.x, size.y,
                            window->DriverName().c_str(), stats.drawCalls, static_cast<long long>(stats.triangles),
                            screenshot.c_str());
                running = false;
            }
            window->Swap();
        }
    }
    renderer.reset();
    return 0;
}
