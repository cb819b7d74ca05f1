// The driving screen's hint boxes fade in and out over 1 s of game time, to the police-chase
// hint's colours, guarded against fading twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screen/GameplayMessages.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"

namespace {

using Zandrix::GameplayMessages;

// Differs from the starting colours of the other two hints, so seeing it on them proves that the
// fade took the police hint's colour. Its alpha of 0.9 also sets where every fade-in ends.
const zx::Color kPoliceBox(0.1f, 0.1f, 0.4f, 0.9f);
const zx::Color kPoliceText(1.0f, 1.0f, 0.8f, 1.0f);

// Sets up three hint boxes, each with its own colours, and hands them to the component before the
// first frame runs. The tests expect all three to be off once that frame is over.
class GameplayMessagesTest : public zxtest::EngineTest {
protected:
    GameplayMessages* messages = nullptr;

    // Builds a box image with a text child, the two places where Box and Words read the colours
    // back.
    zx::GameObject* Hint(const char* name, zx::Color box, zx::Color text) {
        zx::GameObject& o = engine->CreateObject(name);
        o.AddComponent<zx::RectTransform>();
        o.AddComponent<zx::UIImage>().color = box;
        zx::GameObject& label = engine->CreateObject("Text");
        label.transform().SetParent(&o.transform(), false);
        label.AddComponent<zx::Text>().color = text;
        return &o;
    }
    void SetUp() override {
        // The time scale and fixed step are global and the slow-motion test changes both, so each
        // test sets them afresh.
        zx::Time::SetTimeScale(1.0f);
        zx::Time::SetFixedDeltaTime(0.02f);
        messages = &engine->CreateObject("Messages").AddComponent<GameplayMessages>();
        messages->FirstPoliceChaseMessage = Hint("Police", kPoliceBox, kPoliceText);
        messages->LongTimeWithoutHittingCarsMessage =
            Hint("Reminder", zx::Color(1, 0, 0, 1), zx::Color(0, 1, 0, 1));
        messages->TutorialWreckMessage =
            Hint("Wreck", zx::Color(0, 1, 0, 1), zx::Color(1, 0, 0, 1));
        Frames(1);
    }
    // Counts real seconds at 60 frames each; at a time scale of 0.1 the same frames cover only a
    // tenth of that in game time.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static zx::Color Box(const zx::Ref<zx::GameObject>& hint) {
        return hint->GetComponent<zx::UIImage>()->color;
    }
    static zx::Color Words(const zx::Ref<zx::GameObject>& hint) {
        return hint->GetComponentInChildren<zx::Text>(true)->color;
    }
};

struct HintCase {
    const char* name;
    std::function<void(GameplayMessages&)> show, hide;
    // A pointer to member, so the table can name a hint without a component at hand; the loop
    // applies it to the fixture's messages.
    zx::Ref<zx::GameObject> GameplayMessages::*hint;
    // False for a hint that may be shown only once.
    bool showsAgain;
};

TEST_F(GameplayMessagesTest, HintsFadeToThePoliceColoursAndOnlyThePoliceHintIsUsedUp) {
    const std::vector<HintCase> cases = {
        {"police chase", &GameplayMessages::ShowFirstPoliceChaseMessage,
         &GameplayMessages::HideFirstPoliceChaseMessage, &GameplayMessages::FirstPoliceChaseMessage,
         false},
        {"hit cars", &GameplayMessages::ShowLongTimeWithoutHittingCarsMessage,
         &GameplayMessages::HideLongTimeWithoutHittingCarsMessage,
         &GameplayMessages::LongTimeWithoutHittingCarsMessage, true},
        {"tutorial wreck", &GameplayMessages::ShowTutorialWreckMessage,
         &GameplayMessages::HideTutorialWreckMessage, &GameplayMessages::TutorialWreckMessage,
         true},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Refers to the component's own field, so the checks below see the live hint.
        const zx::Ref<zx::GameObject>& hint = (*messages).*c.hint;
        EXPECT_FALSE(hint->activeSelf()) << "off from the start";
        // The second round shows whether a hint can come back. For the police hint it ends at the
        // break, because the second show leaves it off.
        for (int round = 0; round < 2; ++round) {
            c.show(*messages);
            const bool shown = round == 0 || c.showsAgain;
            EXPECT_EQ(hint->activeSelf(), shown) << round;
            if (!shown)
                break;
            // No frame has run since the call, so the show itself must clear the colour; otherwise
            // the box would flash at its old alpha.
            EXPECT_EQ(Box(hint).a, 0.0f) << "fading in from clear";
            // Half way to an alpha of 0.9 is 0.45, inside the 0.3 to 0.6 checked next.
            Seconds(0.5f);
            EXPECT_GT(Box(hint).a, 0.3f);
            EXPECT_LT(Box(hint).a, 0.6f);
            Seconds(0.6f);
            EXPECT_EQ(Box(hint), kPoliceBox);
            EXPECT_EQ(Words(hint), kPoliceText);
            // The flags are kept per hint, under the object's pointer, and must drop when the fade
            // ends.
            EXPECT_FALSE(messages->HintIsFadingIn[hint.Get()]);
            c.show(*messages);  // already on: dropped
            c.hide(*messages);
            EXPECT_TRUE(messages->HintIsFadingOut[hint.Get()]);
            Seconds(1.1f);
            EXPECT_FALSE(hint->activeSelf());
            EXPECT_FALSE(messages->HintIsFadingOut[hint.Get()]);
        }
    }
    // One fade for the police hint and two for each of the others make five. A repeated show that
    // was not dropped would start another fade and could raise the count.
    EXPECT_EQ(zxtest::LinesStartingWith(log, "Message fade in finished").size(), 5u);
    EXPECT_EQ(zxtest::LinesStartingWith(log, "Message fade out finished").size(), 5u);
}

TEST_F(GameplayMessagesTest, AHideWhileOffDoesNothingAndAHideMidFadeInEndsHidden) {
    messages->HideLongTimeWithoutHittingCarsMessage();
    EXPECT_FALSE(messages->HintIsFadingOut[messages->LongTimeWithoutHittingCarsMessage.Get()]);
    // Longer than a whole fade, so one started by mistake would have logged its end by now.
    Seconds(1.2f);
    EXPECT_EQ(zxtest::LinesStartingWith(log, "Message fade out finished").size(), 0u);

    const zx::Ref<zx::GameObject>& hint = messages->LongTimeWithoutHittingCarsMessage;
    messages->ShowLongTimeWithoutHittingCarsMessage();
    Seconds(0.4f);
    // At 0.4 s the box is near 0.36 of its final 0.9. A fade-out that began from the full colour
    // would jump above this value within the next two frames.
    const float reached = Box(hint).a;
    messages->HideLongTimeWithoutHittingCarsMessage();
    Frames(2);
    EXPECT_LE(Box(hint).a, reached) << "fading out from where the fade-in was";
    Seconds(1.2f);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(messages->HintIsFadingIn[hint.Get()]);
    EXPECT_FALSE(messages->HintIsFadingOut[hint.Get()]);
    // Checks that the interrupted fade left nothing behind, neither a flag that blocks the show
    // nor a lower target alpha.
    messages->ShowLongTimeWithoutHittingCarsMessage();
    Seconds(1.1f);
    EXPECT_EQ(Box(hint), kPoliceBox) << "shown again in full";
}

TEST_F(GameplayMessagesTest, InSlowMotionAFadeTakesTenSecondsOfRealTime) {
    zx::Time::SetTimeScale(0.1f);
    // Scaled down with the time scale, 0.02 to 0.002, which keeps the number of fixed steps per
    // real second the same.
    zx::Time::SetFixedDeltaTime(0.002f);
    messages->ShowFirstPoliceChaseMessage();
    // 9.5 real seconds are 0.95 s of game time, just short of the end; the 0.7 s further on bring
    // it to 1.02 s.
    Seconds(9.5f);
    EXPECT_LT(Box(messages->FirstPoliceChaseMessage).a, kPoliceBox.a);
    Seconds(0.7f);
    EXPECT_EQ(Box(messages->FirstPoliceChaseMessage), kPoliceBox);
}

}  // namespace
