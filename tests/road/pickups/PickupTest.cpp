// The pick-ups on the road (scrolling, the wreck, the bomb magnet, walls) and the player's car
// collecting them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "frame/Bus.h"
#include "frame/Cache.h"
#include "progression/CollectItemJob.h"
#include "progression/JobManager.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "road/RoadChunk.h"
#include "road/pickups/Briefcase.h"
#include "road/pickups/CoinsScript.h"
#include "road/pickups/PickupFixture.h"
#include "road/pickups/bombs.h"
#include "road/pickups/coins.h"
#include "screen/PregamePowerupPanel.h"

namespace {

using pickuptest::Names::Bomb;
using pickuptest::Names::Briefcase;
using pickuptest::Names::Coin;

// Pick-ups enter the world through Make, frames or physics steps run, and the tests then compare
// positions, stored coins, bomb counts, or whether the weak handle still points at something. No
// test calls a pick-up's contact handling itself, so what is observed comes from the running
// world. Once steps have run, a handle has to be checked before use, because a pick-up that was
// collected or touched a wall is destroyed behind it. CollectionTest extends this setup with a
// held road and items placed on the car.
class PickupTest : public pickuptest::PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        road->started = true;
    }

    zx::Vec3 CarAt() const { return car->transform().position(); }

    // The bomb magnet active on the driving screen's powerup panel.
    void ActivateMagnet() {
        auto& panel = engine->CreateObject("Powerups").AddComponent<Zandrix::PregamePowerupPanel>();
        auto magnet = std::make_shared<Zandrix::BombMagnetPowerup>();
        magnet->Active = true;
        // The list shares ownership, so the magnet outlives this function and is found through the
        // cache for the rest of the test.
        Zandrix::Cache::Instance().PowerupCompendium()->Powerups->push_back(magnet);
        screen->PregamePowerupPanel = &panel;
    }
};

TEST_F(PickupTest, PickUpsScrollInStepWithTheRoadChunks) {
    for (std::string_view name : {Coin, Bomb, Briefcase}) {
        SCOPED_TRACE(std::string(name));
        zx::Ref<zx::GameObject> item = Make(name, {3.0f, 12.0f, 0.0f});
        Frames(1);
        const Zandrix::RoadChunk* chunk = road->GetLastChunk();
        ASSERT_NE(chunk, nullptr);
        const float chunk0 = chunk->transform().position().y;
        const float item0 = item->transform().position().y;
        Frames(60);
        const float chunkMoved = chunk0 - chunk->transform().position().y;
        const float itemMoved = item0 - item->transform().position().y;
        // Movement is start minus end, so downward is positive. This guard also keeps the ratio
        // below meaningful: with a chunk that hardly moved, the division would compare noise or
        // divide by zero. For a chunk that fell 10 units, the item must have fallen between 9.9
        // and 10.1.
        ASSERT_GT(chunkMoved, 5.0f);
        EXPECT_NEAR(itemMoved / chunkMoved, 1.0f, 0.01f);
        engine->Destroy(*item);
    }
}

TEST_F(PickupTest, AfterTheWreckPickUpsStayWhereTheyAreAndTheMagnetStops) {
    ActivateMagnet();
    zx::Ref<zx::GameObject> coin = Make(Coin, {3.0f, 8.0f, 0.0f});
    zx::Ref<zx::GameObject> briefcase = Make(Briefcase, {-3.0f, 8.0f, 0.0f});
    zx::Ref<zx::GameObject> bomb = Make(Bomb, {0.0f, 8.0f, 0.0f});
    Frames(5);
    // Taken before the wreck is announced, so that a last pull made by the announcement itself
    // would show as well.
    const zx::Vec3 bombBefore = bomb->transform().position();
    ASSERT_LT(bombBefore.y, 8.0f) << "the magnet pulls before the wreck";
    Zandrix::Bus::Instance().Wrecked();
    const float coinY = coin->transform().position().y;
    const float briefcaseY = briefcase->transform().position().y;
    Frames(30);
    EXPECT_FLOAT_EQ(coin->transform().position().y, coinY);
    EXPECT_FLOAT_EQ(briefcase->transform().position().y, briefcaseY);
    EXPECT_EQ(bomb->transform().position(), bombBefore);
}

TEST_F(PickupTest, UnderTheMagnetABombFliesAtTheCarAt1397UnitsASecondWhileTheRoadIsHeld) {
    road->shouldMove = false;
    ActivateMagnet();
    const zx::Vec3 car0 = CarAt();
    zx::Ref<zx::GameObject> bomb = Make(Bomb, {car0.x + 3.0f, car0.y + 9.0f, 0.0f});
    const float d0 = zx::Vec3::Distance(bomb->transform().position(), car0);
    Frames(30);
    EXPECT_FLOAT_EQ(road->SpeedAsPercentOfScreenHeight, 0.0f);
    const float d1 = zx::Vec3::Distance(bomb->transform().position(), car0);
    // Thirty frames are half a second, so the bomb covers 6.985 units. It starts sqrt(9 + 81),
    // about 9.49, away and still has some 2.5 to go, so it cannot arrive early and cut the
    // measured distance short.
    EXPECT_NEAR(d0 - d1, 13.97f * 0.5f, 0.05f);
    const zx::Vec3 toward = car0 - bomb->transform().position();
    // Both parts are negative by now, since the bomb is above and to the right, and the signs
    // cancel. Equal ratios mean it never left the line it started on.
    EXPECT_NEAR(toward.x / toward.y, 3.0f / 9.0f, 1e-3f) << "straight at the car";
    EXPECT_FLOAT_EQ(bomb->transform().position().z, 0.0f);

    // On the car itself the direction is zero: it stays put.
    bomb->transform().SetPosition(car0);
    car->bombs = car->Stats.bombs;  // at the cap: the car leaves it on the road
    Frames(3);
    ASSERT_TRUE(bomb);
    const zx::Vec3 still = bomb->transform().position();
    // Normalising a zero vector without a guard would divide by zero and put NaN into the
    // position. Checking for it separately names that cause before the plain comparison.
    EXPECT_FALSE(std::isnan(still.x) || std::isnan(still.y));
    EXPECT_EQ(still, car0);
}

TEST_F(PickupTest, APickUpTouchingAWallIsGoneTheStepAfter) {
    for (std::string_view name : {Coin, Bomb, Briefcase}) {
        SCOPED_TRACE(std::string(name));
        // With the road held, the item stays inside the wall for both steps instead of scrolling
        // away from it.
        road->shouldMove = false;
        zx::GameObject& wall = engine->CreateObject("Wall");
        wall.tag = "Wall";
        wall.transform().SetPosition({-3.0f, 5.0f, 0.0f});
        wall.AddComponent<zx::BoxShape>().SetSize({0.5f, 4.0f});
        zx::Ref<zx::GameObject> item = Make(name, {-3.0f, 5.0f, 0.0f});
        Steps(1);
        EXPECT_TRUE(bool(item)) << "the step that first reports the touch";
        Steps(1);
        EXPECT_FALSE(bool(item));
        engine->Destroy(wall);
    }
}

// What the car does with what enters its trigger, placed on it for one physics step.
class CollectionTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        // A moving road would carry an item off the car before the contact is seen.
        road->shouldMove = false;
        Zandrix::Preferences::SetCoins(100);
        Frames(1);
    }
    zx::Ref<zx::GameObject> OnCar(std::string_view name) { return Make(name, CarAt()); }
};

TEST_F(CollectionTest, CoinsAndBriefcases) {
    auto job = std::make_shared<Zandrix::CollectItemJob>(10, 5, Zandrix::ItemType::Briefcase);
    Zandrix::JobManager::Instance().SetActiveJob(job);
    struct Case {
        const char* name;
        std::string_view item;
        bool marked;
        int minCoins, maxCoins, jobCount;
        bool gone;
    };
    const Case cases[] = {
        {"a coin pays one", Coin, false, 1, 1, 0, true},
        {"a briefcase pays 5 to 9 and counts for the job", Briefcase, false, 5, 9, 1, true},
        {"a briefcase marked collected pays nothing", Briefcase, true, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The one job serves every case, so its count starts again from zero each time.
        job->countSoFar = 0;
        const int before = Zandrix::Preferences::GetCoins();
        zx::Ref<zx::GameObject> item = OnCar(c.item);
        if (c.marked)
            item->GetComponent<Zandrix::Briefcase>()->HasBeenCollected = true;
        Steps(2);
        // The stored coins grow from case to case, so only the difference belongs to this item.
        const int paid = Zandrix::Preferences::GetCoins() - before;
        EXPECT_GE(paid, c.minCoins);
        EXPECT_LE(paid, c.maxCoins);
        EXPECT_EQ(job->countSoFar, c.jobCount);
        // The marked briefcase is refused and therefore stays in the world, which is why it is
        // removed by hand below.
        EXPECT_EQ(!bool(item), c.gone);
        if (item)
            engine->Destroy(*item);
        Steps(1);
    }
}

// If the five amounts are equally likely, one given amount is missing from 80 draws with a chance
// of 0.8 to the 80th, about 2 in 100 million. Comparing whole sets also catches a 0 from a
// briefcase that was not collected, and anything above 9.
TEST_F(CollectionTest, BriefcaseCoinsRangeFromFiveToNine) {
    std::set<int> paid;
    for (int i = 0; i < 80; ++i) {
        const int before = Zandrix::Preferences::GetCoins();
        OnCar(Briefcase);
        Steps(1);
        paid.insert(Zandrix::Preferences::GetCoins() - before);
    }
    EXPECT_EQ(paid, (std::set<int>{5, 6, 7, 8, 9}));
}

// Both bombs touch the car in the same step and the test does not depend on which contact is
// reported first. It only demands that the count is checked again for the second one.
TEST_F(CollectionTest, TwoBombsOneBelowTheCapTheFirstIsTakenTheSecondStays) {
    car->bombs = car->Stats.bombs - 1;
    screen->BombsBarDisplay->Show();
    zx::Ref<zx::GameObject> first = OnCar(Bomb);
    zx::Ref<zx::GameObject> second = OnCar(Bomb);
    Steps(1);
    EXPECT_EQ(car->bombs, car->Stats.bombs);
    EXPECT_NE(bool(first), bool(second)) << "one taken, one left on the road";
    EXPECT_EQ(zxtest::BombsShown(*screen->BombsBarDisplay), car->Stats.bombs);
    // The bomb left behind still overlaps the car, and further steps must neither take it nor push
    // the count past the cap.
    Steps(5);
    EXPECT_EQ(car->bombs, car->Stats.bombs);
    EXPECT_EQ(Tagged("Bomb").size(), 1u);
}

TEST_F(CollectionTest, ABlockWrecksTheCar) {
    zx::GameObject& block = engine->CreateObject("Block");
    block.tag = "Block";
    block.transform().SetPosition(CarAt());
    block.AddComponent<zx::RigidBody>().SetKinematic(true);
    auto& box = block.AddComponent<zx::BoxShape>();
    box.SetTrigger(true);
    box.SetSize({1.0f, 1.0f});
    Steps(1);
    EXPECT_EQ(car->hitpoints, 0);
    EXPECT_TRUE(car->isCarWrecked);
    EXPECT_EQ(wrecked, 1);
}

TEST_F(PickupTest, CoinsScriptShowsTheStoredCoinsWhenItStarts) {
    // Stored before the script exists, so the label can only show 1234 if the script reads the
    // value for itself when it starts.
    Zandrix::Preferences::SetCoins(1234);
    zx::GameObject& label = engine->CreateObject("Coins");
    auto& text = label.AddComponent<zx::Text>();
    auto& script = label.AddComponent<Zandrix::CoinsScript>();
    Frames(1);
    EXPECT_EQ(text.text, "1234");
    EXPECT_EQ(Zandrix::CoinsScript::Instance(), &script);
}

}  // namespace
