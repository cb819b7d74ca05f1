/*
 * Lays out UI elements, builds the quad batch for them and reads the result from its vertices.
 * Each quad takes four vertices in a row, and later quads are drawn over earlier ones, so an index
 * tells both the element and its depth. Build starts from an empty batch each time, so a changed
 * property shows up in the next call.
 */
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using uitest::UiTest;

class GraphicsTest : public UiTest {
protected:
    zx::QuadBatch Build() {
        zx::QuadBatch batch;
        engine->GetSystem<zx::Renderer>().BuildLayerBatch(nullptr, batch);
        return batch;
    }
    // Area covered by the batch's quads (each split into its two triangles).
    static float Area(const zx::QuadBatch& b, zx::Vec2* centroid = nullptr) {
        float total = 0;
        zx::Vec2 weighted;
        auto tri = [&](const zx::QuadVertex& p, const zx::QuadVertex& q, const zx::QuadVertex& r) {
            const float a = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
            total += a;
            weighted += zx::Vec2{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3} * a;
        };
        const auto& v = b.vertices();
        for (size_t i = 0; i < v.size(); i += 4) {
            tri(v[i], v[i + 1], v[i + 2]);
            tri(v[i + 2], v[i + 3], v[i]);
        }
        if (centroid)
            *centroid = total > 0 ? weighted / total : zx::Vec2{};
        return total;
    }
};

TEST_F(GraphicsTest, ImagesDrawInSiblingOrderWithClampedColours) {
    Image("Back", {0, 0}, {100, 100}).color = {2.0f, -1.0f, 0.5f, 1.0f};
    zx::UIImage& front = Image("Front", {0, 0}, {50, 50});
    front.color = zx::Color::FromBytes(1, 2, 3);
    zx::QuadBatch b = Build();
    ASSERT_EQ(b.quadCount(), 2u);
    // Channels are clamped to 0 to 1 and packed with alpha in the top byte and red in the lowest.
    // Red 2 becomes FF, green -1 becomes 00 and blue 0.5 becomes 80.
    EXPECT_EQ(b.vertices()[0].rgba, 0xFF8000FFu);
    EXPECT_EQ(b.vertices()[4].rgba, 0xFF030201u);
    // Vertex 4 starts the second quad, and 540 less half of 50 is 515.
    EXPECT_FLOAT_EQ(b.vertices()[4].x, 515.0f);  // the 50-wide one in the middle

    front.transform().SetAsFirstSibling();
    EXPECT_EQ(Build().vertices()[0].rgba, 0xFF030201u);
    front.SetEnabled(false);
    EXPECT_EQ(Build().quadCount(), 1u);
}

TEST_F(GraphicsTest, GroupAlphaAndButtonStatesTintTheColour) {
    zx::UIImage& img = Image("Button", {0, 0}, {100, 100});
    auto& group = img.gameObject().AddComponent<zx::CanvasGroup>();
    group.alpha = 0.5f;
    // The top byte is alpha: 0.5 times 255 is 127.5, rounded to 128.
    EXPECT_EQ(Build().vertices()[0].rgba >> 24, 128u);
    group.alpha = 0.0f;
    EXPECT_EQ(Build().quadCount(), 0u);  // invisible: skipped
    group.alpha = 1.0f;
    auto& button = img.gameObject().AddComponent<zx::Button>();
    // With the group back at full alpha, the white image takes the button's disabled colour
    // unchanged.
    button.interactable = false;
    EXPECT_EQ(Build().vertices()[0].rgba, button.disabledColor.ToRgba32());
}

TEST_F(GraphicsTest, RadialFillCoversItsShareFromTheOrigin) {
    zx::UIImage& img = Image("Countdown", {0, 0}, {200, 200});
    img.type = zx::UIImage::Type::Filled;
    img.fillMethod = zx::UIImage::FillMethod::Radial360;
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        zx::Vec2 towards;  // where the filled part lies from the centre
    };
    // The sweep starts at the origin side and turns clockwise or against it. A quarter clockwise
    // from the bottom fills the lower left, and the other way round the lower right. With y
    // upwards these are (-1, -1) and (1, -1).
    const Case cases[] = {
        {0.25f, zx::UIImage::kOriginBottom, true, {-1, -1}},
        {0.25f, zx::UIImage::kOriginBottom, false, {1, -1}},
        {0.25f, zx::UIImage::kOriginTop, true, {1, 1}},
        {0.5f, zx::UIImage::kOriginRight, true, {0, -1}},
        {0.75f, zx::UIImage::kOriginLeft, true, {1, 1}},  // all but the lower-left quarter
    };
    for (const Case& c : cases) {
        img.fillAmount = c.amount;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        zx::Vec2 centroid;
        // The full square is 200 by 200, or 40000, so a quarter must cover 10000.
        EXPECT_NEAR(Area(Build(), &centroid), 40000 * c.amount, 1.0f) << c.amount << c.origin;
        const zx::Vec2 d = (centroid - kCentre).Normalized();
        // A dot product above 0.9 between unit vectors means the directions differ by less than
        // about 26 degrees, enough to tell the quarters and halves apart.
        EXPECT_GT(zx::Vec2::Dot(d, c.towards.Normalized()), 0.9f) << c.amount << " " << c.origin;
    }
    // The two ends are special: nothing is drawn at 0, and a full circle is one plain quad instead
    // of a fan.
    img.fillAmount = 0;
    EXPECT_EQ(Build().quadCount(), 0u);
    img.fillAmount = 1;
    EXPECT_EQ(Build().quadCount(), 1u);
    img.fillAmount = 0.1f;  // the fan's triangles, no more
    EXPECT_LE(Build().quadCount(), 6u);
}

TEST_F(GraphicsTest, LinearFillsCutTheRectangleAndItsPicture) {
    zx::UIImage& bar = Image("Bar", {0, 0}, {200, 20});
    bar.type = zx::UIImage::Type::Filled;
    bar.fillMethod = zx::UIImage::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    zx::QuadBatch b = Build();
    // A quarter of 200 is 50, measured along the bottom edge from vertex 0 to vertex 1.
    EXPECT_FLOAT_EQ(b.vertices()[1].x - b.vertices()[0].x, 50.0f);
    // A quarter of the way across the picture's place in its texture.
    const zx::Sprite& white = engine->GetSystem<zx::Renderer>().sprites().white();
    // The texture coordinate is cut by the same share as the width. Otherwise the whole picture
    // would be squeezed into the shorter bar.
    EXPECT_FLOAT_EQ(b.vertices()[1].u,
                    white.uvMin().x + 0.25f * (white.uvMax().x - white.uvMin().x));
    bar.fillOrigin = 1;  // from the right
    // Filled from the right, the bar keeps its right edge at 540 + 100 = 640 and the left edge
    // moves instead.
    EXPECT_FLOAT_EQ(Build().vertices()[1].x, 640.0f);
}

TEST_F(GraphicsTest, NativeSizeAndPreservedAspectFollowTheSprite) {
    engine->GetSystem<zx::Renderer>().sprites().Register(
        zx::SpriteImage{"Wide", zx::Image(300, 100, zx::Color::White()), 100, {0.5f, 0.5f}});
    zx::UIImage& img = Image("Picture", {0, 0}, {10, 10});
    img.SetSprite("Wide");
    img.SetNativeSize();
    EXPECT_EQ(img.rectTransform()->sizeDelta, (zx::Vec2{300, 100}));
    // A square box for a 3 to 1 picture: the width of 300 fits, so the height shrinks to 100, read
    // along the left edge from vertex 0 to vertex 3.
    img.rectTransform()->sizeDelta = {300, 300};
    img.preserveAspect = true;
    const zx::QuadBatch b = Build();
    EXPECT_FLOAT_EQ(b.vertices()[3].y - b.vertices()[0].y, 100.0f);
    img.SetSprite("Nope");
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No sprite named Nope"));
}

TEST_F(GraphicsTest, TextsWrapAcceptCrLfAndCastShadows) {
    zx::RectTransform& box = Element("Label", {0, 0}, {600, 400});
    auto& text = box.gameObject().AddComponent<zx::Text>();
    text.fontSize = 40;
    text.text = "First line\r\nSecond";
    // The pair "\r\n" counts as one break, so there are two lines and not three.
    EXPECT_EQ(text.lineCount(), 2);
    const zx::Vec2 one = text.preferredSize();
    text.text = "First line\r\nSecond line that is much too long for the box";
    EXPECT_GT(text.lineCount(), 2);
    // Without wrapping the long line stays whole. The count falls back to the two written lines,
    // and the preferred width outgrows that of the short text.
    text.wrap = false;
    EXPECT_EQ(text.lineCount(), 2);
    EXPECT_GT(text.preferredSize().x, one.x);

    text.text = "Hi";
    text.color = {1, 1, 1, 0.5f};
    // The glyph quads alone, counted before the shadow is switched on. They serve as both the
    // expected number and the offset to the text behind the shadow's quads.
    const size_t plain = Build().quadCount();
    text.shadow = true;
    text.shadowDistance = {3, -3};
    const zx::QuadBatch b = Build();
    ASSERT_EQ(b.quadCount(), plain * 2);
    // The shadow repeats the glyphs in the same order, so its first vertex and the one at plain *
    // 4 belong to the same corner, 3 apart. The shadow follows the text's alpha: at 0.5 it comes
    // out at 0.25.
    EXPECT_FLOAT_EQ(b.vertices()[0].x, b.vertices()[plain * 4].x + 3.0f);
    EXPECT_EQ(b.vertices()[0].rgba, zx::Color(0, 0, 0, 0.25f).ToRgba32());  // under, first
}

}  // namespace
