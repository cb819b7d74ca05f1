/*
 * Puts the shipped canvas through its life in a scene: taking over the viewport cropper's camera,
 * showing its panel, replacing one line of text with the next and fading its poster. The fixture
 * creates the cropper before the canvas, which picks up the camera settings when it is
 * instantiated. Lines are read back as children of the line holder, so a line that is fading still
 * counts as present until its object is gone. Waits are counted in frames at 60 a second, and the
 * poster test slows game time to tell it from real time.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/FadeOutUIElement.h"
#include "frame/ViewportCropper.h"
#include "scenes/RavavTemplates.h"
#include "screen/RavavCanvas.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::RavavCanvas;

// The shipped canvas and line templates in a scene with a viewport cropper.
class RavavCanvasTest : public zxtest::EngineTest {
protected:
    RavavCanvas* canvas = nullptr;

    void SetUp() override {
        engine->GetSystem<zx::Renderer>().SetHeadlessScreenSize(1080, 2340);
        auto* camera = &engine->CreateObject("Main Camera").AddComponent<zx::Camera>();
        auto* menuScaler = &engine->CreateObject("Menu").AddComponent<zx::CanvasScaler>();
        // The pointers are captured by value, because the registered template outlives the local
        // variables of SetUp.
        engine->RegisterTemplate("Cropper", [=](zx::GameObject& root) {
            auto& cropper = root.AddComponent<Zandrix::ViewportCropper>();
            cropper.Cameras = {camera};
            cropper.CanvasScalers = {menuScaler};
        });
        // Must come before the canvas: the first test reads the canvas's camera without running a
        // frame first.
        engine->Instantiate("Cropper");
        Zandrix::RegisterRavavTemplates(*engine);
        canvas =
            engine->Instantiate(Zandrix::RavavTemplateNames::Canvas)->GetComponent<RavavCanvas>();
    }
    // Gives the text of each line under the holder in child order, including lines that are still
    // fading out.
    std::vector<std::string> Lines() const {
        std::vector<std::string> texts;
        for (zx::Transform* line : canvas->LineHolder->transform().children())
            texts.push_back(line->gameObject().GetComponentInChildren<zx::Text>(true)->text);
        return texts;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(RavavCanvasTest, ItDrawsThroughTheCroppersCameraAndShowsItsPanelAtTheEndOfItsFirstFrame) {
    auto* c = canvas->GetComponent<zx::Canvas>();
    EXPECT_EQ(c->renderMode, zx::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(c->worldCamera.Get(), zx::Camera::main());
    EXPECT_FLOAT_EQ(canvas->GetComponent<zx::CanvasScaler>()->matchWidthOrHeight, 0.0f);

    EXPECT_FALSE(canvas->MainPanel->activeSelf());
    Frames(1);
    EXPECT_TRUE(canvas->MainPanel->activeSelf());
}

TEST_F(RavavCanvasTest, WithoutACropperTheTemplateKeepsItsOwnSettings) {
    zx::Destroy(engine->FindFirstOfType<Zandrix::ViewportCropper>()->gameObject());
    // The cropper has to be gone before the second canvas is made, or that canvas would still find
    // it and take its camera.
    Frames(1);
    auto* other = engine->Instantiate(Zandrix::RavavTemplateNames::Canvas);
    EXPECT_EQ(other->GetComponent<zx::Canvas>()->renderMode, zx::RenderMode::ScreenSpaceOverlay);
    EXPECT_FLOAT_EQ(other->GetComponent<zx::CanvasScaler>()->matchWidthOrHeight, 0.0f);
}

// Each row: the lines on screen, then the calls, each after a wait in seconds of real time.
struct LineCase {
    const char* name;
    // Lines put up at the start of the case; empty when nothing is on screen.
    std::vector<std::string> shown;
    std::vector<std::pair<float, std::string>> next;  // "" hides without a next line
    std::vector<std::string> expected;
};

TEST_F(RavavCanvasTest, EachLineOnScreenIsFollowedByTheLastLineAskedForOnceItHasFaded) {
    // A next line appears only in place of one that is fading, so asking with nothing on screen
    // shows nothing. In the third case the second call comes 0.2 s into the fade and replaces the
    // waiting line, so "Skipped." never appears.
    const std::vector<LineCase> cases = {
        {"one after one", {"Meet Ravav."}, {{0.0f, "He drives."}}, {"He drives."}},
        {"none after none", {}, {{0.0f, "He drives."}}, {}},
        {"two taps in one fade", {"Meet Ravav."}, {{0.0f, "Skipped."}, {0.2f, "Last."}}, {"Last."}},
        {"hidden for good", {"Meet Ravav."}, {{0.0f, ""}}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one canvas. Lines left by the previous case are destroyed here, and the
        // frame after the new lines are shown clears them out before anything is compared.
        Frames(1);
        for (zx::Transform* line : canvas->LineHolder->transform().children())
            zx::Destroy(line->gameObject());
        for (const std::string& text : c.shown)
            canvas->ShowLine(text);
        Frames(1);
        for (const auto& [wait, text] : c.next) {
            Seconds(wait);
            if (text.empty())
                canvas->HideCurrentLine();
            else
                canvas->HideCurrentAndShowNextLine(text);
        }
        if (!c.shown.empty()) {
            // The old line must still be there 0.2 s after the last call and be gone 0.7 s after
            // it, with any next line in its place.
            Seconds(0.2f);
            EXPECT_EQ(Lines(), c.shown) << "still fading";
        }
        Seconds(0.5f);
        EXPECT_EQ(Lines(), c.expected);
        // The new line must stand at full white, untouched by the fade that removed the one before
        // it.
        for (zx::Transform* line : canvas->LineHolder->transform().children())
            EXPECT_EQ(line->gameObject().GetComponentInChildren<zx::Text>(true)->color,
                      zx::Color::White());
    }
}

TEST_F(RavavCanvasTest, ThePosterStartsFadingATenthOfASecondOfGameTimeAfterItShows) {
    Frames(1);
    // At a quarter of normal speed 0.1 s of game time takes 0.4 s of real time, so a delay
    // measured in real time would end too early and fail the first alpha check.
    zx::Time::SetTimeScale(0.25f);
    canvas->EnablePoster();
    auto* poster = canvas->Poster->GetComponent<zx::UIImage>();
    EXPECT_TRUE(poster->gameObject().activeSelf());
    Seconds(0.35f);  // 0.0875 s of game time
    EXPECT_FLOAT_EQ(poster->alpha(), 1.0f);
    // Brings the total to 0.45 s, or 0.1125 s of game time. The fade has then been running for
    // about 0.05 s of real time, so alpha has only just left 1.
    Seconds(0.1f);
    EXPECT_LT(poster->alpha(), 1.0f);
    EXPECT_GT(poster->alpha(), 0.8f) << "the fade itself runs in real time";
}

}  // namespace
