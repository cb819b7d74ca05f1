#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/PlayableVehicleLibrary.h"
#include "scenes/MenuTemplates.h"
#include "scenes/RavavTemplates.h"
#include "scenes/StoreScenes.h"
#include "scenes/VehicleCatalogue.h"
#include "support/InMemoryServices.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace storetest {

/// The store's scenes on a 1080 x 1920 headless screen, the tip overlay, the catalogue on the
/// game manager,
/// in-memory player state and analytics, the recording audio backend, and empty "main" and
/// "start" scenes to leave for.
class StoreTest : public zxtest::PrefsTest {
protected:
    zx::MemoryAnalytics* analytics = nullptr;
    zx::RecordingAudioBackend* audio = nullptr;
    std::shared_ptr<Zandrix::PlayableVehicleLibrary> catalogue = Zandrix::MakeVehicleCatalogue();

    StoreTest() {
        analytics = zxtest::UseMemoryAnalytics(services());
        engine->GetSystem<zx::Renderer>().SetHeadlessScreenSize(1080, 1920);
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        audio = engine->GetSystem<zx::AudioSystem>().recording();
        Zandrix::GameManager& gm = Zandrix::GameManager::Instance();
        gm.BypassRemote = true;
        gm.VehicleLibrary = catalogue;
        Zandrix::RegisterRavavTemplates(*engine);
        // The tip overlay before the driving scene, as the boot makes it.
        Zandrix::RegisterMenuTemplates(*engine);
        engine->Instantiate(Zandrix::MenuTemplateNames::LoadingScreen);
        Zandrix::RegisterStoreScenes(*engine);
        engine->RegisterScene("main", 2, [] {});
        engine->RegisterScene("start", 1, [] {});
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
    }

    std::string ActiveScene() const { return engine->activeScene()->name; }
    bool Sent(std::string_view name) const {
        return analytics->Has(zx::AnalyticsKind::Design, name);
    }
    /// The catalogue car with that name.
    const Zandrix::PlayableVehicleData* Named(std::string_view name) const {
        for (const auto& v : catalogue->PlayableVehicles)
            if (v.Name == name)
                return &v;
        return nullptr;
    }
    /// The first store car of a tier, not the default car.
    const Zandrix::PlayableVehicleData* OfTier(Zandrix::VehicleRarity rarity) const {
        for (const auto& v : catalogue->PlayableVehicles)
            if (v.VehicleRarity == rarity && !v.IsPolice && &v != catalogue->DefaultVehicle())
                return &v;
        return nullptr;
    }
    void Own(const Zandrix::PlayableVehicleData* car) {
        Zandrix::Preferences::SetVehicle(car->id, true);
    }
    /// Runs frames until about seconds of real (and game) time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace storetest
