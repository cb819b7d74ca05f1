// The tutorial of the real driving scene in a window, from a fresh store: a prompt over the
// road once fully shown, the finger-back box, and the wreck hint over the black of the tutorial
// crash. Writes the three screenshots beside the test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/Bus.h"
#include "road/Road.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/GameplayMessages.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace {

using Zandrix::DrivingSceneCanvasController;
using zxtest::Rgb;

class TutorialWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine->GetSystem<zx::Window>().Open(zx::WindowConfig{}));
        drivingtest::SetUpDrivingGame(*engine);
        Zandrix::Preferences::DeleteAll();  // a new player
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        drivingtest::SetDaylight();
    }

    zx::Input& input() { return engine->GetSystem<zx::Input>(); }
    static DrivingSceneCanvasController& Screen() {
        return *DrivingSceneCanvasController::Instance();
    }
    std::string Prompt() const {
        const zx::Text* text = Screen().tutorialMessageText.Get();
        return text && text->alpha() > 0.99f ? text->text : std::string();
    }
    // The thumb at a height share of the screen, above the car's lane.
    void Touch(float heightShare) {
        const zx::Vec3 car = Zandrix::VehicleController::Instance()->transform().position();
        const zx::Vec3 p = zx::Camera::main()->WorldToScreenPoint(car);
        const zx::Vec2 at{p.x, heightShare * static_cast<float>(input().screenHeight())};
        if (input().touchCount() == 0)
            input().InjectTouchDown(1, at);
        else
            input().InjectTouchMove(1, at);
    }
    void Press() { Touch(0.12f); }
    zx::Image Shot(const char* file) {
        // Nothing of the traffic between the camera and what is measured.
        Zandrix::CarSpawner::Instance()->RemoveAllCars();
        Frames(1);
        auto& renderer = engine->GetSystem<zx::Renderer>();
        EXPECT_TRUE(renderer.SaveScreenshot(file));
        std::printf("screenshot: %s\n", file);
        return renderer.ReadFrame();
    }

    // A screen rectangle's pixels between two height shares of it, in its middle 40 % across.
    static std::vector<Rgb> Band(const zx::Image& frame, const zx::Rect& r, float from, float to) {
        const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        return zxtest::Samples(frame, (r.x + 0.3f * r.width) / w, (r.xMax() - 0.3f * r.width) / w,
                               (r.y + from * r.height) / h, (r.y + to * r.height) / h);
    }
    static float LightShare(const zx::Image& frame, const zx::Rect& r) {
        const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        const auto px = zxtest::Samples(frame, r.x / w, r.xMax() / w, r.y / h, r.yMax() / h);
        int light = 0;
        for (const Rgb& p : px)
            light += p.luma() > 200 ? 1 : 0;
        return px.empty() ? 0.0f : static_cast<float>(light) / static_cast<float>(px.size());
    }
    // A box's colour laid at its alpha over what is beneath.
    static void ExpectOver(const Rgb& seen, zx::Color box, const Rgb& beneath, const char* what) {
        auto mix = [&box](float c, int under) {
            return static_cast<int>(box.a * c * 255.0f + (1.0f - box.a) * under + 0.5f);
        };
        EXPECT_NEAR(seen.r, mix(box.r, beneath.r), 8) << what;
        EXPECT_NEAR(seen.g, mix(box.g, beneath.g), 8) << what;
        EXPECT_NEAR(seen.b, mix(box.b, beneath.b), 8) << what;
    }
    static zx::Rect RectOf(const zx::GameObject& o) {
        return o.GetComponent<zx::RectTransform>()->screenRect();
    }
};

TEST_F(TutorialWindowTest, PromptsAndTheCrashShowOverTheRoadAndOverBlack) {
    const std::string headOn = "AVOID FRONT HITS \nThey will damage your engine";
    for (int frame = 0; frame < 60 * 15 && Prompt() != headOn; ++frame) {
        Press();
        Frames(1);
    }
    ASSERT_EQ(Prompt(), headOn);
    Press();
    const zx::Image prompt = Shot("tutorial_prompt.png");
    const zx::UIImage& box = *Screen().tutorialMessageBox;
    const zx::Rect boxRect = RectOf(box.gameObject());
    // Its top strip holds no text; the road goes on unchanged below the box.
    const Rgb boxed = zxtest::LumaPercentile(Band(prompt, boxRect, 0.86f, 0.95f), 0.5f);
    const Rgb road = zxtest::LumaPercentile(Band(prompt, boxRect, -0.5f, -0.1f), 0.5f);
    ExpectOver(boxed, zx::Color(box.color.r, box.color.g, box.color.b, 0.7f), road, "prompt box");
    EXPECT_LT(road.spread(), 25) << "grey asphalt beneath";
    EXPECT_GT(LightShare(prompt, RectOf(Screen().tutorialMessageText->gameObject())), 0.03f)
        << "the prompt's light text";

    // A thumb resting above the steering area for 2 s brings the finger-back box.
    for (int frame = 0; frame < 60 * 2 + 10; ++frame) {
        Touch(0.5f);
        Frames(1);
    }
    const zx::Image back = Shot("tutorial_finger_back.png");
    const zx::GameObject& backBox = *Screen().fingerBackMessageBox;
    const zx::Rect backRect = RectOf(backBox);
    const zx::Color backColor = backBox.GetComponent<zx::UIImage>()->color;
    ExpectOver(zxtest::LumaPercentile(Band(back, backRect, 0.88f, 0.95f), 0.5f), backColor,
               zxtest::LumaPercentile(Band(back, backRect, -0.5f, -0.1f), 0.5f), "finger-back box");
    EXPECT_GT(LightShare(back, backRect), 0.03f) << "the finger-back box's light text";

    // Into a wall: the tutorial crash fades to black and shows the wreck hint over it.
    int wrecks = 0;
    Zandrix::Bus::Instance().Wrecked += [&wrecks] { ++wrecks; };
    auto* lanes = engine->FindFirstOfType<Zandrix::Road>();
    zx::GameObject& wall = engine->CreateObject("Barrier");
    wall.tag = "StartOfWall";
    wall.transform().SetParent(&lanes->transform(), true);
    const float carY = Zandrix::VehicleController::Instance()->transform().position().y;
    wall.transform().SetPosition({0.0f, carY + 4.0f, 0.0f});
    wall.AddComponent<zx::BoxShape>().SetSize({8.0f, 1.0f});
    for (int frame = 0; frame < 60 * 10 && wrecks == 0; ++frame) {
        Press();
        Frames(1);
    }
    ASSERT_EQ(wrecks, 1);
    input().InjectTouchUp(1);
    const zx::GameObject& hint = *Screen().gameplayMessages->TutorialWreckMessage;
    log.Clear();
    for (int frame = 0; frame < 60 * 10 && !log.Contains("Message fade in finished"); ++frame)
        Frames(1);
    ASSERT_TRUE(log.Contains("Message fade in finished")) << "the wreck hint came";
    const zx::Image crash = Shot("tutorial_crash.png");
    const zx::Rect hintRect = RectOf(hint);
    const float h = static_cast<float>(crash.height);
    EXPECT_LT(
        zxtest::LumaPercentile(zxtest::Samples(crash, 0.0f, 1.0f, 0.02f, hintRect.y / h), 0.99f)
            .luma(),
        8)
        << "black below the hint";
    ExpectOver(zxtest::LumaPercentile(Band(crash, hintRect, 0.86f, 0.95f), 0.5f),
               hint.GetComponent<zx::UIImage>()->color, Rgb{}, "wreck hint box over black");
    EXPECT_GT(LightShare(crash, hintRect), 0.03f) << "the wreck hint's light text";
}

}  // namespace
