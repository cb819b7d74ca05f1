// The roadblock police car's contacts: the chase's shared first-collision mark with its crash
// sound, the steal-the-police-car job, and one payout per car.
#include <gtest/gtest.h>

#include <memory>

#include "frame/AudioHolder.h"
#include "progression/CollectItemJob.h"
#include "progression/JobManager.h"
#include "progression/StealPoliceVehicleJob.h"
#include "scenes/AudioTemplates.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/TrafficFixture.h"

namespace {

using Zandrix::CarSpawner;
using Zandrix::PoliceRodeBlock;

class RoadblockCarTest : public traffictest::TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        Zandrix::RegisterAudioTemplates(*engine);
        engine->Instantiate(Zandrix::kAudioTemplate);
        Frames(1);
        // The hit count belongs to CarSpawner and not to an object of the scene, so it is zeroed
        // here to make the test's first contact the first hit.
        CarSpawner::rodeBlockGotHit() = 0;
    }

    // Returns null when the object could not be made, so callers assert on the result before use.
    // One frame has run by the time a test sends a contact.
    PoliceRodeBlock* Roadblock(float x) {
        zx::GameObject* o = engine->Instantiate("Police RoadBlock Car", {x, 4.0f, 0.0f}, 90.0f);
        Frames(1);
        return o ? o->GetComponent<PoliceRodeBlock>() : nullptr;
    }
    static zx::BoxShape* Body(PoliceRodeBlock& car) { return car.BodyCollider.Get(); }
    bool CrashSoundPlaying() const {
        const Zandrix::AudioHolder* holder = Zandrix::AudioHolder::Instance();
        return holder && holder->CrashedIntoRoadBlock && holder->CrashedIntoRoadBlock->isPlaying();
    }
    // Converts at 60 frames a second. Adding 0.5 rounds to the nearest frame, so 0.4 s gives 24
    // frames even if the product falls just below 24.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(RoadblockCarTest, TheFirstHitOfAChasePlaysTheCrashOnceForEveryRoadblock) {
    PoliceRodeBlock* opening = Roadblock(-2.5f);
    PoliceRodeBlock* closing = Roadblock(2.5f);
    ASSERT_TRUE(opening && closing);
    EXPECT_EQ(opening->VehicleForwardSpeed, 0.0f) << "it stands on the road";
    const Traffic traffic = MakeTraffic({-2.5f, 6.0f, 0.0f}, 1.0f, 0.0f);

    opening->OnCollisionEnter(Contact(Body(*opening), traffic.body));
    EXPECT_EQ(CarSpawner::rodeBlockGotHit(), 1);
    // These 24 frames fall short of the 0.5 s delay; the 12 that follow bring the total to 36, or
    // 0.6 s, which is past it.
    Seconds(0.4f);
    EXPECT_FALSE(CrashSoundPlaying()) << "0.5 s after the hit";
    Seconds(0.2f);
    EXPECT_TRUE(CrashSoundPlaying());

    // The sound is stopped by hand so that a second playback would show. The wait after the next
    // contact is twice the delay a new crash would need.
    Zandrix::AudioHolder::Instance()->CrashedIntoRoadBlock->Stop();
    closing->OnCollisionEnter(Contact(Body(*closing), car->BodyCollider.Get()));
    Seconds(1.0f);
    EXPECT_FALSE(CrashSoundPlaying()) << "the closing roadblock shares the opening's mark";
}

TEST_F(RoadblockCarTest, ACrashedRoadblockCarPaysOnceEvenWhenThePlayersBodyAsksTwice) {
    PoliceRodeBlock* block = Roadblock(0.0f);
    ASSERT_NE(block, nullptr);
    const int before = screen->carsHit;
    block->OnCollisionEnter(Contact(Body(*block), car->BodyCollider.Get()));
    // The payout in AutonomousVehicle clears ProcessCollisionOnce, so a repeated contact finds
    // nothing left to pay.
    block->OnCollisionEnter(Contact(Body(*block), car->BodyCollider.Get()));
    EXPECT_EQ(screen->carsHit - before, 1);
}

TEST_F(RoadblockCarTest, ATrafficHitCompletesTheStealJobOnlyInAPoliceCar) {
    struct Case {
        const char* what;
        bool police;
        bool stealJob;
        bool completed;
    };
    for (const Case& c : {Case{"in a police car", true, true, true},
                          Case{"in the player's own car", false, true, false},
                          Case{"another job", true, false, false}}) {
        SCOPED_TRACE(c.what);
        // The case before has already counted a hit, so without this reset the contact below would
        // not be the first of its chase.
        CarSpawner::rodeBlockGotHit() = 0;
        car->IsPolice = c.police;
        auto& jobs = Zandrix::JobManager::Instance();
        std::shared_ptr<Zandrix::Job> job =
            c.stealJob
                ? std::shared_ptr<Zandrix::Job>(
                      std::make_shared<Zandrix::StealPoliceVehicleJob>(100))
                : std::make_shared<Zandrix::CollectItemJob>(100, 5, Zandrix::ItemType::Coins);
        jobs.SetActiveJob(job);
        PoliceRodeBlock* block = Roadblock(0.0f);
        ASSERT_NE(block, nullptr);
        const Traffic traffic = MakeTraffic({0.0f, 6.0f, 0.0f}, 1.0f, 0.0f);
        block->OnCollisionEnter(Contact(Body(*block), traffic.body));
        EXPECT_EQ(job->IsCompleted(), c.completed);
        // The frame lets the removal take effect before the next roadblock is placed on the same
        // spot.
        engine->Destroy(block->gameObject());
        Frames(1);
    }
}

}  // namespace
