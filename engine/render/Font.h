#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace zx {

/// Where a block of text sits in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One glyph in an atlas page, in pixels of the atlas's font size.
struct Glyph {
    int page = -1;     ///< atlas page, -1 for a glyph without ink (a space)
    int x = 0, y = 0;  ///< lower-left corner in the page (row 0 at the bottom)
    int width = 0, height = 0;
    int left = 0;     ///< from the pen to the ink's left edge
    int top = 0;      ///< from the baseline up to the ink's top edge
    int advance = 0;  ///< pen movement
};

/// The glyphs of one font file at one pixel size, rendered on demand into texture pages.
class FontAtlas {
public:
    FontAtlas(_TTF_Font* font, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int pixelSize() const { return pixelSize_; }
    /// Baseline to the top of tall glyphs, in pixels.
    int ascent() const { return ascent_; }
    /// Distance between baselines, in pixels.
    int lineSkip() const { return lineSkip_; }
    /// The glyph of a code point, rendered at first use.
    const Glyph& GlyphFor(char32_t c);
    /// Extra pen movement between two glyphs, in pixels.
    int Kerning(char32_t previous, char32_t next) const;
    const Texture& page(int index) const { return *pages_[index]; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    Glyph Render(char32_t c);
    _TTF_Font* font_;
    int pixelSize_;
    int ascent_ = 0;
    int lineSkip_ = 0;
    int pageSize_ = 256;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;  // packing cursor, rows from the top
    std::vector<std::unique_ptr<Texture>> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

/// Fonts by name ("DejaVuSans", "DejaVuSans-Bold", or a path to a .ttf file), each at a few
/// pixel sizes; larger texts are scaled from the nearest size at or above.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font a name stands for when none is given.
    static constexpr std::string_view kDefaultFont = "DejaVuSans";
    /// Folder of the named fonts.
    std::string fontFolder = "/usr/share/fonts/truetype/dejavu/";

    /// The atlas for drawing a font at a pixel size, or null (logged once) when the font
    /// cannot be opened.
    FontAtlas* Atlas(std::string_view font, float pixelSize);

private:
    std::map<std::pair<std::string, int>, std::unique_ptr<FontAtlas>> atlases_;
    std::map<std::string, bool, std::less<>> failed_;
    bool ttfReady_ = false;
};

/// How to lay a text out.
struct TextSettings {
    float size = 14.0f;  ///< em size in output units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;         ///< break lines at the box's width
    float lineSpacing = 1.0f;  ///< multiplies the font's line distance
};

/// One placed glyph: its quad in output units (y up) and where it is in the atlas.
struct PlacedGlyph {
    Rect box;
    Vec2 uvMin, uvMax;
    const Texture* page;
};

/// The result of laying a text out in a box.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    /// Width of the widest line and height of all lines, in output units.
    Vec2 size;
};

/// Lays text out in a box (output units, y up). Line breaks: "\n", "\r\n" and "\r".
/// With wrap, lines break at spaces, and a word longer than the box breaks between letters.
void LayOutText(FontAtlas& atlas, std::string_view text, const TextSettings& settings, Rect box,
                TextLayout& out);

/// The code points of UTF-8 text; invalid bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace zx
