/*
 * Checks the path from bytes to placed glyphs: decoding UTF-8, breaking lines, aligning the block
 * in its box and packing glyphs into atlas pages. Most tests go through Lay, which sets text at
 * size 32 and returns the layout; the others call the decoder, the atlas or the font cache
 * directly. Expected widths are measured from the font itself, not written down as numbers.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "support/EngineTest.h"

namespace {

class TextLayoutTest : public zxtest::EngineTest {
protected:
    zx::TextLayout Lay(std::string_view text, zx::Rect box, bool wrap,
                       zx::TextAnchor align = zx::TextAnchor::UpperLeft) {
        zx::FontAtlas* atlas = fonts.Atlas("DejaVuSans", 32);
        // A function that returns a value cannot use ASSERT, so a missing font is recorded here
        // and the check below returns an empty layout instead of using a null atlas.
        EXPECT_NE(atlas, nullptr);
        zx::TextSettings s;
        s.size = 32;
        s.wrap = wrap;
        s.alignment = align;
        zx::TextLayout out;
        if (atlas)
            zx::LayOutText(*atlas, text, s, box, out);
        return out;
    }
    // The fixture is built anew for each test, so no font or failed lookup carries over.
    zx::FontCache fonts;
};

TEST_F(TextLayoutTest, LineBreaksOfEveryKindCountTheSame) {
    const zx::Rect box{0, 0, 1000, 500};
    for (const char* text : {"one\ntwo\nthree", "one\r\ntwo\r\nthree", "one\rtwo\rthree"}) {
        const auto layout = Lay(text, box, true);
        EXPECT_EQ(layout.lineCount, 3) << text;
        // 3 + 3 + 5 letters: line breaks leave no glyphs, and \r\n counts as one break.
        EXPECT_EQ(layout.glyphs.size(), 11u) << text;
    }
    EXPECT_EQ(Lay("a\r\n\r\nb", box, true).lineCount, 3);  // an empty line in between
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesWithinTheWidth) {
    const auto one = Lay("word word word word word word", {0, 0, 1e6f, 100}, true);
    EXPECT_EQ(one.lineCount, 1);
    const float wordWidth = Lay("word", {0, 0, 1e6f, 100}, false).size.x;
    // Room for two words and the space between them but not for a third, so six words take three
    // lines.
    const auto wrapped = Lay("word word word word word word", {0, 0, wordWidth * 2.5f, 100}, true);
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.size.x, wordWidth * 2.5f);
    const auto unwrapped =
        Lay("word word word word word word", {0, 0, wordWidth * 2.5f, 100}, false);
    EXPECT_EQ(unwrapped.lineCount, 1);
    // A word longer than the box breaks between letters.
    EXPECT_GE(Lay("wordwordwordword", {0, 0, wordWidth, 100}, true).lineCount, 4);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    // The box covers x 100 to 500 and y 100 to 400 with y pointing up, so upper text lies near
    // 400. The tolerance of 4 allows for the blank margin beside a letter.
    const zx::Rect box{100, 100, 400, 300};
    const auto left = Lay("Hi", box, false, zx::TextAnchor::UpperLeft);
    const auto centre = Lay("Hi", box, false, zx::TextAnchor::MiddleCenter);
    const auto right = Lay("Hi", box, false, zx::TextAnchor::LowerRight);
    ASSERT_EQ(left.glyphs.size(), 2u);
    EXPECT_NEAR(left.glyphs[0].box.x, 100, 4);
    EXPECT_GT(left.glyphs[0].box.yMax(), 370);
    EXPECT_NEAR(centre.glyphs[0].box.x, 300 - centre.size.x / 2, 4);
    EXPECT_NEAR(right.glyphs[1].box.xMax(), 500, 4);
    EXPECT_LT(right.glyphs[1].box.y, 140);
    EXPECT_GT(right.glyphs[1].box.y, 99);
}

TEST_F(TextLayoutTest, Utf8DecodesAndBadBytesBecomeReplacements) {
    EXPECT_EQ(zx::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"),
              (std::u32string{U'a', U'\u00E9', U'\u20AC'}));
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The lone \xC3 at the end is a cut-off sequence and also gives one replacement.
    EXPECT_EQ(zx::DecodeUtf8("\xFF"
                             "b\xC3"),
              (std::u32string{U'\uFFFD', U'b', U'\uFFFD'}));
    EXPECT_EQ(Lay("\xC3\xA9t\xC3\xA9", {0, 0, 500, 100}, false).glyphs.size(), 3u);
}

// The largest size starts on a small page (a start-up clears and uploads it whole); glyphs that
// do not fit go on further pages, none is dropped, and none overlaps another on its page.
TEST_F(TextLayoutTest, LargeGlyphsFillSmallPagesAndSpillOverToMore) {
    zx::FontAtlas* atlas = fonts.Atlas("DejaVuSans-Bold", 128);
    ASSERT_NE(atlas, nullptr);
    const std::u32string text = U"@%&0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<zx::Glyph> glyphs;
    for (char32_t c : text) {
        const zx::Glyph& g = atlas->GlyphFor(c);
        ASSERT_GE(g.page, 0) << static_cast<char>(c) << " has no ink";
        // Stored as a copy, so the comparison below does not depend on references staying valid
        // while more glyphs are added.
        glyphs.push_back(g);
    }
    EXPECT_LE(atlas->page(0).width(), 512);
    EXPECT_GT(atlas->pageCount(), 1);
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const zx::Glyph &a = glyphs[i], &b = glyphs[j];
            // Two rectangles are apart if one ends at or before the start of the other on either
            // axis. Touching is allowed: x 0 with width 10 is clear of x 10.
            const bool apart = a.page != b.page || a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << static_cast<char>(text[i]) << static_cast<char>(text[j]);
        }
}

TEST_F(TextLayoutTest, AMissingFontLogsOnceAndGivesNothing) {
    EXPECT_EQ(fonts.Atlas("NoSuchFont", 20), nullptr);
    // A second size of the same missing font must not log again, so the failure is remembered by
    // name.
    EXPECT_EQ(fonts.Atlas("NoSuchFont", 40), nullptr);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
}

}  // namespace
