// Glyph outlines from a font file (FreeType), flattened into contours for the shape painter.
#include "OutlineFont.h"

#include <stdexcept>

#include <glm/common.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/text/Utf8.h"

namespace sprites {

namespace {

constexpr int kCurveSteps = 12;  // line segments per Bezier piece

// Collects one glyph's flattened contours, in font units, moved by the pen.
struct Flattener {
    std::vector<Contour>* contours;
    glm::vec2 pen;
    // The callbacks pass only control and end points, so a curve's start has to be remembered from
    // the point added before.
    glm::vec2 last{0.0f};

    glm::vec2 At(const FT_Vector* v) const { return pen + glm::vec2(static_cast<float>(v->x), static_cast<float>(v->y)); }
    // Needs an open contour, which MoveTo starts; FreeType calls it first for each contour.
    void Add(glm::vec2 p) {
        contours->back().push_back(p);
        last = p;
    }

    static Flattener& Self(void* user) { return *static_cast<Flattener*>(user); }
    // Returning 0 lets FreeType go on; any other value would stop the decomposition.
    static int MoveTo(const FT_Vector* to, void* user) {
        Flattener& f = Self(user);
        f.contours->emplace_back();
        f.Add(f.At(to));
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        Self(user).Add(Self(user).At(to));
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        Flattener& f = Self(user);
        const glm::vec2 p0 = f.last, p1 = f.At(control), p2 = f.At(to);
        // Starts at 1 because the start point is already in the contour; the last step has t = 1
        // and lands exactly on the end point. Halfway, the weights are 0.25, 0.5 and 0.25.
        for (int i = 1; i <= kCurveSteps; ++i) {
            const float t = static_cast<float>(i) / kCurveSteps;
            const float u = 1.0f - t;
            f.Add(u * u * p0 + 2.0f * u * t * p1 + t * t * p2);
        }
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        Flattener& f = Self(user);
        const glm::vec2 p0 = f.last, p1 = f.At(c1), p2 = f.At(c2), p3 = f.At(to);
        for (int i = 1; i <= kCurveSteps; ++i) {
            const float t = static_cast<float>(i) / kCurveSteps;
            const float u = 1.0f - t;
            f.Add(u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3);
        }
        return 0;
    }
};

}  // namespace

struct OutlineFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes before the library it belongs to. The null checks let a constructor that
    // failed halfway release just what it had opened.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

OutlineFont::OutlineFont(const std::string& path) : face_(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&face_->library) != 0 || FT_New_Face(face_->library, path.c_str(), 0, &face_->face) != 0)
        throw std::runtime_error("cannot load font " + path);
}

// Defined here because the unique_ptr can delete a Face only where its type is complete.
OutlineFont::~OutlineFont() = default;

TextOutline OutlineFont::Outline(std::string_view text) const {
    FT_Face face = face_->face;
    const float em = static_cast<float>(face->units_per_EM);
    std::vector<Contour> contours;
    // Zeroed so that the shift and delta fields leave the coordinates as they are.
    FT_Outline_Funcs funcs{};
    funcs.move_to = &Flattener::MoveTo;
    funcs.line_to = &Flattener::LineTo;
    funcs.conic_to = &Flattener::ConicTo;
    funcs.cubic_to = &Flattener::CubicTo;
    glm::vec2 pen{0.0f};
    FT_UInt previous = 0;
    for (char32_t c : engine::Utf8::Decode(text)) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 is the missing glyph and also stands for no previous glyph, so neither is kerned
        // against.
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kern{};
            FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &kern);
            pen.x += static_cast<float>(kern.x);
        }
        // Unscaled loading keeps outline, advance and kerning all in font units. The next load
        // reuses the glyph slot, so the outline is flattened straight away.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            throw std::runtime_error("cannot load a glyph outline");
        Flattener flattener{&contours, pen};
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &flattener);
        // A space adds no contour but still moves the pen.
        pen.x += static_cast<float>(face->glyph->advance.x);
        previous = index;
    }
    TextOutline out;
    // The bounds start inside out so that the first point sets both.
    out.min = glm::vec2(1e30f);
    out.max = glm::vec2(-1e30f);
    for (Contour& contour : contours) {
        for (glm::vec2& p : contour) {
            // From font units to ems: 1024 becomes 0.5 in a font of 2048 units per em.
            p /= em;
            out.min = glm::min(out.min, p);
            out.max = glm::max(out.max, p);
        }
    }
    // Text without ink gets an empty box at the origin in place of the inside-out bounds.
    if (contours.empty()) out.min = out.max = glm::vec2(0.0f);
    out.contours = std::move(contours);
    return out;
}

Shape TextOutline::Placed(float scale, glm::vec2 originPx) const {
    std::vector<Contour> placed = contours;
    for (Contour& contour : placed) {
        // Flips y for the sprite's downward axis: at scale 100 with the origin at (20, 90), the
        // point (0.5, 0.7) lands on (70, 20).
        for (glm::vec2& p : contour) p = originPx + glm::vec2(p.x, -p.y) * scale;
    }
    return Shape::Contours(std::move(placed));
}

}  // namespace sprites
