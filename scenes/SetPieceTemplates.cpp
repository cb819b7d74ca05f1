/*
 * Builds the road's set pieces as templates: a train crossing, two bridges, a gas-station bank
 * chunk, and the diner and shed road chunks. RegisterSetPieceTemplates runs one Register function
 * per piece; each checks the art first, then hands over a builder and enters the template's name
 * in the library. The builders assemble object trees from the small helpers Child, Picture, Box,
 * Sound and Burst, and give the game components pointers to the parts they need. Positions are in
 * world units under an unscaled root, and in sprite units under a child scaled by
 * WorldPerSpriteUnit.
 */
#include "scenes/SetPieceTemplates.h"

#include <string>

#include "art/Assets.h"
#include "art/Sprites.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "road/RoadChunk.h"
#include "scenes/RoadTemplates.h"
#include "traffic/DestroyProps.h"
#include "traffic/DinerProp.h"
#include "traffic/EnableRandomGOFromArrayOnEnable.h"
#include "traffic/ExplodingProp.h"
#include "traffic/GasStation.h"
#include "traffic/PropLibrary.h"
#include "traffic/RoadBridgeWithVehicle.h"
#include "traffic/TrainCrossing.h"
#include "traffic/TrainCrossingBarrier.h"

namespace Zandrix {
namespace {

using L = Art::ArtLayout;
using Names = std::string;

// Sorting orders, low to high. Pumps, poles and unlit lamps draw at kPropOrder + 1 = 4 and lit
// lamps at 5, below the trains at 12; kEffectOrder puts bursts over the trains yet under the
// bridges at 45.
constexpr int kBankOrder = 1;
constexpr int kPropOrder = 3;
constexpr int kEffectOrder = 40;

// Places the new object in its parent's space, so scales multiply down the tree: under a variant
// scaled by about 0.728, a child at x = 1.7 lies about 1.24 world units from the variant's middle.
zx::GameObject& Child(zx::GameObject& parent, const std::string& name, zx::Vec3 at = {},
                      float scale = 1.0f) {
    zx::GameObject& child = zx::CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(at);
    child.transform().SetLocalScale({scale, scale, 1.0f});
    return child;
}

zx::SpriteRenderer& Picture(zx::GameObject& o, const zx::Sprite* sprite, int order,
                            bool flip = false) {
    auto& r = o.AddComponent<zx::SpriteRenderer>();
    r.SetSprite(sprite);
    r.sortingOrder = order;
    r.flipX = flip;
    return r;
}

// size and centre are in the object's own units: a box on a scaled child takes the raw sprite size
// and is scaled together with the picture.
zx::BoxShape& Box(zx::GameObject& o, zx::Vec2 size, bool trigger, zx::Vec2 centre = {}) {
    auto& box = o.AddComponent<zx::BoxShape>();
    box.SetTrigger(trigger);
    box.SetSize(size);
    box.SetCentre(centre);
    return box;
}

zx::AudioSource& Sound(zx::GameObject& o, std::shared_ptr<const zx::AudioClip> clip) {
    auto& source = o.AddComponent<zx::AudioSource>();
    source.clip = std::move(clip);
    return source;
}

// A burst that plays when asked, drawn over the road's things.
zx::ParticleSystem& Burst(zx::GameObject& o, const char* preset) {
    auto& particles = o.AddComponent<zx::ParticleSystem>();
    // The preset comes first, so that the settings after it hold even where a preset sets them
    // too.
    particles.ApplyPreset(preset);
    particles.playOnAwake = false;
    particles.looping = false;
    particles.sortingOrder = kEffectOrder;
    return particles;
}

// ---- Train crossing -------------------------------------------------------------------------

// World units, the tracks' middle at 0. The car comes up from below: it meets the proxy
// trigger, then the gate arms, then the rails.
struct CrossingLayout {
    float poleX;      // the poles stand on the walls
    float gateY;      // the gate arms, below the rails
    float lampY;      // the lamps, beside the poles below the arms
    float minProxyY;  // the proxy trigger's marks
    float maxProxyY;
    float preY;  // the pre-crossing trigger's middle and height
    float preHeight;
    float roadWidth;
    float trainStart;  // the trains' fronts, outside the screen
};

// Turns the wall measures into world units with s and gives the rest directly in world units.
// Going up, a car meets the pre-crossing zone (-4.6 to -2.2), the proxy trigger (about -2) and the
// gate arms (-1.35) before the rails at 0.
CrossingLayout Crossing(float s) {
    CrossingLayout c;
    c.poleX = (L::WallInnerX() + L::kWallWidth * 0.5f) * s;
    c.gateY = -1.35f;
    c.lampY = -1.75f;
    // The train moves speed (2) times the road's speed: a train whose front starts
    // trainStart out passes just behind a car in the middle lanes that holds the road's
    // speed from the moment it meets the trigger.
    c.minProxyY = -1.9f;
    // With its height of 0.2, the proxy box reaches from -2.2 to -2.0 at this mark, so it begins
    // exactly where the pre-crossing zone ends: -3.4 + 2.4 / 2 = -2.2.
    c.maxProxyY = -2.1f;
    c.preY = -3.4f;
    c.preHeight = 2.4f;
    c.roadWidth = 2.0f * L::WallInnerX() * s;
    c.trainStart = 9.0f;
    return c;
}

// One train: a locomotive leading three wagons, its origin at its front.
zx::GameObject& Train(zx::Engine& engine, zx::GameObject& root, bool left, float s,
                      const CrossingLayout& c) {
    const zx::Sprite* engineCar = Art::EnsureSprite(engine, "Train_Locomotive");
    const zx::Sprite* wagon = Art::EnsureSprite(engine, "Train_Wagon");
    const float direction = left ? 1.0f : -1.0f;  // the way it goes
    zx::GameObject& train =
        Child(root, left ? "LeftTrain" : "RightTrain", {-direction * c.trainStart, 0.0f, 0.0f});
    train.tag = "StartOfWall";
    train.AddComponent<zx::RigidBody>().SetKinematic(true);
    train.AddComponent<zTrain>();
    // World length of one car, taken from the locomotive and used for the wagons too, so both
    // pictures need the same width for the gaps to come out even.
    const float length = (engineCar ? engineCar->size().x : 4.5f) * s;
    for (int i = 0; i < 4; ++i) {
        const zx::Sprite* picture = i == 0 ? engineCar : wagon;
        // Each car's centre lies behind the front by half a length, plus one length and a 0.08 gap
        // for each car ahead. With cars 3 units long, a left train has its centres at -1.5, -4.58,
        // -7.66 and -10.74.
        const float x = -direction * (length * (static_cast<float>(i) + 0.5f) + 0.08f * i);
        zx::GameObject& car = Child(train, i == 0 ? "Locomotive" : "Wagon", {x, 0.0f, 0.0f}, s);
        car.tag = "StartOfWall";
        // Drawn with the engine's front to the right.
        Picture(car, picture, SetPieceOrders::kTrain, !left);
        if (picture)
            Box(car, picture->size() * 0.95f, false);
    }
    // Both trains are inactive in the template; TrainCrossing gets a pointer to each, through
    // which they can be woken.
    train.SetActive(false);
    return train;
}

// Builds one side of the crossing: pole, arm and lamp. The pole's collider is solid and the arm's
// is a trigger. Each has a kinematic body of its own, though the arm is the pole's child.
void Gate(zx::Engine& engine, zx::GameObject& root, bool left, float s, const CrossingLayout& c,
          TrainCrossing& crossing) {
    const float side = left ? -1.0f : 1.0f;
    const zx::Sprite* arm = Art::EnsureSprite(engine, "Prop_TrainGate");
    const zx::Sprite* pole = Art::EnsureSprite(engine, "Prop_TrainGatePole");
    const zx::Sprite* lit = Art::EnsureSprite(engine, "Prop_TrainLight");
    const zx::Sprite* off = Art::EnsureSprite(engine, "Prop_TrainLight_Off");

    zx::GameObject& post = Child(root, "Pole", {side * c.poleX, c.gateY, 0.0f}, s);
    Picture(post, pole, kPropOrder + 1);
    post.AddComponent<zx::RigidBody>().SetKinematic(true);
    Box(post, pole ? pole->size() * 0.9f : zx::Vec2{0.4f, 0.4f}, false);
    post.AddComponent<TrainCrossingFlyingPole>();

    // The arm's hinge is its picture's left end: it reaches from its pole to the middle.
    const float reach = arm ? arm->size().x * 0.5f - 0.1f : 1.75f;
    // Measured in the pole's scaled units. An arm 3.7 wide gives a reach of 1.75: on the left it
    // is centred 1.75 to the right of its pole, with 0.1 of its end past the pole's centre.
    zx::GameObject& bar = Child(post, "GateArm", {-side * reach, 0.0f, 0.0f});
    Picture(bar, arm, kPropOrder, !left);
    bar.AddComponent<zx::RigidBody>().SetKinematic(true);
    Box(bar, arm ? arm->size() : zx::Vec2{3.7f, 0.36f}, true);
    Sound(bar, Art::EnsureSound(engine, "Prop_Crash_Wood"));
    auto& barrier = bar.AddComponent<TrainCrossingBarrier>();
    barrier.PropType = Zandrix::PropType::TrainCrossing;
    // Both arms of one crossing count once.
    barrier.BrokenCounterCooldown = 1.0f;
    barrier.IsBreakable = true;
    zx::GameObject& splinters = Child(bar, "Splinters");
    Burst(splinters, "sparks").startColor = zx::Color(0.85f, 0.2f, 0.17f, 1.0f);
    splinters.SetActive(false);
    barrier.fx = &splinters;
    // Comes after Sound has added the arm's source, since only a source that exists can be picked
    // up. The pump and the shed keep the same order.
    barrier.PopulateAudioSources();

    zx::GameObject& lamp = Child(root, "Lamp", {side * c.poleX, c.lampY, 0.0f}, s);
    Picture(lamp, off, kPropOrder + 1);
    // The lit picture lies one order above the dark one at the same spot, so switching this child
    // on or off is enough to change the lamp. Each gate adds one, which gives the crossing two
    // lights.
    zx::GameObject& glow = Child(lamp, "Lit");
    Picture(glow, lit, kPropOrder + 2);
    crossing.GateLights.emplace_back(&glow);
}

// When the tracks' picture is absent, nothing is registered and the library's TrainCrossing name
// keeps the value it had.
void RegisterTrainCrossing(zx::Engine& engine, PropLibrary& library) {
    if (!Art::HasSprite("Road_TrainTracks")) {
        zx::Log::Error("No train tracks in the art");
        return;
    }
    const float s = WorldPerSpriteUnit();
    const CrossingLayout c = Crossing(s);
    // The builder can run after this function has returned, so it takes s and c by value; engine
    // is held by reference and must outlive the template.
    engine.RegisterTemplate(
        Names(SetPieceTemplateNames::TrainCrossing), [=, &engine](zx::GameObject& root) {
            auto& crossing = root.AddComponent<TrainCrossing>();
            crossing.speed = 2.0f;
            Picture(Child(root, "Tracks", {}, s), Art::EnsureSprite(engine, "Road_TrainTracks"),
                    SetPieceOrders::kTracks);
            crossing.LeftTrain = &Train(engine, root, true, s, c);
            crossing.RightTrain = &Train(engine, root, false, s, c);
            for (bool left : {true, false})
                Gate(engine, root, left, s, c, crossing);
            zx::GameObject& ring = Child(root, "Bells");
            auto& bell = Sound(ring, Art::EnsureSound(engine, "Gate_Bell_Loop"));
            bell.loop = true;
            bell.playOnStart = true;
            crossing.GateSounds.emplace_back(&ring);

            zx::GameObject& low = Child(root, "MinTriggerPosition", {0.0f, c.minProxyY, 0.0f});
            zx::GameObject& high = Child(root, "MaxTriggerPosition", {0.0f, c.maxProxyY, 0.0f});
            zx::GameObject& proxy = Child(root, "ProxyTrainTrigger", {0.0f, c.minProxyY, 0.0f});
            Box(proxy, {c.roadWidth, 0.2f}, true);
            auto& trigger = proxy.AddComponent<ProxyTrainTrigger>();
            trigger.TrainCrossing = &crossing;
            trigger.MinTriggerPosition = &low;
            trigger.MaxTriggerPosition = &high;
            zx::GameObject& pre = Child(root, "PreTrainCrossingTrigger", {0.0f, c.preY, 0.0f});
            Box(pre, {c.roadWidth, c.preHeight}, true);
            pre.AddComponent<PreTrainCrossingTrigger>();
        });
    library.TrainCrossing = SetPieceTemplateNames::TrainCrossing;
}

// ---- Bridges --------------------------------------------------------------------------------

void RegisterBridges(zx::Engine& engine, PropLibrary& library) {
    if (!Art::HasSprite("Road_Bridge")) {
        zx::Log::Error("No bridge in the art");
        return;
    }
    const float s = WorldPerSpriteUnit();
    for (bool withCars : {false, true}) {
        const Names name(withCars ? SetPieceTemplateNames::BridgeWithCars
                                  : SetPieceTemplateNames::Bridge);
        engine.RegisterTemplate(name, [=, &engine](zx::GameObject& root) {
            Picture(Child(root, "Deck", {}, s), Art::EnsureSprite(engine, "Road_Bridge"),
                    SetPieceOrders::kBridge);
            if (withCars) {
                auto& traffic = root.AddComponent<RoadBridgeWithVehicle>();
                // The cars start just inside the screen's edges (the deck runs on past them),
                // so that one shows in the second the bridge takes to pass.
                const float end = 3.0f;
                traffic.LeftSpawn = &Child(root, "LeftSpawn", {-end, 0.0f, 0.0f});
                traffic.RightSpawn = &Child(root, "RightSpawn", {end, 0.0f, 0.0f});
            }
        });
        // Bridges is a list and this appends: a second registration would enter both names again.
        library.Bridges.push_back(name);
    }
}

// ---- Gas station ----------------------------------------------------------------------------

void Pump(zx::Engine& engine, zx::GameObject& variant, zx::Vec3 at) {
    // The variant above scales the pump, so its position and collider are in sprite units. The
    // collider is a trigger, so a car enters it instead of being stopped.
    const zx::Sprite* pump = Art::EnsureSprite(engine, "Prop_GasPump");
    zx::GameObject& o = Child(variant, "GasPump", at);
    Picture(o, pump, kPropOrder + 1);
    o.AddComponent<zx::RigidBody>().SetKinematic(true);
    Box(o, pump ? pump->size() : zx::Vec2{0.6f, 0.8f}, true);
    Sound(o, Art::EnsureSound(engine, "Prop_Crash_Metal"));
    auto& prop = o.AddComponent<ExplodingProp>();
    prop.explosionDelay = 0.4f;
    prop.PropType = Zandrix::PropType::GasStation;
    prop.BrokenCounterCooldown = 0.5f;
    prop.IsHardProp = true;
    prop.CoinReward = 10;
    prop.PostCrash = Art::EnsureSprite(engine, "Prop_GasPump_Broken");
    Burst(Child(o, "Explosion"), "explosion");
    prop.PopulateAudioSources();
}

// All three pictures must exist, since the builder reads the bank's size without testing for null.
void RegisterGasStation(zx::Engine& engine, PropLibrary& library) {
    if (!Art::HasSprite("Prop_GasStation") || !Art::HasSprite("Bank_Repeat_Left") ||
        !Art::HasSprite("Bank_Repeat_Right")) {
        zx::Log::Error("No gas station pictures in the art");
        return;
    }
    const float s = WorldPerSpriteUnit();
    engine.RegisterTemplate(
        Names(SetPieceTemplateNames::GasStation), [=, &engine](zx::GameObject& root) {
            const zx::Sprite* station = Art::EnsureSprite(engine, "Prop_GasStation");
            const zx::Sprite* banks[2] = {Art::EnsureSprite(engine, "Bank_Repeat_Left"),
                                          Art::EnsureSprite(engine, "Bank_Repeat_Right")};
            auto& chunk = root.AddComponent<GasStation>();
            auto& size = root.AddComponent<ChunkPrefabSizeCalculator>();
            const zx::Vec2 bank = banks[1]->size();
            // One template holds both sides at the same origin, and GasStation gets a pointer to
            // each. On the left, in is 1: the station stands at x = -0.4, away from the road, and
            // the pumps at 1.7, toward it. The right side mirrors both.
            for (bool left : {true, false}) {
                const float in = left ? 1.0f : -1.0f;  // toward the road
                zx::GameObject& variant =
                    Child(root, left ? "LeftGasStation" : "RightGasStation", {}, s);
                // The chunk's origin is its middle; the bank picture spans up from its own.
                zx::GameObject& ground = Child(variant, "Bank", {0.0f, -bank.y / 2.0f, 0.0f});
                auto& picture = Picture(ground, banks[left ? 0 : 1], kBankOrder);
                // Only the right bank's renderer goes to the size calculator. Its sprite also
                // gives the island size for both sides, so the two banks are taken to be the same
                // size.
                if (!left)
                    size.Renderers.emplace_back(&picture);
                Picture(Child(variant, "Station", {-in * 0.4f, 0.6f, 0.01f}), station, kPropOrder,
                        left);
                // The pumps stand on the island's inner side, within the car's reach.
                for (float y : {-1.6f, -0.2f})
                    Pump(engine, variant, {in * 1.7f, y, 0.0f});
                AddIslandPropClearer(variant, bank);
                (left ? chunk.LeftGasStation : chunk.RightGasStation) = &variant;
            }
        });
    library.GasStation = SetPieceTemplateNames::GasStation;
}

// ---- Diner and shed road chunks -------------------------------------------------------------

// A building on the verge of one side: its picture, and a zone that clears the chunk's own
// roadside props beneath it.
zx::GameObject& VergeBuilding(zx::GameObject& root, const std::string& name, bool left,
                              const zx::Sprite* sprite, float x, float y, float s) {
    // x is the distance from the road's middle, positive for both sides; side gives it its sign.
    // The picture is used as drawn on the left and mirrored on the right.
    const float side = left ? -1.0f : 1.0f;
    zx::GameObject& building = Child(root, name, {side * x, y, -0.01f}, s);
    Picture(building, sprite, kPropOrder, !left);
    zx::GameObject& zone = Child(building, "DestroyProps");
    Box(zone, sprite ? sprite->size() : zx::Vec2{1.0f, 1.0f}, true);
    // The zone covers the building's own picture, so the building is listed as an exception;
    // otherwise it would lie inside the very zone that clears things.
    zone.AddComponent<DestroyProps>().Exceptions.emplace_back(&building);
    return building;
}

void RegisterDiner(zx::Engine& engine, PropLibrary& library) {
    if (!Art::HasSprite("Prop_Diner")) {
        zx::Log::Error("No diner in the art");
        return;
    }
    const float s = WorldPerSpriteUnit();
    RegisterRoadChunkVariant(
        engine, Names(SetPieceTemplateNames::Diner), [=, &engine](zx::GameObject& root) {
            const zx::Sprite* diner = Art::EnsureSprite(engine, "Prop_Diner");
            // Beyond the wall, its front toward the road.
            const float x = (L::WallInnerX() + L::kWallWidth + diner->size().x * 0.5f + 0.1f) * s;
            // Half the length of the plain road chunk, which puts the building midway along the
            // chunk, counted from its origin.
            const float y = RoadChunk::LengthOf(RoadChunk::TemplateSprite(
                                std::string(RoadTemplateNames::RoadChunk))) *
                            0.5f;
            auto& holder = root.AddComponent<DinerProp>();
            auto& pick = root.AddComponent<EnableRandomGOFromArrayOnEnable>();
            for (bool left : {true, false}) {
                zx::GameObject& building =
                    VergeBuilding(root, left ? "LeftDiner" : "RightDiner", left, diner, x, y, s);
                (left ? holder.LeftDiner : holder.RightDiner) = &building;
                pick.GameObjectPool.emplace_back(&building);
            }
        });
    library.DinerChunkRoadChunk = SetPieceTemplateNames::Diner;
}

void RegisterShed(zx::Engine& engine, PropLibrary& library) {
    if (!Art::HasSprite("Prop_Shed")) {
        zx::Log::Error("No shed in the art");
        return;
    }
    // Only the shed is enlarged by 1.3, to about 0.946 world units per sprite unit. The wall's
    // position below uses the plain scale, because the wall itself is not enlarged.
    const float s = WorldPerSpriteUnit() * 1.3f;
    // On the verge, its inner wall within the car's reach along the road's wall.
    const float x = (L::WallInnerX() + L::kWallWidth) * WorldPerSpriteUnit() + 0.55f;
    RegisterRoadChunkVariant(
        engine, Names(SetPieceTemplateNames::Shed), [=, &engine](zx::GameObject& root) {
            const zx::Sprite* shed = Art::EnsureSprite(engine, "Prop_Shed");
            const zx::Sprite* broken = Art::EnsureSprite(engine, "Prop_Shed_Broken");
            auto crash = Art::EnsureSound(engine, "Prop_Crash_Metal");
            const float y = RoadChunk::LengthOf(RoadChunk::TemplateSprite(
                                std::string(RoadTemplateNames::RoadChunk))) *
                            0.5f;
            auto& pick = root.AddComponent<EnableRandomGOFromArrayOnEnable>();
            for (bool left : {true, false}) {
                zx::GameObject& building =
                    VergeBuilding(root, left ? "LeftShed" : "RightShed", left, shed, x, y, s);
                building.AddComponent<zx::RigidBody>().SetKinematic(true);
                // The shed carries two triggers of the same size: this one on the building, beside
                // its Prop, and the DestroyProps one on the child zone that VergeBuilding made.
                Box(building, shed->size(), true);
                Sound(building, crash);
                auto& prop = building.AddComponent<Prop>();
                prop.IsHardProp = true;
                prop.CoinReward = 15;
                prop.PostCrash = broken;
                prop.PopulateAudioSources();
                pick.GameObjectPool.emplace_back(&building);
            }
        });
    library.ShedRoadChunk = SetPieceTemplateNames::Shed;
}

}  // namespace

// The trigger is a child of the variant and inherits its scale. The RoadChunk component is there
// for its flag, which marks the trigger as part of a lane bank.
void AddIslandPropClearer(zx::GameObject& variant, zx::Vec2 size) {
    zx::GameObject& island = Child(variant, "PropClearer");
    island.AddComponent<RoadChunk>().IsLaneBankChunk = true;
    Box(island, size, true);
}

// The five calls do not depend on one another: a piece whose picture is missing logs an error and
// is skipped, and the rest still register. The diner and shed builders look the plain road chunk
// up by name, so they count on that template too.
void RegisterSetPieceTemplates(zx::Engine& engine, PropLibrary& library) {
    RegisterTrainCrossing(engine, library);
    RegisterBridges(engine, library);
    RegisterGasStation(engine, library);
    RegisterDiner(engine, library);
    RegisterShed(engine, library);
}

}  // namespace Zandrix
