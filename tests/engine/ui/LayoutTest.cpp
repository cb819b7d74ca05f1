/*
 * Checks where UI elements end up, in canvas units and in screen pixels, on a 1080 x 1920 canvas
 * whose y axis points up. The tests set anchors, pivots, sizes or the scaler on the fixture's
 * shared canvas and read the results straight back; only the row of cells needs an explicit Layout
 * call first. Rectangles build on the parent's rectangle, and the canvas scale turns them into
 * pixels.
 */
#include "engine/render/Camera.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiFixture.h"

namespace {

using uitest::UiTest;

TEST_F(UiTest, ScalerMatchesWidthHeightOrBetween) {
    struct Case {
        zx::Vec2 screen;
        // Weight of the height ratio: 0 uses width / 1080 alone and 1 uses height / 1920 alone, so
        // 1080 x 2340 gives 1 or 1.21875.
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},
        {{540, 960}, 1.0f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
        {{2160, 1920}, 0.5f, 1.41421356f},  // geometric mean of 2 and 1
        {{2160, 1920}, 7.0f, 1.0f},         // the match is clamped to the height
    };
    for (const Case& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << " " << c.match;
    }
    scaler->uiScaleMode = zx::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

TEST_F(UiTest, TheCanvasKnowsTheScreenWidthInItsUnits) {
    engine->GetSystem<zx::Renderer>().SetHeadlessScreenSize(1080, 2340);
    scaler->matchWidthOrHeight = 1.0f;  // fit the height: the width shrinks in canvas units
    // The scale is 2340 / 1920 = 1.21875, so 1080 pixels are only about 886.15 units wide.
    EXPECT_NEAR(canvas->screenWidth(), 1080.0f * 1920.0f / 2340.0f, 0.01f);
    EXPECT_NEAR(canvas->size().y, 1920.0f, 0.01f);
    scaler->matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas->screenWidth(), 1080.0f, 0.01f);
    EXPECT_NEAR(canvas->ScreenToCanvasPoint({540, 1170}).y, 1170.0f, 0.01f);
}

TEST_F(UiTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    zx::RectTransform& panel = Element("Panel", {100, -50}, {400, 300});
    EXPECT_EQ(panel.rect(), (zx::Rect{-200, -150, 400, 300}));
    // The canvas centre (540, 960) plus (100, -50) puts the pivot at (640, 910); half the size,
    // 200 and 150, comes off to give the corner.
    EXPECT_EQ(panel.canvasRect(), (zx::Rect{440, 760, 400, 300}));

    // Stretched with margins: the size follows the parent.
    zx::RectTransform& fill = Element("Fill", {0, 0}, {-20, -40}, &panel.gameObject());
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    // With the anchors apart, sizeDelta is added to the span between them: 400 - 20 and 300 - 40.
    EXPECT_EQ(fill.size(), (zx::Vec2{380, 260}));
    EXPECT_EQ(fill.canvasRect(), (zx::Rect{450, 780, 380, 260}));

    // Top-right corner with its pivot at its own top right.
    zx::RectTransform& badge = Element("Badge", {-10, -10}, {50, 50}, &panel.gameObject());
    badge.anchorMin = badge.anchorMax = {1, 1};
    badge.pivot = {1, 1};
    // The panel's top right is (840, 1060). The offset moves the pivot to (830, 1050), and the box
    // extends 50 down and left from there.
    EXPECT_EQ(badge.canvasRect(), (zx::Rect{780, 1000, 50, 50}));

    // The scaler maps it all to pixels.
    engine->GetSystem<zx::Renderer>().SetHeadlessScreenSize(540, 960);
    EXPECT_EQ(badge.screenRect(), (zx::Rect{390, 500, 25, 25}));
    EXPECT_EQ(badge.canvasRect(), (zx::Rect{780, 1000, 50, 50}));
}

TEST_F(UiTest, ScaleAndRotationTurnAboutThePivotAndCarryToChildren) {
    zx::RectTransform& arm = Element("Arm", {0, 0}, {200, 20});
    arm.pivot = {0, 0.5f};
    arm.SetRotation(90);
    zx::Vec2 c[4];
    arm.GetScreenCorners(c);
    // Corners 1 and 2 are the ends of the far edge, so their mean is its midpoint: 200 units above
    // the pivot at (540, 960).
    const zx::Vec2 end = (c[1] + c[2]) * 0.5f;  // the far end points up
    EXPECT_NEAR(end.x, 540, 1e-3f);
    EXPECT_NEAR(end.y, 1160, 1e-3f);
    zx::RectTransform& tip = Element("Tip", {200, 0}, {10, 10}, &arm.gameObject());
    tip.anchorMin = tip.anchorMax = {0, 0.5f};
    tip.SetScale({2, 2});
    const zx::Rect r = tip.screenRect();
    EXPECT_NEAR(r.center().x, 540, 1e-3f);
    EXPECT_NEAR(r.center().y, 1160, 1e-3f);
    EXPECT_NEAR(r.width, 20, 1e-3f);
    // Doubled to 20 units, the tip reaches 10 to each side of (540, 1160), so offsets of 8 are
    // inside and 12 is outside.
    EXPECT_TRUE(tip.ContainsScreenPoint({548, 1168}));
    EXPECT_FALSE(tip.ContainsScreenPoint({552, 1160}));
    EXPECT_EQ(arm.scale(), (zx::Vec2{1, 1}));
    EXPECT_FLOAT_EQ(arm.transform().localRotation(), 90.0f);
}

TEST_F(UiTest, AHorizontalLayoutLinesUpActiveChildren) {
    zx::RectTransform& row = Element("Row", {0, 0}, {500, 100});
    auto& layout = row.gameObject().AddComponent<zx::HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.paddingLeft = 5;
    layout.paddingTop = 20;
    zx::RectTransform* cells[4];
    for (int i = 0; i < 4; ++i)
        cells[i] = &Element("Cell", {999, 999}, {50, 40}, &row.gameObject());
    // An inactive cell takes neither width nor spacing, so the fourth cell moves up to the third
    // place: 355 + 50 + 10 = 415.
    cells[2]->gameObject().SetActive(false);
    canvas->Layout();
    // Row from x 290 (540 - 250), top at 1010 (960 + 50).
    EXPECT_EQ(cells[0]->canvasRect(), (zx::Rect{295, 950, 50, 40}));
    EXPECT_EQ(cells[1]->canvasRect(), (zx::Rect{355, 950, 50, 40}));
    EXPECT_EQ(cells[3]->canvasRect(), (zx::Rect{415, 950, 50, 40}));
    EXPECT_FLOAT_EQ(layout.preferredWidth(), 5 + 50 * 3 + 20);

    layout.childAlignment = zx::TextAnchor::MiddleCenter;
    canvas->Layout();
    // 170 of row in 495 free: 162.5 more on the left; 20 down in the 80 free below the padding.
    EXPECT_EQ(cells[0]->canvasRect(), (zx::Rect{457.5f, 930, 50, 40}));
}

}  // namespace

namespace {

TEST_F(UiTest, ACameraCanvasLaysOutInTheCamerasRectangle) {
    zx::GameObject& c = engine->CreateObject("Camera");
    auto& cam = c.AddComponent<zx::Camera>();
    cam.rect = {0, 0.25f, 1, 0.5f};  // a band in the middle of the screen
    canvas->renderMode = zx::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = &cam;
    // The camera's fractions are taken of the whole screen: 0.25 * 1920 = 480 up and 0.5 * 1920 =
    // 960 high.
    EXPECT_EQ(canvas->screenArea(), (zx::Rect{0, 480, 1080, 960}));
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);  // the width still matches
    zx::RectTransform& corner = Element("Corner", {0, 0}, {100, 100});
    corner.anchorMin = corner.anchorMax = corner.pivot = {0, 0};
    EXPECT_EQ(corner.screenRect(), (zx::Rect{0, 480, 100, 100}));
    corner.gameObject().AddComponent<zx::UIImage>();

    zx::Renderer& r = engine->GetSystem<zx::Renderer>();
    zx::QuadBatch through, overlay;
    // The canvas belongs to one batch at a time: its quad goes to the camera's batch, and the
    // overlay batch, asked for with a null camera, stays empty.
    r.BuildLayerBatch(&cam, through);
    r.BuildLayerBatch(nullptr, overlay);
    EXPECT_EQ(through.quadCount(), 1u);
    EXPECT_EQ(overlay.quadCount(), 0u);

    cam.SetEnabled(false);  // without its camera it covers the screen
    EXPECT_EQ(canvas->layerCamera(), nullptr);
    EXPECT_EQ(corner.screenRect(), (zx::Rect{0, 0, 100, 100}));
    // worldCamera is still set when the object goes, and layerCamera has to give null all the
    // same.
    engine->Destroy(c);
    EXPECT_EQ(canvas->layerCamera(), nullptr);
}

}  // namespace
