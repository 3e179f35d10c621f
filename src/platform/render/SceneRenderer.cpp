// One frame of the scene: world passes per camera, then the user interface.
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {
// Walks the live objects and turns their components into renderer calls. DrawFrame orders the
// cameras, sets the light, then opens one pass per camera for DrawWorld to fill; debug lines and
// the canvases follow before EndFrame. DrawUiObject recurses down each canvas, handing the clip
// rectangle to the children. World and UI share the texture cache keyed by asset path, while
// generated pixels and glyph atlas pages have caches of their own.
glm::vec4 V(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The alpha of a colour key is dropped, because opacity comes from the alpha keys alone.
Gradient ToGradient(const ColorGradient& g) {
    std::vector<GradientColorKey> ck;
    std::vector<GradientAlphaKey> ak;
    for (auto& k : g.colorKeys) ck.push_back({{k.color.r, k.color.g, k.color.b}, k.time});
    for (auto& k : g.alphaKeys) ak.push_back({k.alpha, k.time});
    return Gradient(std::move(ck), std::move(ak));
}

// Every object in drawing order: scenes in load order, the persistent scene last, depth first.
template <class Fn>
void ForEachActive(Fn fn) {
    Engine::Current().ForEachObject([&](GameObject& go) {
        if (go.activeInHierarchy()) fn(go);
    });
}
}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer), fonts_({FD_FONT_DIR}) {}
SceneRenderer::~SceneRenderer() = default;

// With drawEveryFrame off this does nothing, and a frame needs a call to DrawFrame itself.
void SceneRenderer::Render() {
    if (drawEveryFrame) DrawFrame();
}

void SceneRenderer::DrawFrame() {
    std::vector<Camera*> cameras;
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    // Lower depths draw first, so higher ones end up on top; the stable sort keeps cameras of
    // equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The frame is cleared once, so the background of the lowest camera is the one that counts;
    // without a camera it is black.
    const Color clear = cameras.empty() ? Color{0, 0, 0, 1} : cameras.front()->backgroundColor;
    renderer_.BeginFrame({Screen::width(), Screen::height()}, V(clear));

    Lighting lighting;
    // Only the first light found is looked at. If it is disabled, or there is none, the defaults
    // of Lighting stay in force.
    if (auto lights = Engine::Current().FindObjectsOfType<Light>(); !lights.empty() && lights.front()->enabled()) {
        const Light& l = *lights.front();
        lighting.direction = l.transform().rotation() * Vec3(0, 0, 1);
        lighting.color = {l.color.r, l.color.g, l.color.b};
        lighting.intensity = l.intensity;
        lighting.ambient = {l.ambient.r, l.ambient.g, l.ambient.b};
    }
    // Set ahead of the passes, because a pass uses the lighting in force when it is drawn.
    renderer_.SetLighting(lighting);
    for (size_t i = 0; i < cameras.size(); ++i) {
        RenderView view = cameras[i]->View();
        // The first pass starts on a freshly cleared frame. Later ones clear depth but keep the
        // colours, so a camera's world covers the earlier picture instead of being hidden behind
        // its depth values.
        view.clearDepth = i > 0;
        renderer_.BeginPass(view);
        // The camera is current just while its world is collected, which includes the
        // OnWillRenderObject calls; outside that it is null.
        Camera::SetCurrent(cameras[i]);
        DrawWorld(*cameras[i]);
        Camera::SetCurrent(nullptr);
    }
    // The last camera's pass is still open here, so the lines are drawn with that camera's view.
    // Paint runs first so that the painter's lines are in the queue Take empties.
    DebugDraw::Paint();
    for (const DebugDraw::Line& l : DebugDraw::Take()) renderer_.DrawDebugLine(l.from, l.to, V(l.color));
    DrawUi();
    renderer_.EndFrame();
}

void SceneRenderer::DrawWorld(const Camera& camera) {
    // The objects a camera is about to draw hear of it first.
    auto tell = [](GameObject& go) {
        // The components are gathered into Refs before any call, because a handler may add or
        // remove components while the loop runs. Each Ref is tested again just before its turn.
        std::vector<Ref<Component>> comps;
        for (auto& c : go.components()) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c && c->IsActiveAndEnabled()) c->OnWillRenderObject();
    };
    ForEachActive([&](GameObject& go) {
        if (auto* m = go.GetComponent<MeshRenderer>(); m && m->enabled()) {
            Vec3 centre;
            float radius;
            m->Bounds(centre, radius);
            if (!camera.SeesSphere(centre, radius)) return;
            tell(go);
            // A texture that fails to load gives null, so the mesh is still drawn in its plain
            // colour.
            Material mat{V(m->color), m->texture ? TextureOf(m->texture->path) : nullptr, m->unlit};
            renderer_.DrawMesh(renderer_.Primitive(m->mesh), go.transform().localToWorldMatrix(), mat);
        }
        if (auto* s = go.GetComponent<SpriteRenderer>(); s && s->enabled()) {
            const Vec3 scale = go.transform().lossyScale();
            // Half the diagonal of a rectangle is at most 0.707 of its longer side, the square
            // being the worst case, so 0.75 leaves a margin. A 2 by 1 sprite gets a radius of 1.5
            // where 1.118 would do.
            const float radius = 0.75f * std::max(s->size.x * std::abs(scale.x), s->size.y * std::abs(scale.y));
            if (!camera.SeesSphere(go.transform().position(), radius)) return;
            tell(go);
            SpriteDraw d;
            d.texture = s->sprite ? TextureOf(s->sprite->path) : nullptr;
            // The size is applied before the object's matrix, so it stretches the sprite along its
            // own axes even when the object is turned.
            d.model = go.transform().localToWorldMatrix() * glm::scale(Mat4(1.0f), Vec3(s->size, 1.0f));
            d.tint = V(s->color);
            d.sortingOrder = s->sortingOrder;
            renderer_.DrawSprite(d);
        }
        // Particles hold world positions, so the object's matrix plays no part and a burst in
        // flight stays behind when its object moves.
        if (auto* burst = go.GetComponent<ParticleBurst>(); burst && burst->enabled())
            for (const ParticleBurst::Particle& p : burst->particles()) {
                // Runs from 0 at birth towards 1. A lifetime of zero or less counts as fully aged,
                // which avoids the division.
                const float life = burst->lifetime > 0.0f ? p.age / burst->lifetime : 1.0f;
                // Read from the right: shrink, spin about the particle's centre, then move into
                // place. At age 0.6 of a 1.2 second lifetime, life is 0.5, so a cube of 0.25 is
                // drawn at 0.1875 and with half its alpha.
                const Mat4 model = glm::translate(Mat4(1.0f), p.position) *
                                   glm::rotate(Mat4(1.0f), glm::radians(p.spin * p.age), p.spinAxis) *
                                   glm::scale(Mat4(1.0f), Vec3(burst->size * (1.0f - 0.5f * life)));
                const glm::vec4 c(p.color.r, p.color.g, p.color.b, p.color.a * (1.0f - life));
                renderer_.DrawMesh(renderer_.Primitive(PrimitiveShape::Box), model, Material{c, nullptr, true});
            }
        if (auto* l = go.GetComponent<LineRenderer>(); l && l->enabled() && l->positionCount() >= 2) {
            tell(go);
            const Gradient g = ToGradient(l->colorGradient);
            // The ribbon refers to the gradient and the positions without owning them, so both
            // must last until DrawRibbon returns.
            RibbonDraw r;
            r.points = l->positions;
            r.startWidth = l->startWidth;
            r.endWidth = l->endWidth;
            r.gradient = &g;
            r.capVertices = l->numCapVertices;
            r.sortingOrder = l->sortingOrder;
            renderer_.DrawRibbon(r);
        }
    });
}

void SceneRenderer::DrawUi() {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>())
        if (c->enabled()) canvases.push_back(c);
    // A canvas with a higher sortingOrder is submitted later and covers the lower ones; ties keep
    // the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) DrawUiObject(c->gameObject(), ScreenRect::Everything());
}

// Draws the object's image, then its text, then its children, so children cover their parent and
// later siblings cover earlier ones.
void SceneRenderer::DrawUiObject(GameObject& go, const ScreenRect& clip) {
    // The object's own flag is enough: the walk stops here, so nothing below an inactive object is
    // reached.
    if (!go.activeSelf()) return;
    ScreenRect rect;
    const glm::vec4 clipBox{clip.min.x, clip.min.y, clip.max.x, clip.max.y};
    if (auto* img = go.GetComponent<Image>(); img && img->enabled() && UiLayout::RectOf(go, rect)) {
        UiQuad q;
        // The element's own scale and turn about its pivot (its children keep their layout).
        const auto* rt = go.GetComponent<RectTransform>();
        const Vec2 pivotFraction = rt ? rt->pivot : Vec2(0.5f);
        q.pivot = rect.min + (rect.max - rect.min) * pivotFraction;
        const Vec3 scale = go.transform().localScale();
        q.size = (rect.max - rect.min) * Vec2(scale.x, scale.y);
        // Scaling keeps the pivot in place. For a rect from x 100 to 300 with pivot 0.5 and scale
        // 2, the pivot stays at 200, the size becomes 400 and the position 0.
        q.position = q.pivot - q.size * pivotFraction;
        const Vec3 xAxis = go.transform().localRotation() * Vec3(1, 0, 0);
        // The in-plane turn is read from where the rotation takes the x axis: an axis turned to
        // (0, 1) gives 90 degrees.
        q.rotation = glm::degrees(std::atan2(xAxis.y, xAxis.x));
        // Generated pixels take precedence over a sprite when both are set.
        q.texture = img->pixels ? PixelsTexture(img->pixels) : img->sprite ? TextureOf(img->sprite->path) : nullptr;
        q.tint = V(img->color);
        if (auto* button = go.GetComponent<Button>(); button && button->enabled()) {
            const Color t = button->StateTint();
            q.tint *= glm::vec4(t.r, t.g, t.b, t.a);
        }
        q.fillAmount = img->fillAmount;
        q.clip = clipBox;
        // A fully transparent image is skipped. The border is passed twice because its screen size
        // follows the canvas scale, while its size in the texture does not.
        if (q.tint.a > 0.0f) DrawImageQuad(q, img->sliceBorder * UiLayout::ScaleOf(go), img->sliceBorder);
    }
    if (auto* text = go.GetComponent<Text>(); text && text->enabled() && !text->text.empty() && UiLayout::RectOf(go, rect)) {
        const FontFace face = text->font == TextFont::Regular ? FontFace::Regular
                              : text->font == TextFont::Bold  ? FontFace::Bold
                                                              : FontFace::Japanese;
        // A failure in the font or the layout costs just this text; the object's children are
        // still drawn below.
        try {
            std::shared_ptr<Font> font = fonts_.Get(face);
            TextStyle style;
            // The scaled size is cut to whole pixels and never falls below 4: 10 at a scale of
            // 1.25 gives 12.
            style.fontSize = std::max(4, static_cast<int>(text->fontSize * UiLayout::ScaleOf(go)));
            // The cast relies on both enums giving the same value to the same alignment.
            style.alignment = static_cast<TextAlignment>(text->alignment);
            style.colour = V(text->color);
            const LaidOutText laid =
                TextLayout(*font, atlas_).Layout(text->text, {rect.min.x, rect.min.y, rect.max.x - rect.min.x, rect.max.y - rect.min.y}, style);
            for (const TextQuad& g : laid.quads) {
                UiQuad q;
                q.position = {g.rect.x, g.rect.y};
                // The glyph rect holds two corners, not a corner and a size.
                q.size = {g.rect.z - g.rect.x, g.rect.w - g.rect.y};
                // Fetched after Layout, so glyphs it has just added to the page are uploaded
                // before their quads are submitted.
                q.texture = AtlasTexture(g.page);
                q.tint = g.colour;
                // The glyph's v runs opposite to that of uvRect, so both ends are flipped and
                // swapped to keep the lower one first: 0.25 to 0.5 becomes 0.5 to 0.75.
                q.uvRect = {g.uv.x, 1.0f - g.uv.w, g.uv.z, 1.0f - g.uv.y};
                q.clip = clipBox;
                renderer_.DrawUiQuad(q);
            }
        } catch (const std::exception& e) {
            Debug::LogWarning(std::string("text: ") + e.what());
            text->SetEnabled(false);  // one line, not one a frame
        }
    }
    ScreenRect inner = clip;
    // The mask narrows the clip for the children alone, as the object's own image and text were
    // drawn with the clip it was given. Nested masks intersect, so a child can't widen what its
    // parent allows.
    if (auto* mask = go.GetComponent<RectMask>(); mask && mask->enabled() && UiLayout::RectOf(go, rect)) inner = clip.Intersect(rect);
    for (int i = 0; i < go.transform().childCount(); ++i) DrawUiObject(go.transform().GetChild(i)->gameObject(), inner);
}

// Without a border, or without a texture to measure it against, the image is drawn as a single
// quad.
void SceneRenderer::DrawImageQuad(const UiQuad& q, float borderPixels, float borderTexels) {
    if (borderPixels <= 0.0f || !q.texture || q.texture->Width() <= 0 || q.texture->Height() <= 0) {
        renderer_.DrawUiQuad(q);
        return;
    }
    // Nine pieces: the corners at their size, the edges stretched one way, the middle both ways.
    const float b = std::min({borderPixels, q.size.x * 0.5f, q.size.y * 0.5f});
    // The border as a fraction of the texture: 12 texels of a 48 texel width give 0.25.
    const glm::vec2 uvBorder{borderTexels / static_cast<float>(q.texture->Width()), borderTexels / static_cast<float>(q.texture->Height())};
    // The four cuts bound three columns: x 100, width 200 and border 20 give 100, 120, 280 and
    // 300. At width 30 the border is held to 15, so the middle column has no width and is skipped
    // below.
    const float xs[4] = {q.position.x, q.position.x + b, q.position.x + q.size.x - b, q.position.x + q.size.x};
    const float ys[4] = {q.position.y, q.position.y + b, q.position.y + q.size.y - b, q.position.y + q.size.y};
    const float us[4] = {0.0f, uvBorder.x, 1.0f - uvBorder.x, 1.0f};
    const float vs[4] = {0.0f, uvBorder.y, 1.0f - uvBorder.y, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Copying q keeps the shared pivot and rotation, so the nine pieces turn together as
            // one image.
            UiQuad piece = q;
            piece.position = {xs[col], ys[row]};
            piece.size = {xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            piece.uvRect = {us[col], vs[row], us[col + 1], vs[row + 1]};
            // The pieces are drawn whole, since a partial fill would apply to each of them
            // separately.
            piece.fillAmount = 1.0f;
            if (piece.size.x > 0.0f && piece.size.y > 0.0f) renderer_.DrawUiQuad(piece);
        }
}

const Texture* SceneRenderer::TextureOf(const std::string& assetPath) {
    auto it = textures_.find(assetPath);
    if (it != textures_.end()) return it->second;
    std::string error;
    const std::optional<std::string> file = Assets::Resolve(assetPath, &error);
    const Texture* t = file ? renderer_.LoadTexture(*file, error) : nullptr;
    if (!t) Debug::LogWarning("texture " + assetPath + ": " + error);
    // Failures are stored as null too, so a missing texture is warned about once and not looked up
    // again each frame.
    textures_[assetPath] = t;
    return t;
}

const Texture* SceneRenderer::PixelsTexture(const std::shared_ptr<const ImagePixels>& pixels) {
    // Entries are keyed by address, which a new image may reuse after the old one is gone.
    // Dropping expired entries first keeps it from being matched with the old texture and version.
    std::erase_if(pixelTextures_, [](const auto& e) { return e.second.source.expired(); });
    if (pixels->width <= 0 || pixels->height <= 0) return nullptr;
    PixelsEntry& e = pixelTextures_[pixels.get()];
    // A change of size needs a new texture, while a change of version alone refills the existing
    // one.
    const bool sized = e.texture && e.texture->Width() == pixels->width && e.texture->Height() == pixels->height;
    if (!sized) {
        e.texture = Texture::Create(TextureFormat::Rgba8, pixels->width, pixels->height, pixels->rgba.data());
    } else if (e.version != pixels->version) {
        e.texture->Update(0, 0, pixels->width, pixels->height, pixels->rgba.data());
    }
    e.source = pixels;
    e.version = pixels->version;
    return e.texture.get();
}

// Keeps one texture per atlas page and uploads the whole page when it is new or has changed.
// Marking it clean means that further glyphs from the page in the same text cause no second
// upload.
const Texture* SceneRenderer::AtlasTexture(int page) {
    const AtlasPage& p = atlas_.Page(page);
    auto& tex = atlasTextures_[page];
    if (!tex) {
        tex = Texture::Create(TextureFormat::R8, p.width, p.height, p.pixels.data());
        atlas_.MarkClean(page);
    } else if (p.dirty) {
        tex->Update(0, 0, p.width, p.height, p.pixels.data());
        atlas_.MarkClean(page);
    }
    return tex.get();
}

}  // namespace engine
