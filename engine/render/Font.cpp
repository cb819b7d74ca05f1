/*
 * Turns UTF-8 text into positioned quads that sample glyph textures. A request starts at the
 * cache, which picks a pixel size, opens the font and hands out an atlas it keeps owning. Layout
 * then decodes the text, splits it into lines, measures them and places the glyphs, and the atlas
 * draws a glyph into a texture page the first time it is asked for. Measuring and placing apply
 * the same advance and kerning rules, so a change to one must be made in the other or alignment
 * drifts.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace zx {

// ---- UTF-8 -----------------------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view text) {
    // Worked example: the bytes C3 A9 have a lead byte of the two-byte form, so cp starts as 0x03,
    // and the continuation adds 0x29 after a shift of six bits, which gives U+00E9.
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        }
        // A lead byte near the end of the text may promise more bytes than remain; this test keeps
        // the loop below from reading past the end. A stray continuation byte leaves extra at 0
        // and fails here too.
        bool ok = extra > 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // One byte is skipped, not the whole sequence, so decoding picks up again at the next
        // valid lead. E2 82 41 gives two replacement characters and then the letter A.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// ---- Atlas -----------------------------------------------------------------------------------

FontAtlas::FontAtlas(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
    ascent_ = TTF_FontAscent(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
    // Pages hold about four rows of four glyphs and more pages follow as needed: a larger
    // first page costs a start-up its clearing and upload for the few glyphs a screen shows.
    int size = 256;
    // A 64 pixel font stays at 256, while 96 needs 384 and so gets 512.
    while (size < pixelSize * 4 && size < 2048)
        size *= 2;
    pageSize_ = size;
}

FontAtlas::~FontAtlas() {
    // The atlas owns the font it was given, so the caller must not close it.
    TTF_CloseFont(font_);
}

const Glyph& FontAtlas::GlyphFor(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end())
        return it->second;
    // A glyph that could not be drawn is stored as well, so it is not tried again. References into
    // an unordered_map survive later insertions, so callers may hold one glyph while asking for
    // others.
    return glyphs_.emplace(c, Render(c)).first->second;
}

int FontAtlas::Kerning(char32_t previous, char32_t next) const {
    // The value is in pixels of the atlas's font size; callers multiply it by their scale.
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

Glyph FontAtlas::Render(char32_t c) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
        return g;
    g.advance = advance;
    g.left = minx;
    g.top = maxy;
    // The metrics are already filled in, so a glyph without ink still moves the pen while its page
    // stays -1.
    if (c == U' ' || maxx <= minx || maxy <= miny)
        return g;

    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255});
    if (!raw)
        return g;
    // This format puts the bytes in the order R, G, B, A in memory on any machine, which is why
    // alpha is read at offset 3 below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return g;
    // Crop to the ink.
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (px[y * s->pitch + x * 4 + 3] > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        SDL_FreeSurface(s);
        return g;
    }
    // Both bounds are inclusive: ink from column 2 to column 9 is 8 pixels wide.
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // A glyph that cannot fit even an empty page with its gaps keeps its advance but is not drawn.
    if (w + 2 > pageSize_ || h + 2 > pageSize_) {
        SDL_FreeSurface(s);
        return g;
    }
    // Shelf packing from the top of the page, one pixel of gap around each glyph.
    if (pages_.empty() || penX_ + w + 1 > pageSize_) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    // Glyphs go into the newest page, and room left on earlier pages is not used again. Pages are
    // held by pointer, so a Texture keeps its address when the list grows and placed glyphs can
    // refer to it.
    if (pages_.empty() || penY_ + h + 1 > pageSize_) {
        pages_.push_back(std::make_unique<Texture>(Image(pageSize_, pageSize_)));
        penX_ = 1;
        penY_ = 1;
        rowHeight_ = 0;
    }
    Texture& page = *pages_.back();
    Image& img = page.EditImage();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = px[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
            // Surface rows run downwards but image rows run upwards, hence the flip. The colour is
            // plain white with the coverage in alpha, so the vertex colour can tint it.
            img.Set(penX_ + x, pageSize_ - 1 - (penY_ + y), 0x00FFFFFFu | uint32_t(a) << 24);
        }
    page.MarkChanged();
    SDL_FreeSurface(s);

    g.page = static_cast<int>(pages_.size()) - 1;
    g.x = penX_;
    // This is the row of the glyph's lowest pixels: on a 256 page with penY_ 1 and height 10, the
    // rows written are 254 down to 245, and y is 245.
    g.y = pageSize_ - penY_ - h;
    g.width = w;
    g.height = h;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return g;
}

// ---- Cache -----------------------------------------------------------------------------------

FontCache::FontCache() = default;

FontCache::~FontCache() {
    // The atlases close their fonts when destroyed, which has to happen before the font library
    // shuts down.
    atlases_.clear();
    if (ttfReady_)
        TTF_Quit();
}

FontAtlas* FontCache::Atlas(std::string_view font, float pixelSize) {
    static constexpr int kSizes[] = {12, 16, 24, 32, 48, 64, 96, 128};
    // A size of 20 picks 24. Anything above 128 falls back to 128 and is scaled up by the layout.
    int size = kSizes[std::size(kSizes) - 1];
    for (int s : kSizes)
        if (static_cast<float>(s) >= pixelSize) {
            size = s;
            break;
        }
    if (font.empty())
        font = kDefaultFont;
    std::pair<std::string, int> key{std::string(font), size};
    auto it = atlases_.find(key);
    if (it != atlases_.end())
        return it->second.get();
    // Failures are kept by name without the size, so one failed open stops further attempts at
    // sizes not yet loaded.
    if (failed_.contains(font))
        return nullptr;

    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Could not start the font system: ") + TTF_GetError());
            failed_.emplace(std::string(font), true);
            return nullptr;
        }
        ttfReady_ = true;
    }
    std::string path = font.find('/') != std::string_view::npos
                           ? std::string(font)
                           : fontFolder + std::string(font) + ".ttf";
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        Log::Error("Could not open the font " + path + ": " + TTF_GetError());
        failed_.emplace(std::string(font), true);
        return nullptr;
    }
    auto atlas = std::make_unique<FontAtlas>(f, size);
    FontAtlas* out = atlas.get();
    atlases_.emplace(std::move(key), std::move(atlas));
    return out;
}

// ---- Layout ----------------------------------------------------------------------------------

namespace {
struct Line {
    size_t begin, end;  // code point range
    float width;
};

// Adds up advances and kerning in output units. The first glyph gets no kerning, since nothing
// stands before it on its line.
float Measure(FontAtlas& atlas, const std::u32string& cps, size_t begin, size_t end, float scale) {
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin)
            w += atlas.Kerning(cps[i - 1], cps[i]) * scale;
        w += atlas.GlyphFor(cps[i]).advance * scale;
    }
    return w;
}

// Trailing spaces take no room at a line's end.
size_t TrimEnd(const std::u32string& cps, size_t begin, size_t end) {
    while (end > begin && cps[end - 1] == U' ')
        --end;
    return end;
}

// Greedy wrapping. With letters 10 wide, spaces 5, no kerning and a box of 50, "aaa bbb" reaches
// 55 at the second b, so the line ends at the space with width 30 and the next begins at the first
// b.
void BreakParagraph(FontAtlas& atlas, const std::u32string& cps, size_t begin, size_t end,
                    bool wrap, float maxWidth, float scale, std::vector<Line>& lines) {
    if (!wrap || begin == end) {
        lines.push_back({begin, end, Measure(atlas, cps, begin, end, scale)});
        return;
    }
    size_t lineStart = begin;
    size_t lastSpace = SIZE_MAX;
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        const char32_t c = cps[i];
        float adv = atlas.GlyphFor(c).advance * scale;
        if (i > lineStart)
            adv += atlas.Kerning(cps[i - 1], c) * scale;
        // A space may run past the edge without causing a break, because trailing spaces are
        // trimmed later.
        if (c == U' ') {
            lastSpace = i;
            width += adv;
            continue;
        }
        // Requiring a glyph before this one on the line means that a box narrower than a single
        // letter still gets one letter per line.
        if (width + adv > maxWidth && i > lineStart) {
            size_t lineEnd, next;
            if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                lineEnd = lastSpace;
                next = lastSpace + 1;
            } else {
                lineEnd = i;
                next = i;
            }
            const size_t trimmed = TrimEnd(cps, lineStart, lineEnd);
            lines.push_back({lineStart, trimmed, Measure(atlas, cps, lineStart, trimmed, scale)});
            while (next < i && cps[next] == U' ')
                ++next;
            lineStart = next;
            lastSpace = SIZE_MAX;
            // The glyphs already walked past since the break now belong to the new line, so its
            // width is measured again, including the current one.
            width = Measure(atlas, cps, lineStart, i + 1, scale);
            continue;
        }
        width += adv;
    }
    const size_t trimmed = TrimEnd(cps, lineStart, end);
    lines.push_back({lineStart, trimmed, Measure(atlas, cps, lineStart, trimmed, scale)});
}
}  // namespace

void LayOutText(FontAtlas& atlas, std::string_view text, const TextSettings& settings, Rect box,
                TextLayout& out) {
    out.glyphs.clear();
    out.lineCount = 0;
    out.size = {};
    const std::u32string cps = DecodeUtf8(text);
    const float scale = settings.size / static_cast<float>(atlas.pixelSize());
    const float lineHeight = atlas.lineSkip() * scale * settings.lineSpacing;

    std::vector<Line> lines;
    size_t start = 0;
    // The loop runs one step past the end so that the last paragraph is flushed as well. Empty
    // text therefore yields one empty line, and a final newline adds one.
    for (size_t i = 0; i <= cps.size(); ++i) {
        const bool atEnd = i == cps.size();
        if (!atEnd && cps[i] != U'\n' && cps[i] != U'\r')
            continue;
        BreakParagraph(atlas, cps, start, i, settings.wrap, box.width, scale, lines);
        if (!atEnd && cps[i] == U'\r' && i + 1 < cps.size() && cps[i + 1] == U'\n')
            ++i;
        start = i + 1;
    }

    out.lineCount = static_cast<int>(lines.size());
    float widest = 0.0f;
    for (const Line& l : lines)
        widest = std::max(widest, l.width);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    out.size = {widest, blockHeight};

    const int a = static_cast<int>(settings.alignment);
    // LowerCenter has the value 7, which gives column 1 and row 2, so the order of TextAnchor
    // matters here.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // With a box from 0 to 100 and a block 40 high, the top is at 100, 70 or 40 for the three
    // rows. Text taller than the box spills out; nothing is clipped here.
    float top = box.yMax();
    if (row == 1)
        top = box.center().y + blockHeight * 0.5f;
    if (row == 2)
        top = box.y + blockHeight;
    float baseline = top - atlas.ascent() * scale;
    for (const Line& l : lines) {
        float pen = box.x;
        if (column == 1)
            pen = box.x + (box.width - l.width) * 0.5f;
        if (column == 2)
            pen = box.xMax() - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            if (i > l.begin)
                pen += atlas.Kerning(cps[i - 1], cps[i]) * scale;
            const Glyph& g = atlas.GlyphFor(cps[i]);
            if (g.page >= 0) {
                const Texture& page = atlas.page(g.page);
                const float ps = static_cast<float>(page.width());
                PlacedGlyph p;
                // The lower edge is the top bearing minus the height: a glyph with top 10 and
                // height 13 reaches 3 pixels below the baseline.
                p.box = {pen + g.left * scale, baseline + (g.top - g.height) * scale,
                         g.width * scale, g.height * scale};
                p.uvMin = {g.x / ps, g.y / ps};
                p.uvMax = {(g.x + g.width) / ps, (g.y + g.height) / ps};
                p.page = &page;
                out.glyphs.push_back(p);
            }
            pen += g.advance * scale;
        }
        baseline -= lineHeight;
    }
}

}  // namespace zx
