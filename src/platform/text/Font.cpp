// A font face loaded with FreeType (TTF/OTF/TTC), with a chain of fallback faces for missing glyphs.
#include "platform/text/Font.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {

// Loads a face file through FreeType and answers glyph lookups, kerning, line metrics and grey
// bitmaps from it. Callers resolve a code point first, then pass the index to Kerning or Render on
// the font that came back with it, since an index means nothing in another face. The FreeType face
// has one current size, so the measuring and drawing methods set theirs through UseSize before
// reading anything. They change that face although they are const, so calls on one font must not
// overlap.
std::atomic<uint64_t> nextFontId{1};

// FreeType gives these lengths in 26.6 fixed point, 64 units to the pixel: 96 becomes 1.5.
float FromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

}  // namespace

// FreeType handles of one face; each font owns its own library so fonts are independent.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;  // px the face is set to now

    // The face belongs to the library, so it goes first. Either may still be null when Load throws
    // halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) throw std::runtime_error("Font: FreeType failed to start");
    if (FT_New_Face(face->library, path.c_str(), faceIndex, &face->face) != 0)
        throw std::runtime_error("Font: cannot load '" + path + "' (face " + std::to_string(faceIndex) + ")");
    // Resolve and HasGlyph pass Unicode code points, which FreeType looks up in the selected map;
    // a face without one is refused here.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0)
        throw std::runtime_error("Font: '" + path + "' has no Unicode character map");
    return std::shared_ptr<Font>(new Font(path, std::move(face)));
}

// The counter is atomic, so fonts made on different threads still get distinct ids.
Font::Font(std::string path, std::unique_ptr<Face> face)
    : path_(std::move(path)), id_(nextFontId++), face_(std::move(face)) {}

Font::~Font() = default;

void Font::AddFallback(std::shared_ptr<const Font> fallback) { fallbacks_.push_back(std::move(fallback)); }

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(face_->face, codePoint) != 0; }

GlyphRef Font::Resolve(char32_t codePoint) const {
    if (const FT_UInt index = FT_Get_Char_Index(face_->face, codePoint)) return {this, index};
    // Only direct fallbacks are asked, not theirs in turn, so fonts that name each other cannot
    // loop.
    for (const auto& fallback : fallbacks_) {
        if (const FT_UInt index = FT_Get_Char_Index(fallback->face_->face, codePoint)) return {fallback.get(), index};
    }
    return {this, 0};
}

bool Font::HasKerning() const { return FT_HAS_KERNING(face_->face); }

void Font::UseSize(int pixelSize) const {
    if (face_->pixelSize == pixelSize) return;
    if (FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw std::runtime_error("Font: '" + path_ + "' cannot be set to " + std::to_string(pixelSize) + " px");
    // Recorded only after success, so a size that failed is tried again next time.
    face_->pixelSize = pixelSize;
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) const {
    if (!HasKerning()) return 0.0f;
    // Default kerning is scaled to the current size, so the size must be set before the query.
    UseSize(pixelSize);
    FT_Vector delta{};
    if (FT_Get_Kerning(face_->face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    return FromFixed(delta.x);
}

LineMetrics Font::Metrics(int pixelSize) const {
    UseSize(pixelSize);
    const FT_Size_Metrics& m = face_->face->size->metrics;
    return {FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
}

GlyphBitmap Font::Render(uint32_t glyphIndex, int pixelSize) const {
    UseSize(pixelSize);
    GlyphBitmap out;
    // A glyph that cannot be loaded comes back as an empty bitmap with no advance.
    if (FT_Load_Glyph(face_->face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return out;
    const FT_GlyphSlot slot = face_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    out.advance = FromFixed(slot->advance.x);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        // Rows in FreeType's buffer lie pitch bytes apart, which may be more than the width; the
        // copy drops that padding.
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + out.width, out.pixels.begin() + static_cast<ptrdiff_t>(row) * out.width);
    }
    return out;
}

}  // namespace engine
