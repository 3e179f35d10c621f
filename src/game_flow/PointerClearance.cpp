// A short breadth-first search over the exits of the rectangles a marker hits.
#include "game_flow/PointerClearance.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

using engine::ScreenRect;
using engine::Vec2;

namespace {
constexpr int kSlides = 4;         // rectangles slid past one after another, at most
constexpr float kGap = 0.5f;       // px left between the marker and what it slid past

bool Inside(Vec2 p, const ScreenRect& r) { return p.x > r.min.x && p.x < r.max.x && p.y > r.min.y && p.y < r.max.y; }
}  // namespace

Vec2 ClearOf(Vec2 wanted, const ScreenRect& bounds, const std::vector<ScreenRect>& keepOut, Vec2 reach) {
    // The marker's centre must stay out of each rectangle grown by its reach.
    std::vector<ScreenRect> grown;
    grown.reserve(keepOut.size());
    for (const ScreenRect& r : keepOut)
        if (r.max.x > r.min.x && r.max.y > r.min.y) grown.push_back({r.min - reach, r.max + reach});
    auto hit = [&](Vec2 p) -> const ScreenRect* {
        for (const ScreenRect& r : grown)
            if (Inside(p, r)) return &r;
        return nullptr;
    };
    if (!hit(wanted)) return wanted;

    auto fit = [&](Vec2 p) { return glm::clamp(p, bounds.min, glm::max(bounds.min, bounds.max)); };
    std::vector<Vec2> round{wanted};
    bool found = false;
    Vec2 best = wanted;
    float bestDistance = 0.0f;
    for (int slide = 0; slide < kSlides && !round.empty(); ++slide) {
        std::vector<Vec2> next;
        for (Vec2 p : round) {
            const ScreenRect* r = hit(p);
            if (!r) continue;
            for (Vec2 exit : {Vec2(r->min.x - kGap, p.y), Vec2(r->max.x + kGap, p.y), Vec2(p.x, r->min.y - kGap), Vec2(p.x, r->max.y + kGap)}) {
                const Vec2 q = fit(exit);
                if (q == p) continue;
                if (hit(q)) {
                    next.push_back(q);
                    continue;
                }
                const float d = glm::distance(q, wanted);
                if (!found || d < bestDistance) {
                    found = true;
                    best = q;
                    bestDistance = d;
                }
            }
        }
        round = std::move(next);
    }
    return best;
}
