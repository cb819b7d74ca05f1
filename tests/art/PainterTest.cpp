/*
 * Draws single shapes on small images and checks the resulting pixels, either one by one or as a
 * sum of alpha compared with the shape's area from geometry. Pixels are 32-bit values with red in
 * the lowest byte and alpha in the highest, and a new image is fully transparent unless given a
 * colour, so alpha alone tells where the pen has been.
 */
#include <gtest/gtest.h>

#include "art/Painter.h"

namespace {

using Zandrix::Art::Paint;
using Zandrix::Art::Painter;
using zx::Color;
using zx::Image;

uint8_t Red(uint32_t v) {
    return static_cast<uint8_t>(v);
}
uint8_t Alpha(uint32_t v) {
    return static_cast<uint8_t>(v >> 24);
}

// Sum of alpha over the image, in pixels of full coverage.
double Coverage(const Image& im) {
    double sum = 0;
    for (uint32_t v : im.pixels)
        sum += Alpha(v) / 255.0;
    return sum;
}

TEST(PainterTest, ShapesCoverTheirAreaWithSoftEdges) {
    struct Case {
        const char* shape;
        double area;
    };
    // The areas come from geometry: the rounded rectangle loses (4 - pi) * 8 * 8, about 55 of its
    // 1200, at the corners; the line gains two half discs of radius 3 as its ends; the ring is its
    // middle circumference times its width, about 377.
    const double pi = 3.14159265358979;
    for (Case c : {Case{"circle", pi * 20 * 20}, Case{"rounded", 40.0 * 30 - (4 - pi) * 8 * 8},
                   Case{"polygon", 0.5 * 40 * 30}, Case{"line", 40.0 * 6 + pi * 3 * 3},
                   Case{"ring", 2 * pi * 15 * 4}}) {
        SCOPED_TRACE(c.shape);
        Image im(64, 64);
        Painter pen(im);
        const Color white = Color::White();
        const std::string s = c.shape;
        if (s == "circle")
            pen.Circle({32.3f, 31.7f}, 20, white);
        if (s == "rounded")
            pen.RoundedRect(12.5f, 17.2f, 52.5f, 47.2f, 8, white);
        if (s == "polygon")
            pen.Polygon({{10.3f, 10.1f}, {50.3f, 10.1f}, {10.3f, 40.1f}}, white);
        if (s == "line")
            pen.Line({12.2f, 30.4f}, {52.2f, 30.4f}, 6, white);
        if (s == "ring")
            pen.Ring({32, 32}, 15, 4, white);
        // Mostly off-grid positions make the edges cut through pixels, so the sum comes within one
        // percent only if partly covered pixels get a matching share of alpha.
        EXPECT_NEAR(Coverage(im), c.area, c.area * 0.01);
        int partial = 0;
        for (uint32_t v : im.pixels)
            partial += Alpha(v) > 0 && Alpha(v) < 255;
        EXPECT_GT(partial, 0) << "edges are anti-aliased";
    }
}

TEST(PainterTest, PixelAlignedRectanglesHaveHardEdges) {
    Image im(16, 16);
    Painter pen(im);
    pen.Rect(4, 4, 12, 8, Color(1, 0, 0, 1));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The far edges are exclusive: from 4 to 12 fills columns 4 to 11.
            const bool inside = x >= 4 && x < 12 && y >= 4 && y < 8;
            EXPECT_EQ(Alpha(im.At(x, y)), inside ? 255 : 0) << x << "," << y;
        }
}

TEST(PainterTest, UnitsMapToPixelsFromTheOrigin) {
    Image im(40, 40);
    Painter pen(im, {20, 20}, 10);  // ten pixels a unit, origin in the middle
    pen.Rect(0, 0, 1, 1, Color::White());
    // The unit square covers pixels 20 to 29 both ways, 100 in all; 19 and 31 lie just outside.
    EXPECT_EQ(Alpha(im.At(25, 25)), 255);
    EXPECT_EQ(Alpha(im.At(19, 25)), 0);
    EXPECT_EQ(Alpha(im.At(25, 31)), 0);
    EXPECT_NEAR(Coverage(im), 100, 0.5);
}

TEST(PainterTest, BlendingLaysColourOverWhatIsThere) {
    Image im(4, 1, Color::Black());
    Painter pen(im);
    pen.Rect(0, 0, 1, 1, Color(1, 1, 1, 0.5f));  // half white over black: grey
    EXPECT_NEAR(Red(im.At(0, 0)), 128, 1);
    EXPECT_EQ(Alpha(im.At(0, 0)), 255);

    Image clear(2, 1);
    Painter onClear(clear);
    onClear.Rect(0, 0, 1, 1, Color(1, 0, 0, 0.5f));
    onClear.Rect(0, 0, 1, 1, Color(0, 0, 1, 0.5f));  // over half red: alpha 0.75
    // Alpha is 0.5 + 0.5 * 0.5 = 0.75, or 191. Red keeps 0.25 of that 0.75, a third, or 85; blue
    // has 0.5 of it, or 170.
    EXPECT_NEAR(Alpha(clear.At(0, 0)), 191, 1);
    EXPECT_NEAR(Red(clear.At(0, 0)), 85, 2);                          // red 1/3
    EXPECT_NEAR(static_cast<uint8_t>(clear.At(0, 0) >> 16), 170, 2);  // blue 2/3
}

TEST(PainterTest, LinearPaintRunsFromColourToColour) {
    Image im(101, 1);
    Painter pen(im);
    // The ends lie on the centres of the first and last pixel, so those two get the pure colours.
    pen.Rect(0, 0, 101, 1, Paint::Linear(Color::Black(), Color::White(), {0.5f, 0}, {100.5f, 0}));
    EXPECT_EQ(Red(im.At(0, 0)), 0);
    EXPECT_NEAR(Red(im.At(50, 0)), 128, 1);
    EXPECT_EQ(Red(im.At(100, 0)), 255);
}

TEST(PainterTest, OutlinedShapesShowTheOutlineAroundTheFill) {
    Image im(40, 40);
    Painter pen(im);
    pen.OutlinedRoundedRect(5, 5, 35, 35, 4, Color(1, 1, 1, 1), Color(0, 0, 0, 1), 3);
    EXPECT_EQ(Red(im.At(20, 20)), 255);
    // The shape begins at 5, so pixel 6 lies in the 3 wide outline and pixel 3 must stay
    // untouched.
    EXPECT_EQ(Red(im.At(6, 20)), 0);
    EXPECT_EQ(Alpha(im.At(6, 20)), 255);
    EXPECT_EQ(Alpha(im.At(3, 20)), 0);
}

TEST(PainterTest, MirrorXSwapsLeftAndRight) {
    Image im(4, 2);
    im.Set(0, 1, 0xff0000ffu);
    const Image m = Zandrix::Art::MirrorX(im);
    EXPECT_EQ(m.At(3, 1), 0xff0000ffu);
    EXPECT_EQ(m.At(0, 1), 0u);
}

TEST(PainterTest, ShapesOutsideTheImageAreClipped) {
    Image im(8, 8);
    Painter pen(im);
    pen.Circle({-50, -50}, 10, Color::White());
    // This circle covers the whole image, so the shapes reaching past the edges must leave every
    // pixel opaque.
    pen.Circle({4, 4}, 100, Color::White());
    pen.Polygon({{-5, -5}, {20, -5}, {-5, 20}}, Color::White());
    for (uint32_t v : im.pixels)
        EXPECT_EQ(Alpha(v), 255);
}

}  // namespace
