#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "frame/ViewportCropper.h"
#include "screen/RavavCanvas.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::RavavCanvas;

class RavavCanvasTest : public zxtest::EngineTest {
protected:
    RavavCanvas* canvas = nullptr;
    zx::GameObject* holder = nullptr;

    void SetUp() override {
        engine->GetSystem<zx::Renderer>().SetHeadlessScreenSize(1080, 2340);
        auto* camera = &engine->CreateObject("Main Camera").AddComponent<zx::Camera>();
        auto* menuScaler = &engine->CreateObject("Menu").AddComponent<zx::CanvasScaler>();
        engine->RegisterTemplate("Cropper", [=](zx::GameObject& root) {
            auto& cropper = root.AddComponent<Zandrix::ViewportCropper>();
            cropper.Cameras = {camera};
            cropper.CanvasScalers = {menuScaler};
        });
        engine->Instantiate("Cropper");
        engine->RegisterTemplate("Character Canvas", [this](zx::GameObject& root) {
            root.AddComponent<zx::Canvas>();
            root.AddComponent<zx::CanvasScaler>().matchWidthOrHeight = 1.0f;
            auto& c = root.AddComponent<RavavCanvas>();
            holder = &engine->CreateObject("Lines");
            holder->transform().SetParent(&root.transform());
            c.LineHolder = holder;
        });
        canvas = engine->Instantiate("Character Canvas")->GetComponent<RavavCanvas>();
    }
    std::string LineText(size_t i) const {
        return canvas->Lines().at(i)->GetComponent<zx::Text>()->text;
    }
};

TEST_F(RavavCanvasTest, ItTakesTheCroppersCameraAndWidthMatch) {
    auto* c = canvas->GetComponent<zx::Canvas>();
    EXPECT_EQ(c->renderMode, zx::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(c->worldCamera.Get(), zx::Camera::main());
    EXPECT_FLOAT_EQ(canvas->GetComponent<zx::CanvasScaler>()->matchWidthOrHeight, 0.0f);
}

TEST_F(RavavCanvasTest, LinesAreAddedAndTheNextReplacesThemAfterTheirFade) {
    canvas->ShowLine("Meet Ravav.");
    canvas->ShowLine("He drives.");
    ASSERT_EQ(canvas->Lines().size(), 2u);
    EXPECT_EQ(LineText(1), "He drives.");
    EXPECT_EQ(canvas->Lines()[0]->GetComponent<zx::Text>()->color, zx::Color::White());

    canvas->HideCurrentAndShowNextLine("Fast.");
    Frames(10);
    EXPECT_EQ(canvas->Lines().size(), 2u) << "still fading";
    Frames(30);
    ASSERT_EQ(canvas->Lines().size(), 1u);
    EXPECT_EQ(LineText(0), "Fast.");
}

}  // namespace
