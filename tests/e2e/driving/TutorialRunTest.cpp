// The real driving scene from a fresh store: a new player's thumb through the tutorial's eight
// stages, the test placing what each stage waits for, seen from outside: the prompts on screen,
// the log, the store and the analytics events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "devtools/DevTools.h"
#include "e2e/driving/DrivingGame.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Camera.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Bus.h"
#include "frame/FlagsHelper.h"
#include "progression/Fuel.h"
#include "road/Road.h"
#include "scenes/PickupTemplates.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"
#include "screen/fireBtn.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"
#include "traffic/AutonomousVehicle.h"

namespace {

using Zandrix::Preferences;
using Zandrix::VehicleController;

// Plays the tutorial with injected touches, steered by the prompt that is on screen. The main loop
// reads the prompt once per pass, notes each change and lets the text choose between pressing,
// lifting, placing an object and tapping the button. This list is therefore both the expected
// order and the switch of the loop, so its texts and line breaks must equal the shown ones
// exactly. The wreck count fed by the bus carries over from the tutorial into the chase that
// follows. A second test takes the shortcut by key instead.
const std::vector<std::string> kPrompts = {
    "USE YOUR THUMB TO DRIVE",
    "AVOID FRONT HITS \nThey will damage your engine",
    "SIDE HITS ARE SAFER\nAnd they earn you coins!",
    "RELEASE THUMB\nfor slow motion",
    "TAP YOUR CAR\nto activate weapon",
    "YOUR AMMO IS LIMITED\nUse it wisely",
    "COLLECT AMMO\nto refill your magazine",
    "Great job kid\nYOU'RE HIRED!",
};

class TutorialRunTest : public zxtest::EngineTest {
protected:
    zx::MemoryAnalytics* analytics = nullptr;

    void SetUp() override {
        analytics = zxtest::UseMemoryAnalytics(zx::Services::Current());
        // The memory analytics are in place before the game is set up, and the store is emptied
        // before the scene loads, so the scene starts on the cleared values.
        drivingtest::SetUpDrivingGame(*engine);
        Preferences::DeleteAll();  // a new player: tutorial and onboarding unfinished, tank full
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        drivingtest::SetDaylight();
    }

    zx::Input& input() { return engine->GetSystem<zx::Input>(); }
    // A text still fading counts as no prompt, as does a screen that does not exist yet. Callers
    // see either a fully shown text or an empty string.
    std::string Prompt() const {
        const auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
        const zx::Text* text = screen ? screen->tutorialMessageText.Get() : nullptr;
        return text && text->alpha() > 0.99f ? text->text : std::string();
    }
    // Holds finger 1 at the screen column of a world x, at 12 % of the screen's height (120 pixels
    // on a screen 1000 high). The first call puts the finger down and later ones move it, so it
    // can be called every frame.
    void Press(float worldX) {
        const zx::Vec3 p = zx::Camera::main()->WorldToScreenPoint({worldX, 0.0f, 0.0f});
        const zx::Vec2 at{p.x, 0.12f * static_cast<float>(input().screenHeight())};
        if (input().touchCount() == 0)
            input().InjectTouchDown(1, at);
        else
            input().InjectTouchMove(1, at);
    }
    void Lift() {
        // Without this check a repeated call would send an up for a finger that is not down.
        if (input().touchCount() > 0)
            input().InjectTouchUp(1);
    }
    zx::GameObject* Place(std::string_view name, zx::Vec3 at) {
        return engine->Instantiate(std::string(name), at, 0);
    }
    void PlaceWallAhead(float y) {
        auto* road = engine->FindFirstOfType<Zandrix::Road>();
        zx::GameObject& wall = engine->CreateObject("Barrier");
        wall.tag = "StartOfWall";
        // As a child of the road the wall travels with it towards the car. The world position is
        // set after the parenting, so y is a world height whatever the road has covered.
        wall.transform().SetParent(&road->transform(), true);
        wall.transform().SetPosition({0.0f, y, 0.0f});
        // Centred on x 0, the shape reaches from -4 to 4, across the car's path.
        wall.AddComponent<zx::BoxShape>().SetSize({8.0f, 1.0f});
    }
    // Taps the fire button where it shows: a second finger down one frame, up the next.
    void TapFireButton() {
        const auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
        zx::GameObject* button = &screen->FireButton->gameObject();
        if (!button->activeInHierarchy())
            return;
        const zx::Rect r = button->GetComponent<zx::RectTransform>()->screenRect();
        // Finger 2 keeps the tap apart from the steering finger 1. The tap runs a frame itself, so
        // a pass of the main loop that taps advances two frames.
        input().InjectTouchDown(2, {r.x + 0.5f * r.width, r.y + 0.5f * r.height});
        Frames(1);
        input().InjectTouchUp(2);
    }
};

TEST_F(TutorialRunTest, ANewPlayerIsTaughtAllEightStagesAndTheRunGoesOnAsAChase) {
    const int canisters = Zandrix::Fuel::Cannisters();
    std::vector<std::string> seen;
    int wrecks = 0;
    Zandrix::Bus::Instance().Wrecked += [&wrecks] { ++wrecks; };
    bool passerPlaced = false, wallPlaced = false, sidersPlaced = false, bombPlaced = false;
    bool promptAfterCrash = false;
    // At most 9000 passes, 150 s at 60 frames a second, so a tutorial that gets stuck ends in
    // failed checks and not in an endless loop.
    for (int frame = 0; frame < 60 * 150 && !log.Contains("Tutorial is Over"); ++frame) {
        VehicleController* car = VehicleController::Instance();
        ASSERT_NE(car, nullptr);
        const std::string prompt = Prompt();
        // Compared with the last entry, not with the last frame: a prompt that vanishes during the
        // wreck and comes back stays one entry.
        if (!prompt.empty() && (seen.empty() || seen.back() != prompt))
            seen.push_back(prompt);
        const zx::Vec3 p = car->transform().position();
        if (car->isCarWrecked) {
            Lift();
        } else if (prompt == kPrompts[1]) {
            // A placement that returns null leaves the flag false and is tried again on the next
            // pass.
            if (!passerPlaced) {
                // Beside the road's edge and below the screen: it passes and is destroyed.
                passerPlaced = Place("Traffic_Compact_Green", {-2.6f, -16.0f, 0.0f}) != nullptr;
            }
            Press(0.0f);
        } else if (prompt == kPrompts[2]) {
            // This stage runs in two steps: first a wall to crash into, then, once the wreck is
            // over and the prompt is back, three cars to graze.
            if (!wallPlaced) {
                Zandrix::CarSpawner::Instance()->RemoveAllCars();
                PlaceWallAhead(p.y + 4.0f);
                wallPlaced = true;
            } else if (wrecks > 0 && !sidersPlaced) {
                // Reached with a wreck counted, the car whole again and the prompt showing, which
                // proves that the stage resumed.
                promptAfterCrash = true;
                Zandrix::CarSpawner::Instance()->RemoveAllCars();
                for (float y : {0.0f, 3.0f, 6.0f})
                    Place("Traffic_Compact_Green", {p.x + 1.35f, p.y + y, 0.0f});
                sidersPlaced = true;
            }
            // Steers into the side of a car less than 2 units ahead or behind, and otherwise holds
            // the column. With the cars 3 units apart, one level with the player is the target
            // while the next, at 3, is not yet.
            float target = p.x;
            for (const zx::GameObject* o : engine->FindAllWithTag("EnemyCar"))
                if (std::fabs(o->transform().position().y - p.y) < 2.0f)
                    target = o->transform().position().x;
            Press(target);
        } else if (prompt == kPrompts[3]) {
            Lift();
        } else if (prompt == kPrompts[4]) {
            Lift();
            if (frame % 20 == 0)
                TapFireButton();
        } else if (prompt == kPrompts[6]) {
            // The bomb lies 5 units ahead in the car's own column, and pressing at p.x keeps the
            // car in it.
            if (!bombPlaced)
                bombPlaced = Place(Zandrix::PickupTemplateNames::Bomb, {p.x, p.y + 5.0f, 0.0f});
            Press(p.x);
        } else {
            // The first, sixth and last prompts and the gaps between prompts need no more than a
            // steady finger.
            Press(p.x);
        }
        Frames(1);
    }
    EXPECT_EQ(seen, kPrompts);
    // The wall accounts for the one wreck, so the side hits must not have wrecked the car.
    EXPECT_EQ(wrecks, 1);
    EXPECT_TRUE(promptAfterCrash);
    ASSERT_TRUE(log.Contains("Tutorial is Over"));
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::IsTutorialFinished), 1);
    // Counted and not merely looked up, so an event sent twice fails too.
    int finished = 0;
    for (const auto& e : analytics->events)
        finished += e.name == "TutorialLevelFinished" ? 1 : 0;
    EXPECT_EQ(finished, 1);
    // The wreck during the tutorial has cost no fuel.
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), canisters);
    EXPECT_FALSE(VehicleController::Instance()->InvencibleMode);
    // The same run goes on with a chase at once: its roadblock's police cars come.
    auto police = [this] {
        int n = 0;
        for (const auto* vehicle : engine->FindAllOfType<Zandrix::AutonomousVehicle>())
            n += Zandrix::FlagsHelper::IsSet(vehicle->Type, Zandrix::VehicleType::PoliceVehicle);
        return n;
    };
    EXPECT_EQ(police(), 0);
    Press(0.0f);
    Frames(60 * 5);
    EXPECT_GT(police(), 0);

    // A later wreck, the free-cash gift not yet collected: no offer, the onboarding panel.
    auto& screen = *Zandrix::DrivingSceneCanvasController::Instance();
    bool offered = false;
    // If the chase has already wrecked the car in the five seconds above, no wall is needed.
    if (wrecks == 1)
        PlaceWallAhead(VehicleController::Instance()->transform().position().y + 4.0f);
    for (int frame = 0; frame < 60 * 15 && !screen.LegacyBustedPanel->gameObject().activeSelf();
         ++frame) {
        if (wrecks == 1)
            Press(VehicleController::Instance()->transform().position().x);
        else
            Lift();
        // Gathered over all frames, so an offer that shows briefly and closes again still counts.
        offered = offered || screen.continueGamePanel->activeSelf();
        Frames(1);
    }
    EXPECT_EQ(wrecks, 2);
    EXPECT_FALSE(offered);
    const Zandrix::LegacyBustedPanel& panel = *screen.LegacyBustedPanel;
    ASSERT_TRUE(panel.gameObject().activeSelf());
    EXPECT_TRUE(screen.FirstTimeBustedScreenElements->activeSelf());
    EXPECT_FALSE(panel.BustedScreenFilter->activeSelf());
    // A score above zero keeps the comparison below from passing on an untouched panel.
    EXPECT_GT(Zandrix::GameManager::Score(), 0);
    EXPECT_EQ(panel.SessionScore->text, std::to_string(Zandrix::GameManager::Score()));
}

// The developers' key T jumps from the first stage to the praise, whose time runs out into the
// tutorial's end, and only in a process that holds the developer tools: a player's build stays
// at the first prompt.
TEST_F(TutorialRunTest, TheKeyTEndsTheTutorialOnlyWithTheDeveloperTools) {
    // The pass without the tools must come first: the engine and its log serve both passes, and
    // the end of the tutorial would stay in the log.
    for (const bool devtools : {false, true}) {
        SCOPED_TRACE(devtools);
        if (devtools) {
            Zandrix::RegisterDevTools(*engine);
            engine->LoadScene(Zandrix::kDrivingSceneName);
            Frames(3);
        }
        for (int frame = 0; frame < 600 && Prompt().empty(); ++frame)
            Frames(1);
        ASSERT_EQ(Prompt(), kPrompts[0]);
        input().Play(zx::InputScript().Press(0, zx::KeyCode::T));
        Frames(60 * 40);  // the praise lasts 3.5 s of game time, slowed without a finger
        EXPECT_EQ(log.Contains("Tutorial is Over"), devtools);
        EXPECT_EQ(analytics->Has(zx::AnalyticsKind::Design, "TutorialLevelFinished"), devtools);
        EXPECT_EQ(Preferences::IsTutorialRunning(), !devtools);
        if (!devtools) {
            EXPECT_EQ(Prompt(), kPrompts[0]);
        }
    }
}

}  // namespace
