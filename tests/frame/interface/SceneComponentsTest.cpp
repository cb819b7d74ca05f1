/*
 * Checks small scene components: a flip book, a random text, a delayed switch and drifting
 * scenery. The pure calculations are called directly with tables of inputs, while the rest run on
 * objects in the test engine for a counted number of frames. Several tests switch an object off
 * and on, because enabling starts these components and disabling ends what they had under way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/GameManager.h"
#include "frame/LoopGifImage.h"
#include "frame/MoveDown.h"
#include "frame/PopulateWithRandomText.h"
#include "frame/SetGameObjectActiveWithDelayOnEnable.h"
#include "road/Road.h"
#include "support/EngineTest.h"

namespace {

using namespace Zandrix;

class SceneComponentsTest : public zxtest::EngineTest {};

// The phase follows the game clock: ten frames at ten a second show frame 3 at 0.35 s and
// frame 0 again at 1.0 s.
TEST_F(SceneComponentsTest, AFlipBookFollowsTheGameClock) {
    // The book needs no object or image here, and null frames will do, since FrameAt only works
    // out an index. For 2.55 s at ten a second that is frame 25, which wraps round to 5.
    LoopGifImage book;
    book.Frames.assign(10, nullptr);
    struct Row {
        double time;
        int frame;
    };
    for (const Row row : {Row{0.0, 0}, Row{0.35, 3}, Row{0.99, 9}, Row{1.0, 0}, Row{2.55, 5}})
        EXPECT_EQ(book.FrameAt(row.time), row.frame) << row.time;
    book.FramesPerSecond = -1.0f;
    EXPECT_EQ(book.FrameAt(0.35), 0) << "a bad rate shows the first frame";
}

TEST_F(SceneComponentsTest, AFlipBookWithoutFramesLogsAndLeavesTheImage) {
    zx::GameObject& o = engine->CreateObject("Gif");
    auto& image = o.AddComponent<zx::UIImage>();
    // Frames is left empty. The component reports this once and does not touch the sprite.
    o.AddComponent<LoopGifImage>().Image = &image;
    Frames(1);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
    EXPECT_EQ(image.sprite(), nullptr);
}

TEST_F(SceneComponentsTest, AWrittenLineBreakBecomesARealOne) {
    struct Row {
        const char* entry;
        const char* shown;
    };
    // The doubled backslashes make these entries hold the characters backslash, r, backslash, n.
    // Only that whole sequence is replaced; a written backslash and n alone stays as it is.
    for (const Row row : {Row{"A\\r\\nB", "A\r\nB"}, Row{"\\r\\n\\r\\n", "\r\n\r\n"},
                          Row{"A\\nB", "A\\nB"}, Row{"no break", "no break"}})
        EXPECT_EQ(PopulateWithRandomText::WithLineBreaks(row.entry), row.shown) << row.entry;

    zx::GameObject& o = engine->CreateObject("Tip");
    o.SetActive(false);
    auto& text = o.AddComponent<zx::Text>();
    auto& populate = o.AddComponent<PopulateWithRandomText>();
    populate.Text = &text;
    // With a single entry the random choice can have only one result.
    populate.Texts = {"A\\r\\nB"};
    o.SetActive(true);
    EXPECT_EQ(text.text, "A\r\nB");
    EXPECT_EQ(text.lineCount(), 2);
}

TEST_F(SceneComponentsTest, ADelayedSwitchIsCancelledBySwitchingItsOwnObjectOff) {
    zx::GameObject& target = engine->CreateObject("Target");
    zx::GameObject& o = engine->CreateObject("Switch");
    o.SetActive(false);
    auto& later = o.AddComponent<SetGameObjectActiveWithDelayOnEnable>();
    later.TargetGameObject = &target;
    later.Delay = 0.5f;
    o.SetActive(true);
    // These 20 frames and the 30 after the switch-off exceed the 31 by which an undisturbed delay
    // has ended, so a delay still running would show.
    Frames(20);
    o.SetActive(false);
    Frames(30);
    EXPECT_TRUE(target.activeSelf()) << "cancelled";
    o.SetActive(true);
    // The count begins again with the new enabling: after 29 frames the target is still on, and by
    // 31 it is off.
    Frames(29);
    EXPECT_TRUE(target.activeSelf());
    Frames(2);
    EXPECT_FALSE(target.activeSelf());
}

// A third of the road's speed, per physics step: nothing while the road stands, and in step
// with it as it speeds up.
TEST_F(SceneComponentsTest, SceneryDriftsAtAThirdOfTheRoadsSpeed) {
    zx::GameObject& roadObject = engine->CreateObject("Road");
    auto& road = roadObject.AddComponent<Road>();
    GameManager::Instance().SetRoad(&road);
    road.SpeedAsPercentOfScreenHeight = 0.0f;
    zx::GameObject& hill = engine->CreateObject("Hill");
    hill.AddComponent<MoveDown>();
    Frames(1);  // the road starts in slow motion, one physics step a frame of 0.02 s
    // Set after the first frame, so the road's own start cannot change the values measured below.
    road.ScreenHeight = 13.97f;
    road.SpeedAsPercentOfScreenHeight = 0.0f;
    const float y0 = hill.transform().localPosition().y;
    engine->RunFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(hill.transform().localPosition().y, y0) << "the road stands";
    // Two speeds in a row show that the drift reads the road's speed as it goes and does not keep
    // the first value.
    for (const float speed : {0.5f, 1.0f}) {
        road.SpeedAsPercentOfScreenHeight = speed;
        const float before = hill.transform().localPosition().y;
        engine->RunFrames(10, 0.02f);
        // Ten frames are ten physics steps. The step length is read from the clock because the
        // road's start slows the game down. A step of 0.002 s and a road speed of 9 would give 10
        // x 0.002 x 9 / 3 = 0.06.
        EXPECT_NEAR(before - hill.transform().localPosition().y,
                    10.0f * zx::Time::fixedDeltaTime() * road.GetSpeed() / 3.0f, 1e-3f)
            << speed;
    }
    // The road still moves at this point, so only the switching off and on can have ended the
    // drift.
    hill.SetActive(false);
    hill.SetActive(true);
    const float stopped = hill.transform().localPosition().y;
    engine->RunFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(hill.transform().localPosition().y, stopped) << "no drift after a switch-off";
}

// No road is given to the game manager here. Five frames leave one error, so the component gives
// up after the first failure instead of logging at every step.
TEST_F(SceneComponentsTest, DriftingWithoutARoadLogsAndStops) {
    zx::GameObject& hill = engine->CreateObject("Hill");
    hill.AddComponent<MoveDown>();
    engine->RunFrames(5, 0.02f);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
    EXPECT_FLOAT_EQ(hill.transform().localPosition().y, 0.0f);
}

}  // namespace
