// A font face loaded with FreeType (TTF/OTF/TTC), with a chain of fallback faces for missing glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Font;

// A glyph as FreeType draws it: grey coverage, row 0 on top, and where it sits on the pen.
struct GlyphBitmap {
    int width = 0;                // px
    int height = 0;               // px
    std::vector<uint8_t> pixels;  // width * height coverage, 0..255, row 0 is the top
    glm::vec2 bearing{0.0f};      // px: left edge right of the pen, top edge above the baseline
    float advance = 0.0f;         // px the pen moves on
};

// Vertical metrics at one pixel size.
struct LineMetrics {
    float ascender = 0.0f;    // px above the baseline
    float descender = 0.0f;   // px below the baseline, negative
    float lineHeight = 0.0f;  // px from one baseline to the next
};

// A glyph of a particular face: the face that has it and its index there.
struct GlyphRef {
    const Font* font = nullptr;
    uint32_t index = 0;
};

class Font {
public:
    // Throws std::runtime_error when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    // Unique per loaded face for the life of the program; keys glyph caches.
    uint64_t Id() const { return id_; }

    // Faces asked in order, after this one, for code points this one lacks.
    void AddFallback(std::shared_ptr<const Font> fallback);
    // This face's glyph, else the first fallback's that has one, else this face's missing-glyph box.
    GlyphRef Resolve(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const;

    bool HasKerning() const;
    // px to add between two glyphs of this face (usually negative); 0 without kerning data.
    float Kerning(uint32_t left, uint32_t right, int pixelSize) const;
    LineMetrics Metrics(int pixelSize) const;
    // Anti-aliased bitmap of one glyph of this face.
    GlyphBitmap Render(uint32_t glyphIndex, int pixelSize) const;

private:
    struct Face;
    Font(std::string path, std::unique_ptr<Face> face);
    void UseSize(int pixelSize) const;

    std::string path_;
    uint64_t id_;
    std::unique_ptr<Face> face_;
    std::vector<std::shared_ptr<const Font>> fallbacks_;
};

}  // namespace engine
