#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/Bus.h"
#include "frame/FadeGraphics.h"
#include "frame/FadeInUIElement.h"
#include "frame/FadeOutUIElement.h"
#include "frame/FadeUIElement.h"
#include "support/EngineTest.h"

namespace {

using namespace Zandrix;
using E = MathUtils::Easer::Equations;

// One frame of 0.02 s of real time holds one physics step at either time scale (the game keeps
// the step at 0.02 s x the scale), so a frame is one step of the fades' clock.
constexpr float kFrame = 0.02f;

class InterfaceFadesTest : public zxtest::EngineTest {
protected:
    void Scale(float scale) {
        zx::Time::SetTimeScale(scale);
        zx::Time::SetFixedDeltaTime(0.02f * scale);
    }
    void Steps(int n) { engine->RunFrames(n, kFrame); }
    template <class Fade>
    Fade& Make(float startAlpha, float duration = 0.2f) {
        zx::GameObject& o = engine->CreateObject("Element");
        o.AddComponent<zx::UIImage>().color = zx::Color(0.2f, 0.4f, 0.6f, startAlpha);
        auto& fade = o.AddComponent<Fade>();
        fade.Duration = duration;
        return fade;
    }
    static float Alpha(const zx::Component& c) { return c.GetComponent<zx::UIImage>()->alpha(); }
};

// Both fades step at real speed whatever the time scale, write nothing before their first
// step, and then start from their own curve's end (0 in, 1 out), not from what was shown.
TEST_F(InterfaceFadesTest, FadesStartFromTheirCurveAndRunAtRealSpeed) {
    struct Row {
        bool in;
        float scale;
        float startAlpha;
    };
    for (const Row row : {Row{true, 1.0f, 0.7f}, Row{true, 0.1f, 0.7f}, Row{false, 1.0f, 0.2f},
                          Row{false, 0.1f, 0.2f}}) {
        SCOPED_TRACE(::testing::Message() << "in " << row.in << " scale " << row.scale);
        Scale(row.scale);
        UIElementFade& fade =
            row.in ? static_cast<UIElementFade&>(Make<FadeInUIElement>(row.startAlpha))
                   : Make<FadeOutUIElement>(row.startAlpha);
        int posts = 0;
        if (row.in)
            fade.AnimateIn();
        else
            fade.AnimateOut([&posts] { ++posts; });
        EXPECT_FLOAT_EQ(Alpha(fade), row.startAlpha) << "nothing written before a step";
        Steps(1);
        EXPECT_NEAR(Alpha(fade), row.in ? 0.1f : 0.9f, 1e-4f);
        Steps(4);
        EXPECT_NEAR(Alpha(fade), 0.5f, 1e-4f);
        Steps(5);
        EXPECT_NEAR(Alpha(fade), row.in ? 1.0f : 0.0f, 1e-4f);
        // Ten steps of 0.02 s add up to a little under 0.2 s: the fraction passes 1 at the
        // eleventh, which calls back.
        Steps(1);
        EXPECT_EQ(posts, row.in ? 0 : 1);
        EXPECT_FLOAT_EQ(fade.GetComponent<zx::UIImage>()->color.r, 0.2f) << "only alpha changes";
        Steps(5);
        EXPECT_EQ(posts, row.in ? 0 : 1);
        EXPECT_TRUE(fade.IsAnimating) << "a finished fade stays marked";
    }
}

TEST_F(InterfaceFadesTest, AnimateInIsIgnoredUntilStopAndAnimateOutCutsInAtOnce) {
    auto& fade = Make<FadeInUIElement>(0.0f);
    fade.AnimateIn();
    Steps(3);
    fade.AnimateIn();  // ignored while running
    Steps(2);
    EXPECT_NEAR(Alpha(fade), 0.5f, 1e-4f);
    fade.AnimateOut([] {});
    Steps(1);
    EXPECT_NEAR(Alpha(fade), 0.9f, 1e-4f) << "the fade-out's own curve, not from 0.5";
    Steps(20);
    fade.AnimateIn();  // ignored after a finished fade
    Steps(2);
    EXPECT_NEAR(Alpha(fade), 0.0f, 1e-4f);
    fade.Stop();
    fade.AnimateIn();
    Steps(2);
    EXPECT_NEAR(Alpha(fade), 0.2f, 1e-4f);
}

TEST_F(InterfaceFadesTest, ALoopRunsUntilAnimateOutWhichFadesOnceAndCallsBack) {
    auto& fade = Make<FadeInUIElement>(0.0f, 0.1f);
    fade.isLoop = true;
    fade.AnimateIn();
    float lowest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        if (i > 10)
            lowest = std::min(lowest, Alpha(fade));
    }
    EXPECT_LT(lowest, 0.05f) << "still looping after a second";
    int posts = 0;
    fade.AnimateOut([&posts] { ++posts; });
    Steps(6);
    EXPECT_EQ(posts, 1);
    Steps(20);
    EXPECT_NEAR(Alpha(fade), 0.0f, 1e-4f) << "the loop ended";
    EXPECT_EQ(posts, 1);
}

TEST_F(InterfaceFadesTest, ATextIsFadedBeforeAnImageAndDisablingFreezesIt) {
    zx::GameObject& o = engine->CreateObject("Both");
    auto& image = o.AddComponent<zx::UIImage>();
    auto& text = o.AddComponent<zx::Text>();
    text.SetAlpha(0.0f);
    auto& fade = o.AddComponent<FadeInUIElement>();
    fade.Duration = 0.2f;
    fade.AnimateIn();
    Steps(5);
    EXPECT_NEAR(text.alpha(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image.alpha(), 1.0f);
    o.SetActive(false);
    o.SetActive(true);
    Steps(5);
    EXPECT_NEAR(text.alpha(), 0.5f, 1e-4f) << "disabling ends the fade where it was";
    EXPECT_FALSE(fade.IsAnimating);
}

TEST_F(InterfaceFadesTest, AFadeOnWakeStartsWithEveryEnabling) {
    zx::GameObject& o = engine->CreateObject("Hint");
    o.SetActive(false);
    o.AddComponent<zx::UIImage>().SetAlpha(1.0f);
    auto& fade = o.AddComponent<FadeOutUIElement>();
    fade.Duration = 0.1f;
    fade.PlayOnWake = true;
    o.SetActive(true);
    Steps(5);
    EXPECT_NEAR(Alpha(fade), 0.0f, 1e-4f);
}

// A full sequence fades, holds HoldTime of game time and fades back; a second enabling runs it
// again. At time scale 0.1 the hold takes ten times as long in real time.
TEST_F(InterfaceFadesTest, AFullSequenceHoldsInGameTimeAndRunsAgainAfterAnEnabling) {
    for (const float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        Scale(scale);
        zx::GameObject& o = engine->CreateObject("Banner");
        o.AddComponent<zx::UIImage>().SetAlpha(0.0f);
        auto& fade = o.AddComponent<FadeUIElement>();
        fade.StartFadingIn = true;
        fade.SequenceType = FadeSequenceType::FullSequence;
        fade.HalfStepDuration = 0.1f;
        fade.HoldTime = 0.1f;
        for (int visit = 0; visit < 2; ++visit) {
            fade.AnimateIn();
            Steps(5);
            EXPECT_NEAR(Alpha(fade), 1.0f, 1e-4f);
            // The hold: 5 frames of game time at scale 1, 50 at 0.1.
            const int hold = scale < 1.0f ? 50 : 5;
            Steps(hold - 1);
            EXPECT_NEAR(Alpha(fade), 1.0f, 1e-4f) << "still holding";
            Steps(8);
            EXPECT_NEAR(Alpha(fade), 0.0f, 1e-4f) << "faded back";
            Steps(30);
            EXPECT_NEAR(Alpha(fade), 0.0f, 1e-4f) << "no third half step";
            o.SetActive(false);
            o.SetActive(true);
        }
    }
}

TEST_F(InterfaceFadesTest, FadeGraphicsFadesEveryFoundGraphicInRealTime) {
    Scale(0.1f);
    zx::GameObject& panel = engine->CreateObject("Panel");
    panel.AddComponent<zx::UIImage>();
    zx::GameObject& label = engine->CreateObject("Label");
    label.transform().SetParent(&panel.transform(), false);
    label.AddComponent<zx::Text>();
    zx::GameObject& hidden = engine->CreateObject("Hidden");
    hidden.transform().SetParent(&panel.transform(), false);
    hidden.AddComponent<zx::UIImage>();
    hidden.SetActive(false);
    auto& fade = panel.AddComponent<FadeGraphics>();
    fade.FindGraphicsInSubstructure();
    ASSERT_EQ(fade.Graphics.size(), 2u) << "active descendants only";
    fade.Duration = 0.2f;
    fade.FadeOut();
    Steps(5);
    EXPECT_NEAR(label.GetComponent<zx::Text>()->alpha(), 0.5f, 0.15f) << "real time, not game";
    Steps(10);
    EXPECT_FLOAT_EQ(label.GetComponent<zx::Text>()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel.GetComponent<zx::UIImage>()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(hidden.GetComponent<zx::UIImage>()->alpha(), 1.0f);
}

}  // namespace
