#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "frame/Audio.h"
#include "frame/Bus.h"
#include "frame/NormalGameSoundFlow.h"
#include "frame/PlayOnEnable.h"
#include "frame/PlaySound.h"
#include "frame/Preferences.h"
#include "road/player/VehicleController.h"
#include "scenes/AudioTemplates.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"

namespace {

using namespace Zandrix;

// The game's "Audio" rig, with its sound flow, on the recording backend.
class SoundFlowTest : public zxtest::EngineTest {
protected:
    zx::RecordingAudioBackend* rec = nullptr;

    SoundFlowTest() {
        zxtest::UseInMemoryServices(*engine);
        auto& audio = engine->GetSystem<zx::AudioSystem>();
        audio.UseRecordingBackend();
        rec = audio.recording();
        RegisterAudioTemplates(*engine);
    }
    VehicleController& StartRun(bool effects) {
        Preferences::SetBool(Preferences::Keys::IsSFXActive, effects);
        zx::GameObject& car = engine->CreateObject("Player Car");
        auto& controller = car.AddComponent<VehicleController>();
        engine->Instantiate(kAudioTemplate);
        Frames(1);
        Bus::Instance().GameStartedWithoutTutorial();
        return controller;
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    size_t Plays(const char* clip) const { return rec->PlaysOf(clip).size(); }
};

// A wreck 5 s into the run silences the radio after its first line; the game siren with the
// second line still plays, as it tests only the effects switch.
TEST_F(SoundFlowTest, AWreckAfterFiveSecondsLeavesOnlyTheFirstLineAndTheGameSiren) {
    VehicleController& car = StartRun(true);
    Seconds(5.0);
    EXPECT_EQ(Plays("Radio_Subject_Reported"), 1u);
    car.isCarWrecked = true;
    Seconds(25.0);
    for (const char* later : {"Radio_All_Units_Condition", "Radio_Heading_Over_There",
                              "Radio_Vehicle_Matching_Description", "Radio_We_Are_At_The_Pursuit"})
        EXPECT_EQ(Plays(later), 0u) << later;
    EXPECT_EQ(rec->PlaysOf("Siren_Loop").size(), 1u) << "the game siren at 10 to 11 s";
}

TEST_F(SoundFlowTest, TheFiveLinesComeInTheirWindows) {
    StartRun(true);
    struct Row {
        const char* clip;
        double before;  // seconds into the run at which it has not played yet
        double after;   // and at which it has
    };
    double now = 0.0;
    for (const Row row :
         {Row{"Radio_Subject_Reported", 1.95, 3.05}, Row{"Radio_All_Units_Condition", 9.95, 11.05},
          Row{"Radio_Heading_Over_There", 12.95, 14.05},
          Row{"Radio_Vehicle_Matching_Description", 19.95, 22.05},
          Row{"Radio_We_Are_At_The_Pursuit", 25.95, 27.05}}) {
        Seconds(row.before - now);
        EXPECT_EQ(Plays(row.clip), 0u) << row.clip;
        Seconds(row.after - row.before);
        now = row.after;
        EXPECT_EQ(Plays(row.clip), 1u) << row.clip;
    }
}

// With effects off no radio line and no chase siren plays, but the siren's stop and the
// button and enabling sounds work as usual.
TEST_F(SoundFlowTest, EffectsOffSilenceTheRadioAndTheChaseSirenOnly) {
    StartRun(false);
    auto* flow = engine->FindFirstOfType<NormalGameSoundFlow>();
    ASSERT_NE(flow, nullptr);
    Bus::Instance().ChasingStarted();
    Seconds(30.0);
    EXPECT_EQ(rec->totalPlays(), 0u);

    zx::GameObject& button = engine->CreateObject("Button");
    auto& click = button.AddComponent<zx::Button>();
    auto& sound = button.AddComponent<PlaySound>();
    sound.Button = &click;
    zx::GameObject& badge = engine->CreateObject("Badge");
    badge.SetActive(false);
    badge.AddComponent<zx::AudioSource>().clip = flow->radioHeadingOverThere->clip;
    badge.AddComponent<PlayOnEnable>();
    Frames(1);
    click.onClick.Invoke();
    EXPECT_EQ(Plays("Big_Button_Sound"), 1u) << "no source of its own: the big-button sound";
    badge.SetActive(true);
    badge.SetActive(false);
    badge.SetActive(true);
    EXPECT_EQ(Plays("Radio_Heading_Over_There"), 2u) << "each enabling";

    // A siren started by hand still stops 10 s of game time after the chase.
    flow->chaseSiren->Play();
    Bus::Instance().ChasingStop();
    Seconds(9.9);
    EXPECT_TRUE(flow->chaseSiren->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(flow->chaseSiren->isPlaying());
}

TEST_F(SoundFlowTest, TheChaseSirenPlaysInAChaseAndFollowsTheTimeScale) {
    StartRun(true);
    auto* flow = engine->FindFirstOfType<NormalGameSoundFlow>();
    Bus::Instance().ChasingStarted();
    EXPECT_TRUE(flow->chaseSiren->isPlaying());
    zx::Time::SetTimeScale(0.1f);
    Frames(1);
    EXPECT_FLOAT_EQ(flow->chaseSiren->pitch, 0.1f);
    EXPECT_FLOAT_EQ(flow->radioWeAreAtThePursuit->pitch, 0.1f);
}

TEST_F(SoundFlowTest, AButtonSoundWithNeitherSourceNorAudioManagerWarns) {
    zx::GameObject& button = engine->CreateObject("Button");
    auto& click = button.AddComponent<zx::Button>();
    button.AddComponent<PlaySound>().Button = &click;
    Frames(1);
    click.onClick.Invoke();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, PlaySound::kNoSound));
    EXPECT_EQ(rec->totalPlays(), 0u);
}

}  // namespace
