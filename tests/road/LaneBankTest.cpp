// The side-road lane banks: their strip of chunks, queued set pieces with their sign and side,
// wrecks and resets, and the spawner's switching odds.
#include <gtest/gtest.h>

#include "art/Assets.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Preferences.h"
#include "road/LaneBank.h"
#include "road/LaneBankSpawner.h"
#include "road/RoadChunk.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "tests/road/RoadFixture.h"
#include "traffic/ChickenCoop.h"
#include "traffic/GasStation.h"

namespace roadtest {
namespace {

using Zandrix::LaneBank;

// Gives each test two lane banks, a spawner that stays quiet, the two approach signs and two
// set-piece templates. Tests drive a bank by hand with MoveBy when exact steps matter, or run
// frames when the road's speed should move it.
class LaneBankTest : public RoadFixture {
protected:
    Zandrix::LaneBankSpawner* spawner = nullptr;
    LaneBank* left = nullptr;
    LaneBank* right = nullptr;
    Zandrix::UIApproachingIndicator* chickenSign = nullptr;
    Zandrix::UIApproachingIndicator* gasSign = nullptr;

    void SetUp() override {
        RoadFixture::SetUp();
        // A road that only lends its speed: 1 screen height a second.
        zx::GameObject& roadObject = engine->CreateObject("Road");
        // Switched off before the component is added, so the road never runs and just holds its
        // numbers: 1.0 of a height of 13.97 makes 13.97 units a second.
        roadObject.SetActive(false);
        auto& road = roadObject.AddComponent<Zandrix::Road>();
        road.SpeedAsPercentOfScreenHeight = 1.0f;
        road.ScreenHeight = 13.97f;
        spawner = &Zandrix::BuildLaneBanks(*engine, road);
        // With a delay of 1000 seconds the spawner makes no switch of its own during a test, so
        // banks change only when the test says so.
        spawner->MinimumSwitchDelay = spawner->MaximumSwitchDelay = 1000.0f;
        left = spawner->LeftLaneBank.Get();
        right = spawner->RightLaneBank.Get();

        auto& screen =
            engine->CreateObject("Canvas").AddComponent<Zandrix::DrivingSceneCanvasController>();
        auto& signs =
            engine->CreateObject("Signs").AddComponent<Zandrix::UIApproachingIndicatorOverseer>();
        screen.ApproachingIndicatorOverseer = &signs;
        auto sign = [&](const char* name) {
            zx::GameObject& o = engine->CreateObject(name);
            o.SetActive(false);
            return &o.AddComponent<Zandrix::UIApproachingIndicator>();
        };
        chickenSign = sign("ChickenSign");
        gasSign = sign("GasSign");
        signs.ChickenSignIndicator = chickenSign;
        signs.GasSignIndicator = gasSign;

        RegisterSetPiece<Zandrix::ChickenCoop>("Coop Chunk", &Zandrix::ChickenCoop::LeftChickenCoop,
                                               &Zandrix::ChickenCoop::RightChickenCoop);
        RegisterSetPiece<Zandrix::GasStation>("Gas Chunk", &Zandrix::GasStation::LeftGasStation,
                                              &Zandrix::GasStation::RightGasStation);
        Frames(1);
        // Messages from building the scene are dropped after the first frame, so a test sees only
        // its own.
        log.Clear();
    }

    // A set-piece chunk of the bank's length with its two side variants.
    template <class T>
    void RegisterSetPiece(const char* name, zx::Ref<zx::GameObject> T::*leftSide,
                          zx::Ref<zx::GameObject> T::*rightSide) {
        // Looked up once and captured by value for use each time the template is built. The
        // template also captures the fixture to reach its engine, so it may be used only while the
        // fixture lives.
        const zx::Sprite* picture = Zandrix::Art::EnsureSprite(*engine, "Bank_Repeat_Right");
        engine->RegisterTemplate(name, [=, this](zx::GameObject& root) {
            // Measured by its parts: the picture on a child, the origin in its middle.
            zx::GameObject& part = engine->CreateObject("Picture");
            part.transform().SetParent(&root.transform(), false);
            auto& renderer = part.AddComponent<zx::SpriteRenderer>();
            renderer.SetSprite(picture);
            root.AddComponent<Zandrix::ChunkPrefabSizeCalculator>().Renderers.emplace_back(
                &renderer);
            auto& piece = root.AddComponent<T>();
            // The members are passed as pointers to members, so one loop fills fields that have
            // different names in each set piece. Both variants start active, which means the bank
            // has to switch one off for its side.
            for (auto side : {leftSide, rightSide}) {
                zx::GameObject& variant = engine->CreateObject("Variant");
                variant.transform().SetParent(&root.transform(), false);
                piece.*side = &variant;
            }
        });
    }

    // Chunks are direct children of the bank, so the number of children is the number of chunks.
    static int Chunks(const LaneBank& bank) {
        return static_cast<int>(bank.transform().children().size());
    }
    // Steps the bank until it lays at least one more chunk (at most a screen's scroll).
    static void StepUntilExtended(LaneBank& bank) {
        // Any growth of the total length means a chunk was laid. After 200 steps of 0.1, or 20
        // units, it gives up without an error, so callers check the outcome themselves.
        const float before = bank.totalGeneratedLength;
        for (int i = 0; i < 200 && bank.totalGeneratedLength == before; ++i)
            bank.MoveBy(0.1f);
    }
    static void MakeOngoing(LaneBank& bank) {
        bank.gameObject().SetActive(true);
        // This loop has no limit: a bank that cannot become ongoing, such as one told to finish,
        // would keep it running. Enabling an inactive bank first clears that flag.
        while (!bank.IsLaneOngoing())
            StepUntilExtended(bank);
    }
};

TEST_F(LaneBankTest, ABankStartsAtItsOffsetBecomesOngoingAndFinishesWithItsEndChunk) {
    MakeOngoing(*left);
    EXPECT_GT(left->totalGeneratedLength, left->initialOffset);
    EXPECT_TRUE(spawner->AreLaneBanksOngoing());

    // Told to finish before its next extension: the end chunk at the next step, then it leaves.
    right->gameObject().SetActive(true);
    // Enabling puts the bank at its offset with one chunk already laid, but it does not count as
    // ongoing yet.
    EXPECT_FLOAT_EQ(right->transform().position().y, right->initialOffset);
    EXPECT_EQ(Chunks(*right), 1);
    EXPECT_FALSE(right->IsLaneOngoing());
    right->finishLaneBank = true;
    right->MoveBy(0.01f);
    EXPECT_TRUE(right->endSpriteHasBeenRendered);
    EXPECT_EQ(Chunks(*right), 2);
    right->MoveBy(0.01f);
    EXPECT_TRUE(right->gameObject().activeSelf()) << "its end is still above the screen";
    // Far enough to carry both chunks off the screen, after which the bank turns itself off.
    right->MoveBy(60.0f);
    EXPECT_FALSE(right->gameObject().activeSelf());
}

TEST_F(LaneBankTest, AQueuedSetPieceShowsItsSignAndItsSideAndOutlivesTheBank) {
    MakeOngoing(*left);
    MakeOngoing(*right);
    spawner->SpawnSpecialLaneChunk("Gas Chunk");
    EXPECT_EQ(left->SpecialChunkSpawn, "Gas Chunk") << "both ongoing: the left one";
    EXPECT_TRUE(right->SpecialChunkSpawn.empty());
    // Each bank has room for one queued name, so "Coop Chunk" overwrites "Gas Chunk" on the left
    // bank.
    spawner->SpawnSpecialLaneChunk("Coop Chunk");  // replaces the one queued before
    left->finishLaneBank = true;
    right->finishLaneBank = true;
    spawner->SpawnSpecialLaneChunk("Gas Chunk");  // none ongoing: nothing
    EXPECT_EQ(left->SpecialChunkSpawn, "Coop Chunk");
    // The first small step lays the end chunk and the long one carries the bank away. The queued
    // set piece is not laid by a finishing bank, so its name is still there when the bank comes
    // back.
    left->MoveBy(0.01f);
    left->MoveBy(100.0f);
    ASSERT_FALSE(left->gameObject().activeSelf());
    EXPECT_EQ(left->SpecialChunkSpawn, "Coop Chunk") << "enabling clears flags, not the queue";

    left->gameObject().SetActive(true);
    EXPECT_FALSE(left->finishLaneBank);
    EXPECT_FALSE(chickenSign->IsShowing());
    // Also serves as the index of the next child: with 2 chunks now, the set piece becomes child 2
    // and the repeat chunk child 3, making 4.
    const int before = Chunks(*left);
    StepUntilExtended(*left);
    EXPECT_EQ(Chunks(*left), before + 2) << "the set piece, then a repeat chunk above it";
    EXPECT_TRUE(chickenSign->IsShowing());
    EXPECT_FALSE(gasSign->IsShowing());
    // The name is cleared once its chunk is laid, or the next extension would lay the same set
    // piece again.
    EXPECT_TRUE(left->SpecialChunkSpawn.empty());
    const auto* coop = left->transform()
                           .children()[static_cast<size_t>(before)]
                           ->gameObject()
                           .GetComponent<Zandrix::ChickenCoop>();
    ASSERT_NE(coop, nullptr);
    EXPECT_TRUE(coop->LeftChickenCoop->activeSelf());
    EXPECT_FALSE(coop->RightChickenCoop->activeSelf());

    // The same on the right, for the gas station.
    right->gameObject().SetActive(false);
    // The right bank was still active and told to finish. Turning it off and on again clears that
    // flag; otherwise it would not become ongoing.
    MakeOngoing(*right);
    // Written straight to the bank, because the spawner would choose the left one while both are
    // ongoing.
    right->SpecialChunkSpawn = "Gas Chunk";
    const int rightBefore = Chunks(*right);
    StepUntilExtended(*right);
    EXPECT_TRUE(gasSign->IsShowing());
    const auto* station = right->transform()
                              .children()[static_cast<size_t>(rightBefore)]
                              ->gameObject()
                              .GetComponent<Zandrix::GasStation>();
    ASSERT_NE(station, nullptr);
    EXPECT_FALSE(station->LeftGasStation->activeSelf());
    EXPECT_TRUE(station->RightGasStation->activeSelf());
}

TEST_F(LaneBankTest, AWreckFreezesTheBanksAndAResetLeavesThemActiveAndEmpty) {
    NormalTime();
    zx::GameObject& carObject = engine->CreateObject("Player");
    auto& car = carObject.AddComponent<Zandrix::VehicleController>();
    left->gameObject().SetActive(true);
    right->gameObject().SetActive(true);
    Frames(5);
    const float moving = left->transform().position().y;
    EXPECT_LT(moving, left->initialOffset);
    car.isCarWrecked = true;
    // A few frames let the wreck take effect before the position is noted; from there on it must
    // not change.
    Frames(5);
    const float frozen = left->transform().position().y;
    Frames(5);
    EXPECT_FLOAT_EQ(left->transform().position().y, frozen);
    // Both banks were enabled together at the same offset and move at the same speed, so one
    // position serves for both.
    EXPECT_FLOAT_EQ(right->transform().position().y, frozen);
    car.isCarWrecked = false;
    Frames(5);
    EXPECT_FLOAT_EQ(left->transform().position().y, frozen) << "waits for the resume";
    spawner->ResumeRoadIslands();
    Frames(5);
    EXPECT_LT(left->transform().position().y, frozen);
    EXPECT_LT(right->transform().position().y, frozen);

    const float length = left->totalGeneratedLength;
    spawner->ResetRoadIslands();
    EXPECT_TRUE(left->gameObject().activeSelf());
    EXPECT_EQ(Chunks(*left), 0);
    EXPECT_EQ(Chunks(*right), 0);
    // A reset removes the chunks but keeps the total length, so after it the length no longer
    // tells how much road is really there.
    EXPECT_FLOAT_EQ(left->totalGeneratedLength, length);
    const float y = left->transform().position().y;
    Frames(5);
    EXPECT_LT(left->transform().position().y, y) << "still moving";
}

TEST_F(LaneBankTest, ASwitchStartsABankFourTimesInTenAndASecondOneAboutOnceInEight) {
    // A fixed seed makes the draws the same on each run. The limits are under three standard
    // deviations wide, so another seed or an extra draw elsewhere could push a share outside them.
    zx::Random::InitState(11);
    auto share = [&](bool otherOn) {
        right->gameObject().SetActive(otherOn);
        int started = 0;
        const int trials = 2000;
        for (int i = 0; i < trials; ++i) {
            spawner->SwitchLaneState(*left);
            if (left->gameObject().activeSelf()) {
                ++started;
                // The bank must be off before each trial, since a switch on an active bank tells
                // it to finish instead of drawing for a start.
                left->gameObject().SetActive(false);
            }
        }
        return static_cast<double>(started) / trials;
    };
    // Of 2000 trials about 800 should start with the other bank off, and 740 to 860 are accepted.
    // With it on, about 240 should, and 200 to 280 are accepted.
    EXPECT_NEAR(share(false), 0.4, 0.03);
    EXPECT_NEAR(share(true), 0.12, 0.02);

    left->gameObject().SetActive(true);
    spawner->SwitchLaneState(*left);
    EXPECT_TRUE(left->finishLaneBank) << "an active bank is told to finish";
}

TEST_F(LaneBankTest, TheSpawnerSwitchesNoBankDuringTheTutorial) {
    NormalTime();
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, false);
    // A second spawner with a delay of 0.05 seconds works on the same two banks. The fixture's own
    // spawner stays idle and is only asked for their state.
    auto& quick = engine->CreateObject("QuickSpawner").AddComponent<Zandrix::LaneBankSpawner>();
    quick.LeftLaneBank = left;
    quick.RightLaneBank = right;
    quick.MinimumSwitchDelay = quick.MaximumSwitchDelay = 0.05f;
    zx::Random::InitState(3);
    Frames(300);
    EXPECT_FALSE(spawner->AreLaneBanksEnabled());
    // The preference changes while the spawner is running, so it has to be read again at later
    // switches and not just once at the start.
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
    Frames(300);
    EXPECT_TRUE(spawner->AreLaneBanksEnabled());
}

}  // namespace
}  // namespace roadtest
