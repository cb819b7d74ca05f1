#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "road/LaneSpawn.h"
#include "road/pickups/BriefcaseSpawner.h"
#include "road/pickups/bombsSpawner.h"
#include "road/pickups/coinsSpawner.h"
#include "road/player/PlayerFixture.h"
#include "scenes/PickupTemplates.h"
#include "support/BombsGaugeFixture.h"
#include "traffic/CarSpawner.h"

namespace pickuptest {

namespace Names = Zandrix::PickupTemplateNames;

/// The player's small driving world with the pick-up templates, the bomb bar and the three
/// spawners at the lane row's height, at full speed. The car's frame step is off (no finger
/// slows time) but it still hears its contacts.
class PickupFixture : public playertest::PlayerFixture {
protected:
    Zandrix::coinsSpawner* coinSpawner = nullptr;
    Zandrix::bombsSpawner* bombSpawner = nullptr;
    Zandrix::BriefcaseSpawner* briefcaseSpawner = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        Zandrix::RegisterPickupTemplates(*engine);
        screen->BombsBarDisplay = &zxtest::MakeBombsGauge(*engine);
        auto at = [&](const char* name) -> zx::GameObject& {
            zx::GameObject& o = engine->CreateObject(name);
            o.transform().SetPosition({0.0f, 15.0f, 0.0f});
            return o;
        };
        coinSpawner = &at("coinsSpawner").AddComponent<Zandrix::coinsSpawner>();
        coinSpawner->coins = {std::string(Names::Coin)};
        bombSpawner = &at("bombsSpawner").AddComponent<Zandrix::bombsSpawner>();
        bombSpawner->bombs = {std::string(Names::Bomb)};
        briefcaseSpawner = &at("BriefcaseSpawner").AddComponent<Zandrix::BriefcaseSpawner>();
        briefcaseSpawner->Items = {std::string(Names::Briefcase)};
        Zandrix::GameManager& gm = Zandrix::GameManager::Instance();
        gm.SetCoinsSpawner(coinSpawner);
        gm.SetBombSpawner(bombSpawner);
        gm.SetBriefcaseSpawner(briefcaseSpawner);
        // The car's own frame step would slow time without a finger; its contacts still come.
        car->SetEnabled(false);
        Frames(1);
        FullSpeed();
        log.Clear();
    }

    std::vector<zx::GameObject*> Tagged(const char* tag) const {
        return engine->FindAllWithTag(tag);
    }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> live;
        for (T* c : engine->FindAllOfType<T>())
            if (c->IsAlive())
                live.push_back(c);
        return live;
    }
    /// Every lane point ahead reports taken (true) or free.
    void BlockLanes(bool blocked) {
        for (auto& lane : Zandrix::CarSpawner::Instance()->LaneSpawnsAhead)
            lane->CanSpawn->canSpawnCar = !blocked;
    }
    /// A pick-up from its template, held weakly: it may be gone after a frame.
    zx::Ref<zx::GameObject> Make(std::string_view name, zx::Vec3 at) {
        return engine->Instantiate(name, at, 0.0f);
    }
    /// Log entries, of any level, that hold the text.
    int Logged(std::string_view text) const {
        int n = 0;
        for (const zx::LogEntry& e : log.entries())
            n += e.message.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    /// One physics step per frame of 0.02 s at full speed.
    void Steps(int n) { Frames(n, 0.02f); }
};

}  // namespace pickuptest
