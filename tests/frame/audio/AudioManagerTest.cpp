/*
 * Drives the game's audio rig through its public calls and through bus events, then reads back
 * what a recording backend logged instead of listening to real sound. The fixture prepares
 * services, backend and templates; a test then stores its switches or creates the car or job it
 * needs, starts the rig and advances time in frames. Plays are looked up either by clip name or by
 * the name of the object that holds the source. Random choices are checked by sums over the
 * candidates and by time windows, so the tests hold whichever line or delay is picked.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "frame/Audio.h"
#include "frame/AudioHolder.h"
#include "frame/Bus.h"
#include "frame/Preferences.h"
#include "progression/CollectItemJob.h"
#include "progression/JobManager.h"
#include "road/player/VehicleController.h"
#include "scenes/AudioTemplates.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::Audio;
using Zandrix::Preferences;

/// The game's "Audio" rig on the recording backend, with in-memory preferences.
class AudioManagerTest : public zxtest::EngineTest {
protected:
    std::string tempRoot;
    // Refers into the engine made by the base class, so it must not be used once the destructor
    // has reset that engine.
    zx::AudioSystem& system = engine->GetSystem<zx::AudioSystem>();
    // Borrowed from the audio system, and null until the constructor has switched to the recording
    // backend.
    zx::RecordingAudioBackend* rec = nullptr;

    AudioManagerTest() {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string and
        // not a temporary or a literal.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zandrix-audio-XXXXXX").string();
        tempRoot = ::mkdtemp(pattern.data());
        zx::ServicesConfig config;
        config.headless = true;
        config.inMemory = true;
        config.dataDir = tempRoot;
        engine->GetSystem<zx::Services>().Configure(config);
        system.UseRecordingBackend();
        rec = system.recording();
        Zandrix::RegisterAudioTemplates(*engine);
    }
    ~AudioManagerTest() override {
        // The engine goes first, while the data directory it was configured with still exists. The
        // error_code form of remove_all then reports a failure without throwing, as an exception
        // leaving a destructor would end the whole test run.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(tempRoot, ec);
    }

    /// The rig, started.
    Audio& Start() {
        // The frame after the instantiation lets the rig start up. The music is picked from the
        // car by then, so the car has to exist before this is called.
        engine->Instantiate(Zandrix::kAudioTemplate);
        Frames(1);
        Audio* audio = Audio::Instance();
        EXPECT_NE(audio, nullptr);
        return *audio;
    }
    void Switches(bool music, bool sfx, bool vibration) {
        Preferences::SetBool(Preferences::Keys::IsMusicActive, music);
        Preferences::SetBool(Preferences::Keys::IsSFXActive, sfx);
        Preferences::SetBool(Preferences::Keys::IsVibrationActive, vibration);
    }
    /// A story job that runs now.
    void StoryJobActive() {
        // Without this job a chase counts as an arcade one, with a siren and a radio message but
        // no queued lines.
        auto& jobs = engine->CreateObject("JobManager").AddComponent<Zandrix::JobManager>();
        jobs.SetActiveJob(
            std::make_shared<Zandrix::CollectItemJob>(100, 5, Zandrix::ItemType::Coins));
    }
    /// Runs frames of 1/60 s for that many seconds.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    /// The plays from sources on objects whose name starts with prefix, oldest first.
    std::vector<zx::PlayRecord> PlaysFrom(const std::string& prefix) const {
        // Holds copies, so a result stays valid when later plays are recorded.
        std::vector<zx::PlayRecord> out;
        // rfind with position 0 can match at the very start of the name and nowhere else, which
        // makes it a prefix test.
        for (const auto& p : rec->plays())
            if (p.source.rfind(prefix, 0) == 0)
                out.push_back(p);
        return out;
    }
};

// One effect call and the clip it must start; the name is there for the failure message.
struct EffectCase {
    const char* name;
    std::function<void(Audio&)> play;
    const char* clip;
};

// Wheels and blown tyre are left out because they do not fit one call, one clip, one play: the
// first picks between two skid clips and the second plays twice.
const std::vector<EffectCase>& Effects() {
    static const std::vector<EffectCase> cases = {
        {"playCrash", [](Audio& a) { a.playCrash(); }, "Crash"},
        {"playCarSound", [](Audio& a) { a.playCarSound(); }, "Engine_Loop"},
        {"playFrontCrashSound", [](Audio& a) { a.playFrontCrashSound(); }, "Front_Crash"},
        {"playCoinCollect", [](Audio& a) { a.playCoinCollect(); }, "Coin_Collect"},
        {"playBoomCollect", [](Audio& a) { a.playBoomCollect(); }, "Bomb_Collect"},
        {"PlaySimpleExplosionSound", [](Audio& a) { a.PlaySimpleExplosionSound(); }, "Explosion"},
        {"PlaySiren", [](Audio& a) { a.PlaySiren(); }, "Siren_Loop"},
        {"PlayRocketSound", [](Audio& a) { a.PlayRocketSound(); }, "Rocket"},
        {"PlayWinMoneyFX", [](Audio& a) { a.PlayWinMoneyFX(); }, "Win_Money"},
        {"GameOverSounds", [](Audio& a) { a.GameOverSounds(); }, "End_Game"},
        {"PlayHeavyRain", [](Audio& a) { a.PlayHeavyRain(); }, "Heavy_Rain_Loop"},
        {"crashedIntoRoadBlock", [](Audio& a) { a.crashedIntoRoadBlock(); },
         "Crashed_Into_Roadblock"},
    };
    return cases;
}

TEST_F(AudioManagerTest, WithNoSwitchStoredEverythingIsOn) {
    Audio& audio = Start();
    EXPECT_TRUE(Audio::enableMusic());
    EXPECT_TRUE(Audio::enableSFX());
    EXPECT_TRUE(audio.enableVibration);
    audio.Vibrate();
    EXPECT_EQ(system.vibrationCount(), 1);
    // Without a player's car there is no music clip: nothing plays.
    EXPECT_EQ(audio.gameMusic->clip, nullptr);
    EXPECT_EQ(PlaysFrom("Game Music").size(), 0u);
}

TEST_F(AudioManagerTest, TheRunsMusicIsThePlayersCars) {
    zx::GameObject& car = engine->CreateObject("Player Car");
    // The car stays inactive until its music name is set, so activation already finds the name in
    // place.
    car.SetActive(false);
    car.AddComponent<Zandrix::VehicleController>().GameMusic = "CrazyHorse";
    car.SetActive(true);
    ASSERT_NE(Zandrix::VehicleController::Instance(), nullptr);
    Audio& audio = Start();
    ASSERT_NE(audio.gameMusic->clip, nullptr);
    EXPECT_EQ(audio.gameMusic->clip->name, "CrazyHorse");
    EXPECT_EQ(rec->CountOf("CrazyHorse"), 1);
    EXPECT_FLOAT_EQ(rec->LastPlayOf("CrazyHorse")->pitch, 1.0f);
}

TEST_F(AudioManagerTest, TheSwitchesOffSilenceEveryEffectAndTheVibration) {
    Switches(false, false, false);
    Audio& audio = Start();
    EXPECT_FALSE(Audio::enableMusic());
    EXPECT_FALSE(Audio::enableSFX());
    for (const auto& c : Effects())
        c.play(audio);
    audio.playWheels();
    audio.playTireBlown();
    audio.Vibrate();
    // One second covers delayed sounds as well, such as the second tyre burst 0.3 s after the
    // first.
    Seconds(1);
    EXPECT_EQ(rec->totalPlays(), 0u);
    EXPECT_EQ(system.vibrationCount(), 0);
}

TEST_F(AudioManagerTest, TheSwitchesOnLetEachEffectPlayItsSound) {
    Switches(true, true, true);
    Audio& audio = Start();
    for (const auto& c : Effects()) {
        // Clearing before each call makes the count below belong to this effect alone.
        rec->Clear();
        c.play(audio);
        EXPECT_EQ(rec->CountOf(c.clip), 1) << c.name;
    }
    rec->Clear();
    audio.playWheels();
    // Either skid clip may be chosen, so the sum has to be 1.
    EXPECT_EQ(rec->CountOf("Skid_1") + rec->CountOf("Skid_2"), 1);
    rec->Clear();
    audio.playTireBlown();
    EXPECT_EQ(rec->CountOf("Tire_Blown"), 1);
    Seconds(0.4);
    EXPECT_EQ(rec->CountOf("Tire_Blown"), 2) << "the second burst 0.3 s later";
    // The vibration switch alone decides the vibration.
    Preferences::SetBool(Preferences::Keys::IsSFXActive, false);
    audio.Vibrate();
    EXPECT_EQ(system.vibrationCount(), 1);
}

TEST_F(AudioManagerTest, WithEffectsOffTheContinueOfferLeavesTheMusicRunning) {
    Switches(true, false, true);
    Audio& audio = Start();
    // No car exists in this test, so the music clip would be null and there would be nothing to
    // keep running.
    audio.gameMusic->clip = audio.wheels[0]->clip;  // as if the run's music played
    audio.gameMusic->Play();
    // Taken before the call, so the checks look at the source that was playing even if the field
    // were to change.
    auto running = zx::Ref<zx::AudioSource>(audio.gameMusic);
    audio.PlayContinuePoliceSounds();
    EXPECT_TRUE(running->isPlaying());
    EXPECT_EQ(running->clip, audio.wheels[0]->clip);
    EXPECT_EQ(PlaysFrom("Come Out").size() + PlaysFrom("Hands").size() +
                  PlaysFrom("This Is").size() + PlaysFrom("We Have").size(),
              0u);
}

TEST_F(AudioManagerTest, TheContinueOfferStopsTheMusicAndSpeaksOneLine) {
    Audio& audio = Start();
    audio.gameMusic->clip = audio.wheels[0]->clip;
    audio.gameMusic->Play();
    audio.PlayContinuePoliceSounds();
    EXPECT_FALSE(audio.gameMusic->isPlaying());
    // The clip is exchanged for the normal music although the source is stopped.
    EXPECT_EQ(audio.gameMusic->clip, audio.NormalMusic);
    int lines = 0;
    for (const char* line : {"Come Out", "Hands On", "This Is The Police", "We Have You"})
        lines += static_cast<int>(PlaysFrom(line).size());
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioManagerTest, EffectsFollowTheTimeScaleAndTheMusicKeepsItsPitch) {
    Audio& audio = Start();
    zx::Time::SetTimeScale(0.1f);
    Frames(1);
    // These sources take over the time scale as their pitch; the ones in the next list stay at 1
    // whatever the scale.
    for (auto* source : {&audio.SimpleExplosion, &audio.SuperbombExplosion, &audio.MagnetExplosion,
                         &audio.coinCollect, &audio.carSound, &audio.gameSiren, &audio.crashSound,
                         &audio.PoliceRadioSounds, &audio.wheels[0], &audio.wheels[1]})
        EXPECT_FLOAT_EQ((*source)->pitch, 0.1f) << (*source)->name();
    for (auto* source : {&audio.gameMusic, &audio.frontCrashSound, &audio.WinMoneySound,
                         &audio.BoostEnabled, &audio.BoostDisabled, &audio.ignition, &audio.Rocket})
        EXPECT_FLOAT_EQ((*source)->pitch, 1.0f) << (*source)->name();
    audio.playCrash();
    ASSERT_NE(rec->LastPlayOf("Crash"), nullptr);
    EXPECT_FLOAT_EQ(rec->LastPlayOf("Crash")->pitch, 0.1f);

    // Within 0.001 of the time scale the marker counts as in step: nothing is touched.
    audio.SimpleExplosion->pitch = 0.1008f;
    // The marker, SimpleExplosion, is 0.0008 off the scale and so within the tolerance. The 0.5
    // must therefore outlast the frame.
    audio.carSound->pitch = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(audio.carSound->pitch, 0.5f);
    // Now the marker is 0.002 off, which is past the tolerance, and the update resets the other
    // sources too: the car sound returns from 0.5 to 0.1.
    audio.SimpleExplosion->pitch = 0.102f;
    Frames(1);
    EXPECT_FLOAT_EQ(audio.carSound->pitch, 0.1f);

    // The holder's sources follow every frame, but not the engine start or the end clip.
    Zandrix::AudioHolder* holder = Zandrix::AudioHolder::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_FLOAT_EQ(holder->ReloadBoom->pitch, 0.1f);
    EXPECT_FLOAT_EQ(holder->PullOverPolice[0]->pitch, 0.1f);
    EXPECT_FLOAT_EQ(holder->EngineStart->pitch, 1.0f);
    EXPECT_FLOAT_EQ(holder->EndGameClip->pitch, 1.0f);
}

TEST_F(AudioManagerTest, AStoryChaseSirensThenRadiosThenQueuesLinesUntilItEnds) {
    StoryJobActive();
    Start();
    Zandrix::Bus::Instance().ChasingStarted();
    ASSERT_EQ(PlaysFrom("Siren").size(), 1u) << "the siren at once";
    const double start = PlaysFrom("Siren")[0].startTime;
    // 2.9 s and then 0.2 s put the 3 s delay between two checks, with 0.1 s to spare on each side.
    Seconds(2.9);
    EXPECT_EQ(PlaysFrom("Police Radio").size(), 0u);
    Seconds(0.2);
    ASSERT_EQ(PlaysFrom("Police Radio").size(), 1u) << "the opening radio after 3 s";
    Seconds(30);
    const auto lines = PlaysFrom("Pull Over");
    // Even the slowest draw gives four lines in the 33.1 s run so far: 10 s for the first, then 7
    // s each, so 10, 17, 24 and 31 s.
    ASSERT_GE(lines.size(), 4u);
    // The first line waits for the radio at 3 s and then for a gap of 3 to 7 s, so it falls 6 to
    // 10 s after the siren. The slack of 0.05 s is three frames.
    EXPECT_GE(lines[0].startTime - start, 3.0 + 3.0 - 0.05);
    EXPECT_LE(lines[0].startTime - start, 3.0 + 7.0 + 0.05);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_GE(lines[i].startTime - lines[i - 1].startTime, 3.0 - 0.05);
        EXPECT_LE(lines[i].startTime - lines[i - 1].startTime, 7.0 + 0.05);
    }

    Zandrix::Bus::Instance().ChasingStop();
    const size_t before = PlaysFrom("Pull Over").size();
    Seconds(3.1);
    int ended = 0;
    for (const char* line : {"Requesting Backup", "All Units Respond"})
        ended += static_cast<int>(PlaysFrom(line).size());
    EXPECT_EQ(ended, 1) << "one chase-ended line 3 s after the end";
    const size_t atEnd = PlaysFrom("Pull Over").size();
    // A line that was already waiting when the chase stopped may still be spoken, but no more than
    // one.
    EXPECT_LE(atEnd - before, 1u);
    // The longest gap is 7 s, so a queue that was still alive would speak at least twice in this
    // time.
    Seconds(20);
    EXPECT_EQ(PlaysFrom("Pull Over").size(), atEnd) << "no line after the chase ended";
}

TEST_F(AudioManagerTest, AnArcadeChaseHasItsSirenAndRadioButNoQueuedLines) {
    Start();
    Zandrix::Bus::Instance().ChasingStarted();
    // A story chase would have spoken its first line after 10 s at the latest, so 20 s of silence
    // is conclusive.
    Seconds(20);
    EXPECT_EQ(PlaysFrom("Siren").size(), 1u);
    EXPECT_EQ(PlaysFrom("Police Radio").size(), 1u);
    EXPECT_EQ(PlaysFrom("Pull Over").size(), 0u);
}

TEST_F(AudioManagerTest, TheBustedScreenStopsTheQueuedLines) {
    StoryJobActive();
    Audio& audio = Start();
    Zandrix::Bus::Instance().ChasingStarted();
    // The opening radio has played by now, but the first queued line cannot come before 6 s, so
    // the busted sounds arrive while it is still pending.
    Seconds(3.1);
    audio.PlayBustedSounds();
    Seconds(20);
    EXPECT_EQ(PlaysFrom("Pull Over").size(), 0u);
    int custody = 0;
    // The word may stand anywhere in the source's name, so PlaysFrom, which tests the start, would
    // not do.
    for (const auto& p : rec->plays())
        custody += p.source.find("Custody") != std::string::npos ? 1 : 0;
    EXPECT_EQ(custody, 1);
}

TEST_F(AudioManagerTest, TheOneShotsPlayWithoutAManagerWhateverTheSwitches) {
    // The rig is not instantiated in this test; the static calls have to work with no Audio
    // component and with effects switched off.
    Switches(false, false, false);
    engine->CreateObject("Main Camera").AddComponent<zx::Camera>();
    Audio::PlayStandardButtonSound();
    Audio::PlayFuelRefillSingle();
    Audio::PlayFuelRefillMultiple();
    EXPECT_EQ(rec->CountOf("Standard_Button_Sound"), 1);
    EXPECT_EQ(rec->CountOf("Fuel_Refill_Single"), 1);
    EXPECT_EQ(rec->CountOf("Fuel_Refill"), 1);
    EXPECT_TRUE(rec->LastPlayOf("Fuel_Refill")->oneShot);

    // Pausing acts on the whole audio system, not on single sources, and resuming undoes it.
    Audio::DisableAllSounds();
    EXPECT_TRUE(system.paused());
    Audio::ResumeAllSounds();
    EXPECT_FALSE(system.paused());
}

}  // namespace
