// The run's music in the real driving scene, headless, on the recording backend; and every
// clip and sprite name the catalogue and the templates use is one the art makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/Sounds.h"
#include "art/Sprites.h"
#include "e2e/driving/DrivingGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Audio.h"
#include "road/Environment.h"
#include "road/VehicleFactory.h"
#include "road/player/VehicleController.h"
#include "scenes/RoadTemplates.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::VehicleController;

// Both tests listen through a recording backend in place of real sound output. The first follows
// one play record of the music across a change of car; the second checks names by making each
// asset, then sweeps the live scene for components left without one.
class RunMusicTest : public zxtest::EngineTest {
protected:
    // Borrowed from the audio system, and null until SetUp has switched recording on.
    zx::RecordingAudioBackend* rec = nullptr;
    std::shared_ptr<Zandrix::PlayableVehicleLibrary> catalogue;

    // Recording is switched on before the scene loads, so a play started by the load itself is
    // captured too. No frame runs here: the first test counts frames from the load.
    void SetUp() override {
        auto& audio = engine->GetSystem<zx::AudioSystem>();
        audio.UseRecordingBackend();
        rec = audio.recording();
        catalogue = drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
    }

    // Returns a fresh copy of the records at each call, so it must be called again after more
    // frames. Filtering by source leaves out other sounds, which makes the size the number of
    // times the music was started.
    std::vector<zx::PlayRecord> MusicPlays() const {
        std::vector<zx::PlayRecord> out;
        for (const auto& p : rec->plays())
            if (p.source == "Game Music")
                out.push_back(p);
        return out;
    }
};

TEST_F(RunMusicTest, TheCarsMusicPlaysOnceTheCarIsBuiltAndThroughAPoliceRespawn) {
    int carFrame = -1;
    // Stops at the first frame that shows a car. If none comes within five frames, carFrame stays
    // -1 and the assertion below ends the test before the instance is dereferenced.
    for (int frame = 0; frame < 5 && carFrame < 0; ++frame) {
        Frames(1);
        if (VehicleController::Instance())
            carFrame = frame;
    }
    ASSERT_GE(carFrame, 0) << "the scene builds the player's car";
    // Copied, because the car that holds the name is destroyed further down.
    const std::string clip = VehicleController::Instance()->GameMusic;
    EXPECT_EQ(clip, "NormalMusic");
    Frames(1);

    Zandrix::Audio* audio = Zandrix::Audio::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->gameMusic->clip, nullptr);
    EXPECT_EQ(audio->gameMusic->clip->name, clip);
    EXPECT_TRUE(audio->gameMusic->isPlaying());
    // Also guards the index 0 used below.
    ASSERT_EQ(MusicPlays().size(), 1u);
    EXPECT_EQ(MusicPlays()[0].clip, clip);
    EXPECT_TRUE(MusicPlays()[0].playing());
    EXPECT_TRUE(MusicPlays()[0].loop);

    // The run goes on in a police car, as after a continue: the music neither stops nor
    // starts over.
    engine->Destroy(VehicleController::Instance()->gameObject());
    // A frame passes between the two cars, so the music has to last through the gap and not just a
    // swap within one frame.
    Frames(1);
    ASSERT_NE(Zandrix::VehicleFactory::Instance().InstantiatePlayerVehicle(true), nullptr);
    Frames(30);
    ASSERT_NE(VehicleController::Instance(), nullptr);
    EXPECT_TRUE(VehicleController::Instance()->IsPolice);
    // A restart would add a second record, and a stop would end the first one's playing state, so
    // the two checks together show unbroken music.
    ASSERT_EQ(MusicPlays().size(), 1u);
    EXPECT_TRUE(MusicPlays()[0].playing());
    EXPECT_FALSE(log.Contains("No built-in sound named"));
}

TEST_F(RunMusicTest, EveryClipAndSpriteNameTheCatalogueAndTheTemplatesUseIsMade) {
    Frames(3);
    // The cars, each also built from its template.
    for (const auto& car : catalogue->PlayableVehicles) {
        SCOPED_TRACE(car.id);
        EXPECT_TRUE(Zandrix::Art::GenerateSound(car.GameMusic)) << car.GameMusic;
        EXPECT_TRUE(Zandrix::Art::GenerateSprite(car.StoreSprite)) << car.StoreSprite;
        // The built cars are left in the scene, where the sweeps below can find their renderers
        // and audio sources.
        EXPECT_NE(engine->Instantiate(car.id), nullptr);
    }
    // The quotes in the failure text keep an empty name visible.
    for (const std::string* music :
         {&catalogue->NormalMusic, &catalogue->FireTruckMusic, &catalogue->MilitaryMusic,
          &catalogue->Funeral, &catalogue->BigDaddy, &catalogue->YellowKid, &catalogue->CowboyDream,
          &catalogue->CrazyHorse, &catalogue->HeavyDuty, &catalogue->BlazingHeat,
          &catalogue->FreeSpirit, &catalogue->PullBuddy, &catalogue->AmberLance,
          &catalogue->IceCream, &catalogue->ChillMobil})
        EXPECT_TRUE(Zandrix::Art::GenerateSound(*music)) << "\"" << *music << "\"";
    // The road's templates beside what the scene built.
    namespace names = Zandrix::RoadTemplateNames;
    for (std::string_view name : {names::RoadChunk, names::DespawnColliders, names::LaneSpawn,
                                  names::Environment, names::VehicleAddonPositions})
        EXPECT_NE(engine->Instantiate(std::string(name)), nullptr) << name;
    // Gives the objects just built a frame to run before they are inspected.
    Frames(1);

    // Headlights show their glow only at night.
    for (const zx::SpriteRenderer* renderer : engine->FindAllOfType<zx::SpriteRenderer>()) {
        // A headlight's renderer may rightly be empty by day, so the sprite it keeps for the night
        // is checked instead.
        if (const auto* light = renderer->GetComponent<Zandrix::Headlight>()) {
            EXPECT_NE(light->headlightSprite, nullptr) << renderer->name();
        } else {
            EXPECT_NE(renderer->sprite(), nullptr) << renderer->name();
        }
    }
    Zandrix::Audio* audio = Zandrix::Audio::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(audio->NormalMusic, nullptr);
    for (const zx::AudioSource* source : engine->FindAllOfType<zx::AudioSource>()) {
        // The music source is left out because its clip depends on the car being driven, which the
        // first test covers.
        if (source != audio->gameMusic.Get()) {
            EXPECT_NE(source->clip, nullptr) << source->name();
        }
    }
    EXPECT_FALSE(log.Contains("No built-in sound named"));
}

}  // namespace
