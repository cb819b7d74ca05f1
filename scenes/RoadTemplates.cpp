/*
 * Describes the driving scene's objects as named templates, and builds the road, lane banks and
 * spawn rows that use them. RegisterRoadTemplates stores builder lambdas with the engine, and the
 * art is mostly fetched and measured when a builder runs, not at registration. Objects refer to
 * one another's templates by name, so registration must come before anything instantiates them.
 * Art is laid out in sprite units, which WorldPerSpriteUnit converts to world units. A car's
 * builder works from a cached fit of its sprite, which places its colliders, headlights and
 * trails.
 */
#include "scenes/RoadTemplates.h"

#include <string>

#include "art/Assets.h"
#include "art/Sprites.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Bus.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/Environment.h"
#include "road/LaneBank.h"
#include "road/LaneBankSpawner.h"
#include "road/LaneOccupationChecker.h"
#include "road/LaneSpawn.h"
#include "road/PlayableVehicle.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/RoadChunk.h"
#include "road/SpriteFitting.h"
#include "road/Vehicle.h"
#include "road/effects/HealthIndicatorOverlay.h"
#include "road/effects/InstantiateSandCloudFollowerOnWake.h"
#include "road/effects/ManualTrail.h"
#include "road/effects/SkidMarksMovmentTest.h"
#include "road/effects/SkidMarksTest.h"
#include "road/effects/VehicleFollower.h"
#include "road/player/VehicleController.h"
#include "scenes/LightningRig.h"
#include "traffic/PropSpawn.h"

namespace Zandrix {

namespace {

using Art::ArtLayout;

constexpr float kScreenHeight = 13.97f;
// Sorting orders in the default layer: road 0, lane banks 1, skid marks 2, props from 3,
// trails 9, cars 10 (their damage overlay 11), the time-of-day tint 50, weather 55, headlights
// 60, lightning 70.
constexpr int kBankOrder = 1;
constexpr int kSkidMarkOrder = 2;
constexpr int kTrailOrder = 9;
constexpr int kCarOrder = 10;
constexpr int kTintOrder = 50;
constexpr int kWeatherOrder = 55;
// Higher than the tint, so the night colour darkens the road and cars but not the headlights and
// street lamps drawn at this order.
constexpr int kHeadlightOrder = 60;
// The y size of a car's front and back strips, in sprite units.
constexpr float kStripDepth = 0.12f;

zx::SpriteLibrary& Sprites(zx::Engine& engine) {
    return engine.GetSystem<zx::Renderer>().sprites();
}

// The ordinary road chunk's picture; a plain asphalt strip when the art has none.
const zx::Sprite* RoadChunkSprite(zx::Engine& engine) {
    // The first name the art can supply wins, so the order of this list is the order of
    // preference.
    for (std::string_view name : {"Road_Chunk", "Road_Plain", "Road_Straight"})
        if (const zx::Sprite* s = Art::EnsureSprite(engine, name))
            return s;
    // The strip drawn below is registered under this name, so later calls find it here and neither
    // draw nor warn again.
    if (const zx::Sprite* made = Sprites(engine).Find("Road_ChunkPlain"))
        return made;
    zx::Log::Warning("No road chunk sprite in the art, drawing plain asphalt");
    const float ppu = ArtLayout::kRoadPixelsPerUnit;
    zx::SpriteImage plain;
    plain.name = "Road_ChunkPlain";
    plain.pixelsPerUnit = ppu;
    plain.image = zx::Image(static_cast<int>(ArtLayout::kChunkWidth * ppu),
                            static_cast<int>(ArtLayout::kChunkLength * ppu),
                            zx::Color(0.24f, 0.25f, 0.27f, 1.0f));
    const int w = plain.image.width;
    const uint32_t line = zx::Color(0.9f, 0.9f, 0.85f, 1.0f).ToRgba32();
    for (int lane = 0; lane <= ArtLayout::kLaneCount; ++lane) {
        const float x = (lane - 2.5f) * ArtLayout::kLaneWidth * ppu + w / 2.0f;
        // The two outer lines are solid. Inner ones are drawn on rows 0 to 59 of each 120, giving
        // equal dashes and gaps, and dx makes a line five pixels wide.
        for (int y = 0; y < plain.image.height; ++y)
            if (lane == 0 || lane == ArtLayout::kLaneCount || (y % 120) < 60)
                for (int dx = -2; dx <= 2; ++dx)
                    plain.image.Set(static_cast<int>(x) + dx, y, line);
    }
    // The pointer is to the registered sprite, not to the local plain, which ends with this call.
    return &Sprites(engine).Register(std::move(plain));
}

// Sets the position after parenting, so local is measured from the parent. Left out, it puts the
// child on the parent's origin.
zx::GameObject& Child(zx::GameObject& parent, std::string name, zx::Vec3 local = {}) {
    zx::GameObject& child = zx::CreateObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(local);
    return child;
}

// A renderer of the white square stretched over a world size.
zx::SpriteRenderer& Overlay(zx::Engine& engine, zx::GameObject& object, zx::Vec2 size,
                            zx::Color color, int order) {
    const zx::Sprite& white = Sprites(engine).white();
    auto& r = object.AddComponent<zx::SpriteRenderer>();
    r.SetSprite(&white);
    r.color = color;
    r.sortingOrder = order;
    const zx::Vec2 unit = white.size();
    // Scale is wanted size over sprite size, so a sprite 0.5 units wide asked to cover 10 gets 20.
    // A sprite size of zero counts as 1 to avoid dividing by it. The scale sits on the object
    // itself, so it would also stretch anything parented to it.
    object.transform().SetLocalScale(
        {size.x / (unit.x > 0 ? unit.x : 1.0f), size.y / (unit.y > 0 ? unit.y : 1.0f), 1.0f});
    return r;
}

// Adds a soft dot as a child, scaled so that it covers size in the parent's units. When the
// library has no dot, the renderer gets a null sprite and the unit is taken as 1 by 1, so the
// scale is simply size.
zx::GameObject& Glow(zx::Engine& engine, zx::GameObject& parent, std::string name, zx::Vec3 at,
                     zx::Vec2 size, zx::Color color, int order) {
    zx::GameObject& glow = Child(parent, std::move(name), at);
    const zx::Sprite* dot = Sprites(engine).Find(zx::SpriteLibrary::kSoftDot);
    auto& r = glow.AddComponent<zx::SpriteRenderer>();
    r.SetSprite(dot);
    r.color = color;
    r.sortingOrder = order;
    const zx::Vec2 unit = dot ? dot->size() : zx::Vec2(1.0f, 1.0f);
    glow.transform().SetLocalScale({size.x / unit.x, size.y / unit.y, 1.0f});
    return glow;
}

// Works in world units on an unscaled root: collider widths and prop columns are art sizes
// multiplied by s, and only the picture child carries the scale. The sprite must not be null,
// which RoadChunkSprite ensures by returning one on every path.
void BuildRoadChunk(zx::GameObject& root, const zx::Sprite* sprite) {
    const float s = WorldPerSpriteUnit();
    // Measured when built: the viewport scale asks the game manager, which registering the
    // templates must not bring into being.
    const float length = RoadChunk::LengthOf(sprite);
    auto& chunk = root.AddComponent<RoadChunk>();
    chunk.RoadChunkSprite = sprite;
    chunk.MinProps = 1.0f;
    chunk.MaxProps = 2.0f;
    // The despawn colliders take the chunk once its top edge has left the screen.
    auto& sensor = root.AddComponent<zx::BoxShape>();
    sensor.SetTrigger(true);
    // Half a unit high and centred a quarter below the top, so it reaches from length - 0.5 to
    // exactly length.
    sensor.SetCentre({0.0f, length - 0.25f});
    sensor.SetSize({ArtLayout::kChunkWidth * s, 0.5f});

    // The picture spans the chunk upward from its origin, whatever its pivot.
    zx::GameObject& picture = Child(root, "Sprite", {0.0f, length * sprite->pivot().y, 0.0f});
    auto& r = picture.AddComponent<zx::SpriteRenderer>();
    r.SetSprite(sprite);
    picture.transform().SetLocalScale({s, s, 1.0f});

    chunk.PropsHolder = &Child(root, "Props");
    // Thin props stand on the verge beside the wall, wide ones farther out.
    const float thinX = (ArtLayout::WallInnerX() + ArtLayout::kWallWidth + 0.6f) * s;
    // Measured from the thin column, so moving that one moves both. The 0.9 is in sprite units,
    // about 0.65 in the world.
    const float wideX = thinX + 0.9f * s;
    for (Side side : {Side::Left, Side::Right}) {
        const float sign = side == Side::Left ? -1.0f : 1.0f;
        const char* sideName = side == Side::Left ? "Left" : "Right";
        zx::GameObject& thin = Child(root, zx::Format("ThinProps{0}", sideName));
        zx::GameObject& wide = Child(root, zx::Format("WideProps{0}", sideName));
        // At least ceil(MaxProps) points of each kind, so a side never runs out.
        auto point = [&](zx::GameObject& holder, std::string name, zx::Vec3 at, int type) {
            zx::GameObject& p = Child(holder, std::move(name), at);
            p.tag = "RoadProp";  // the props take it, and lane-bank chunks clear them
            auto& marker = p.AddComponent<PropSpawn>();
            // The cast keeps the number, not the name, so Side and PropSpawn::Side must give left
            // and right the same values. The same holds for type below, where callers pass 0 for
            // thin and 1 for wide.
            marker.side = static_cast<PropSpawn::Side>(side);
            marker.type = static_cast<PropSpawner::PropType>(type);
        };
        for (int i = 0; i < 3; ++i) {
            // Points stand at 0.2, 0.5 and 0.8 of the length, with the wide ones 0.4 higher so the
            // two columns are staggered. Three points cover MaxProps = 2; raising that past 3
            // needs more of them here.
            const float y = length * (0.2f + 0.3f * static_cast<float>(i));
            point(thin, zx::Format("Thin{0}", i), {sign * thinX, y, 0.0f}, 0);
            point(wide, zx::Format("Wide{0}", i), {sign * wideX, y + 0.4f, 0.0f}, 1);
        }
        chunk.ThinPropsSpawnPositions[side] = &thin;
        chunk.WidePropsSpawnPositions[side] = &wide;
    }
}

void RegisterRoadChunk(zx::Engine& engine) {
    // The ordinary chunk is just the variant with an empty extra step.
    RegisterRoadChunkVariant(engine, std::string(RoadTemplateNames::RoadChunk), {});
}

// The lane-bank chunks: the picture on the chunk itself (so the bank measures it), a sensor at
// its top edge for the despawn colliders, and a child trigger over the island that clears the
// roadside props beneath; the despawn colliders take that child early, never the picture.
void RegisterBankChunks(zx::Engine& engine) {
    for (const char* part : {"Begin", "Repeat", "End"}) {
        for (bool left : {true, false}) {
            const char* side = left ? "Left" : "Right";
            const std::string art = zx::Format("Bank_{0}_{1}", part, side);
            // A missing picture costs only this one piece: the other parts and sides still
            // register. Skipping it also matters to the builder below, which reads the sprite's
            // size and so needs a real one.
            if (!Art::HasSprite(art)) {
                zx::Log::Error(zx::Format("No lane-bank sprite for {0} {1}", part, side));
                continue;
            }
            const std::string name = BankChunkName(part, left);
            RoadChunk::RegisterTemplateSprite(
                engine, name, [&engine, art] { return Art::EnsureSprite(engine, art); });
            const float s = WorldPerSpriteUnit();
            // The art name and s are copied into the builder because they are locals of this loop
            // pass, and references to them would dangle once it ends.
            engine.RegisterTemplate(name, [=, &engine](zx::GameObject& root) {
                const zx::Sprite* sprite = Art::EnsureSprite(engine, art);
                // Unlike the road chunk, the root itself is scaled, so the collider sizes below
                // stay in sprite units. The sensor's height of 0.7 comes to about 0.51 in the
                // world, close to the road chunk's 0.5.
                root.transform().SetLocalScale({s, s, 1.0f});
                auto& r = root.AddComponent<zx::SpriteRenderer>();
                r.SetSprite(sprite);
                r.sortingOrder = kBankOrder;
                auto& chunk = root.AddComponent<RoadChunk>();
                chunk.RoadChunkSprite = sprite;
                chunk.IsLaneBankChunk = true;
                const zx::Vec2 size = sprite->size();
                auto& sensor = root.AddComponent<zx::BoxShape>();
                sensor.SetTrigger(true);
                // Covers the top 0.7 of the picture, from size.y - 0.7 to size.y. This collider
                // and the clearer both take the root's origin to be the middle of the picture's
                // bottom edge.
                sensor.SetCentre({0.0f, size.y - 0.35f});
                sensor.SetSize({size.x, 0.7f});
                zx::GameObject& island = Child(root, "PropClearer");
                island.AddComponent<RoadChunk>().IsLaneBankChunk = true;
                auto& clearer = island.AddComponent<zx::BoxShape>();
                clearer.SetTrigger(true);
                clearer.SetCentre({0.0f, size.y / 2.0f});
                clearer.SetSize(size);
            });
        }
    }
}

// The back box spans y from -21.5 to -17.5. The side boxes span 8 to 10 units out from the middle
// and y from -8 to 32, which leaves 9.5 units of height between them and the back one. These
// figures are local to the template's root, so they hold in the world only while it stands at the
// origin. Only the back box is a trigger.
void RegisterDespawnColliders(zx::Engine& engine) {
    engine.RegisterTemplate(
        std::string(RoadTemplateNames::DespawnColliders), [](zx::GameObject& root) {
            struct Spec {
                const char* name;
                zx::Vec2 centre;
                zx::Vec2 size;
                bool trigger;
            };
            // Back: well below the screen's bottom edge (-6.985), so nothing is taken while any
            // of it shows, and below where the busting police start after a wreck (-12.5). Sides:
            // well outside the 7.86-unit-wide screen, and clear of the back one, which would take
            // them (and they it) on touching.
            const Spec specs[] = {
                {"LeftEnemyDestroyer", {-9.0f, 12.0f}, {2.0f, 40.0f}, false},
                {"RightEnemyDestroyer", {9.0f, 12.0f}, {2.0f, 40.0f}, false},
                {"BackEnemyDestroyer", {0.0f, -19.5f}, {40.0f, 4.0f}, true},
            };
            for (const Spec& spec : specs) {
                zx::GameObject& d = Child(root, spec.name, {spec.centre.x, spec.centre.y, 0.0f});
                auto& body = d.AddComponent<zx::RigidBody>();
                body.SetKinematic(true);
                auto& box = d.AddComponent<zx::BoxShape>();
                box.SetSize(spec.size);
                box.SetTrigger(spec.trigger);
                d.AddComponent<EnemyDestroyerCollider>();
            }
        });
}

void RegisterLaneSpawn(zx::Engine& engine) {
    const float laneWidth = ArtLayout::kLaneWidth * WorldPerSpriteUnit();
    engine.RegisterTemplate(std::string(RoadTemplateNames::LaneSpawn), [=](zx::GameObject& root) {
        auto& spawn = root.AddComponent<LaneSpawn>();
        // A kinematic body so that walls and props moved by the road are reported too.
        root.AddComponent<zx::RigidBody>().SetKinematic(true);
        auto& box = root.AddComponent<zx::BoxShape>();
        box.SetTrigger(true);
        // Taking 0.8 of the lane's width leaves a gap of 0.2 of a lane between neighbouring boxes,
        // so points in a row do not overlap one another.
        box.SetSize({laneWidth * 0.8f, 2.4f});
        spawn.CanSpawn = &root.AddComponent<LaneOccupationChecker>();
    });
}

// The anchors all start at the template's origin, as no position is given here; only their
// components and the links between them are fixed. The engine smoke anchor is a bare object, while
// sand, exhaust and sparks bring their own particle systems.
void RegisterAddonPositions(zx::Engine& engine) {
    engine.RegisterTemplate(std::string(RoadTemplateNames::VehicleAddonPositions),
                            [&engine](zx::GameObject& root) {
                                auto& anchors = root.AddComponent<VehicleAddonPositions>();
                                zx::GameObject& sand = Child(root, "OffroadSandDust");
                                sand.AddComponent<zx::ParticleSystem>().ApplyPreset("sand");
                                anchors.OffroadSandDustPosition = &sand;
                                zx::GameObject& tires = Child(root, "SuperTires");
                                auto& tirePositions = tires.AddComponent<TirePositions>();
                                // Slot i and name i belong to the same tire, so the two arrays
                                // must keep the same order. Holding the slots' addresses lets one
                                // loop fill all four.
                                zx::Ref<zx::GameObject>* slots[] = {
                                    &tirePositions.TopRightTire, &tirePositions.TopLeftTire,
                                    &tirePositions.BottomRightTire, &tirePositions.BottomLeftTire};
                                const char* names[] = {"TopRightTire", "TopLeftTire",
                                                       "BottomRightTire", "BottomLeftTire"};
                                for (int i = 0; i < 4; ++i) {
                                    zx::GameObject& tire = Child(tires, names[i]);
                                    Overlay(engine, tire, {0.3f, 0.55f},
                                            zx::Color(0.08f, 0.08f, 0.09f, 1.0f), kCarOrder + 1);
                                    *slots[i] = &tire;
                                }
                                anchors.TirePositions = &tirePositions;
                                anchors.EngineSmokePosition = &Child(root, "EngineSmoke");
                                zx::GameObject& exhaust = Child(root, "ExhaustPipeSmoke");
                                exhaust.AddComponent<zx::ParticleSystem>().ApplyPreset("exhaust");
                                anchors.ExhaustPipeSmokePosition = &exhaust;
                                zx::GameObject& sparks = Child(root, "EngineSparks");
                                sparks.AddComponent<zx::ParticleSystem>().ApplyPreset("sparks");
                                anchors.EngineSparksPosition = &sparks;
                            });
}

void RegisterCarEffects(zx::Engine& engine) {
    engine.RegisterTemplate(std::string(RoadTemplateNames::SkidMark), [&engine](
                                                                          zx::GameObject& root) {
        auto& r = root.AddComponent<zx::SpriteRenderer>();
        r.SetSprite(Art::EnsureSprite(engine, "Effect_SkidMark"));
        r.sortingOrder = kSkidMarkOrder;
        // The mark is drawn 1.4 times wider than its picture's true scale, while its length keeps
        // that scale.
        root.transform().SetLocalScale({WorldPerSpriteUnit() * 1.4f, WorldPerSpriteUnit(), 1.0f});
        root.AddComponent<SkidMarksMovmentTest>();
    });
    engine.RegisterTemplate(
        std::string(RoadTemplateNames::SkidMarkEmitter), [](zx::GameObject& root) {
            // The emitter knows the mark only by its template name, so the two can be registered
            // in either order.
            root.AddComponent<SkidMarksTest>().SkidMark = std::string(RoadTemplateNames::SkidMark);
        });
    engine.RegisterTemplate(VehicleController::HealthIndicatorOverlayTemplate,
                            [](zx::GameObject& root) {
                                auto& r = root.AddComponent<zx::SpriteRenderer>();
                                // Starts fully transparent and without a sprite, so nothing shows
                                // until both are changed.
                                r.color = zx::Color(1.0f, 1.0f, 1.0f, 0.0f);
                                r.sortingOrder = kCarOrder + 1;
                                root.AddComponent<HealthIndicatorOverlay>().SpriteRenderer = &r;
                            });
}

// A red streak from a rear corner of the car: it opens while the finger is down and closes in
// slow motion.
void AddRearTrail(zx::GameObject& root, const char* name, zx::Vec3 at) {
    zx::GameObject& o = Child(root, name, at);
    auto& line = o.AddComponent<zx::LineRenderer>();
    // Width runs from 0.14 down to 0.02 while the alpha runs from 0.9 to 0, so the streak thins
    // and fades together.
    line.startWidth = 0.14f;
    line.endWidth = 0.02f;
    line.startColor = zx::Color(0.95f, 0.08f, 0.06f, 0.9f);
    line.endColor = zx::Color(0.95f, 0.08f, 0.06f, 0.0f);
    line.sortingOrder = kTrailOrder;
    auto& trail = o.AddComponent<ManualTrail>();
    trail.trailResolution = 8;
    trail.offset = -0.3f;
    trail.localDirectionToUse = ManualTrail::LocalDirections::YAxis;
    trail.lagTime = 0.04f;
    Bus& bus = Bus::Instance();
    // Each streak puts its own handlers on the shared bus, so one player's car adds two to
    // HandDown and two to HandUp. Direction 1 opens the streak and -1 closes it. The lambdas hold
    // trail by reference, so it must live as long as they can be called.
    bus.HandDown.Add(trail, [&trail] { trail.ChangeDirection(1.0f); });
    bus.HandUp.Add(trail, [&trail] { trail.ChangeDirection(-1.0f); });
}

// The player's car's own effects: the damage looks, the skid-mark emitters, the rear streaks
// and the sand cloud of a scraped wall.
void FitPlayerCarEffects(zx::Engine& engine, zx::GameObject& root, VehicleController& car,
                         const zx::Sprite& sprite, const VehicleFit& fit) {
    car.HealthStateSprite = Art::EnsureSootSprite(engine, sprite);
    zx::GameObject& sparks = Child(root, "Sparks", fit.bodyCenter);
    auto& particles = sparks.AddComponent<zx::ParticleSystem>();
    particles.ApplyPreset("sparks");
    // Set after the preset, so the sparks wait to be started whatever the preset holds.
    particles.playOnAwake = false;
    car.sparkesParticle = &particles;
    car.skidmarkPrefab = std::string(RoadTemplateNames::SkidMarkEmitter);
    // Comes after the line above so that the template name is already set when the emitters are
    // made.
    car.InstantiateSkidMarks();
    const float rearY = fit.bodyCenter.y - fit.bodySize.y / 2.0f;
    // Two tenths in from the body's edge: a body 1.2 wide gives 0.4, so the streaks start 0.4 to
    // either side of its centre.
    const float sideX = fit.bodySize.x / 2.0f - 0.2f;
    AddRearTrail(root, "RearTrailLeft", {fit.bodyCenter.x - sideX, rearY, 0.0f});
    AddRearTrail(root, "RearTrailRight", {fit.bodyCenter.x + sideX, rearY, 0.0f});
    // Only a car with a dust holder gets the sand cloud. RegisterCar calls ProcessVehicleAddons
    // before this function, so a holder set during that call is seen here.
    if (zx::GameObject* dust = car.DustParticlesHolder.Get()) {
        zx::GameObject& cloud = Child(root, "SandCloudFollower");
        cloud.AddComponent<zx::ParticleSystem>().ApplyPreset("sand");
        auto& follower = cloud.AddComponent<VehicleFollower>();
        // The cloud is left switched off. The anchor below hangs from the dust holder, not from
        // the cloud, and keeps the link to this follower.
        cloud.SetActive(false);
        zx::GameObject& anchor = Child(*dust, "SandCloudAnchor");
        anchor.AddComponent<SandCloudPivot>();
        anchor.AddComponent<InstantiateSandCloudFollowerOnWake>().VehicleFollower = &follower;
    }
}

// Registers one car under its id. The builder keeps its own copies of data and makeCar, so later
// changes to the catalogue entry don't reach it, and a shared pointer to the fit, so the sprite is
// measured once however often the builder runs. A car whose picture the art lacks is logged and
// left unregistered.
void RegisterCar(zx::Engine& engine, const PlayableVehicleData& data, CarComponentMaker makeCar) {
    if (!Art::HasSprite(data.StoreSprite)) {
        zx::Log::Error(zx::Format("No sprite \"{0}\" for {1}", data.StoreSprite, data.id));
        return;
    }
    auto fitted = std::make_shared<LazyVehicleFit>(engine, data.StoreSprite);
    const zx::Sprite* glow = Sprites(engine).Find(zx::SpriteLibrary::kSoftDot);
    engine.RegisterTemplate(data.id, [=, &engine](zx::GameObject& root) {
        const zx::Sprite* sprite = fitted->sprite();
        // Without a sprite the root stays bare: no tag, no body and no vehicle component.
        if (!sprite)
            return;
        const VehicleFit& fit = fitted->fit();
        root.tag = "Car";
        const VehicleBody body = BuildVehicleBody(root, *sprite, fit);
        PlayableVehicle& car = makeCar ? makeCar(root) : root.AddComponent<PlayableVehicle>();
        // Assigns only the catalogue part of the component. It comes before HandTo and the
        // headlights, so values set by those steps are not overwritten by the catalogue's.
        static_cast<PlayableVehicleData&>(car) = data;
        body.HandTo(car);
        car.HeadlightSprite = glow;

        zx::GameObject& headLights = Child(root, "HeadLights");
        auto headlight = [&](const char* name, zx::Vec3 at) {
            zx::GameObject& light = Glow(engine, headLights, name, at, {0.8f, 2.0f},
                                         zx::Color(1.0f, 0.95f, 0.75f, 0.75f), kHeadlightOrder);
            // The lamp starts without a picture but keeps the scale Glow worked out for the soft
            // dot. The same dot, held in HeadlightSprite, therefore fits as soon as it is put
            // back.
            light.GetComponent<zx::SpriteRenderer>()->SetSprite(nullptr);
            light.AddComponent<Headlight>().Vehicle = &car;
            return &light;
        };
        car.RightHeadlight = headlight("RightHeadlight", fit.rightHeadlight);
        car.LeftHeadlight = headlight("LeftHeadlight", fit.leftHeadlight);
        car.ProcessVehicleAddons();
        // The cast succeeds only when makeCar supplied a VehicleController. A plain
        // PlayableVehicle goes without sparks, skid marks, streaks and sand cloud.
        if (auto* player = dynamic_cast<VehicleController*>(&car)) {
            player->HeadLights = &headLights;
            FitPlayerCarEffects(engine, root, *player, *sprite, fit);
        }
    });
}

// The times of day, the weather, the street lights and the sign are children that start switched
// off, and the Environment component gets a pointer to each. BuildLightning adds the lightning
// under the same root.
void RegisterEnvironment(zx::Engine& engine) {
    engine.RegisterTemplate(std::string(RoadTemplateNames::Environment), [&engine](
                                                                             zx::GameObject& root) {
        auto& env = root.AddComponent<Environment>();
        const zx::Vec2 screen{10.0f, 16.0f};  // a little more than the 7.86 x 13.97 screen
        auto rig = [&](const char* name, zx::Color tint, zx::Vec3 lightRotation) {
            zx::GameObject& o = Child(root, name);
            o.AddComponent<LightSourceCamera>().LightRotation = lightRotation;
            // The tint's alpha is its strength: the sun's 0 changes nothing, while the night's
            // 0.62 covers well over half of the colour sorted below it.
            Overlay(engine, o, screen, tint, kTintOrder);
            o.SetActive(false);
            return &o;
        };
        env.MorningLight = rig("MorningLight", zx::Color(1.0f, 0.78f, 0.5f, 0.14f), {25, -40, 0});
        env.SunLignt = rig("SunLight", zx::Color(1.0f, 1.0f, 0.95f, 0.0f), {45, 10, 0});
        env.EveningLignt = rig("EveningLight", zx::Color(0.85f, 0.4f, 0.3f, 0.24f), {25, 40, 0});
        env.NightLight = rig("NightLight", zx::Color(0.03f, 0.05f, 0.16f, 0.62f), {60, 0, 0});

        auto weather = [&](const char* name, const char* preset) {
            // Half the screen's height up puts the emitter on the top edge, at 6.985 when the root
            // stands at the origin.
            zx::GameObject& o = Child(root, name, {0.0f, kScreenHeight / 2.0f, 0.0f});
            auto& p = o.AddComponent<zx::ParticleSystem>();
            p.ApplyPreset(preset);
            p.sortingOrder = kWeatherOrder;
            o.SetActive(false);
            return &o;
        };
        env.HeavyRainParticle = weather("HeavyRain", "heavyRain");
        env.LightRainParticle = weather("LightRain", "rain");
        env.SnowParticle = weather("Snow", "snow");

        zx::GameObject& lights = Child(root, "NightStreetLights");
        const float x =
            (ArtLayout::WallInnerX() + ArtLayout::kWallWidth + 0.3f) * WorldPerSpriteUnit();
        for (int i = 0; i < 4; ++i) {
            // Even lamps go left and odd ones right. The division i / 2 drops the remainder, so
            // lamps 0 and 1 begin at y = 9 and lamps 2 and 3 at y = 0, half of the 18-unit run
            // between the markers apart.
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            const float y = 9.0f - static_cast<float>(i / 2) * 9.0f;
            zx::GameObject& start = Child(lights, zx::Format("Start{0}", i), {side * x, 9.0f, 0});
            zx::GameObject& end = Child(lights, zx::Format("End{0}", i), {side * x, -9.0f, 0});
            zx::GameObject& lamp =
                Glow(engine, lights, zx::Format("StreetLight{0}", i), {side * x, y, 0.0f},
                     {3.0f, 3.0f}, zx::Color(1.0f, 0.85f, 0.5f, 0.45f), kHeadlightOrder);
            auto& moving = lamp.AddComponent<MovingStreetLight>();
            moving.startMarker = &start;
            moving.endMarker = &end;
            // The step is per frame: at 60 frames a second this keeps pace with the road.
            moving.speedModifier = kScreenHeight / 60.0f;
        }
        lights.SetActive(false);
        env.NightStreetLights = &lights;

        env.FlashManager = &BuildLightning(engine, root);

        zx::GameObject& sign = Child(root, "Sign", {0.0f, 0.0f, 0.0f});
        sign.AddComponent<SignLayerFix>();
        sign.SetActive(false);
        env.Sign = &sign;
    });
}

}  // namespace

float WorldPerSpriteUnit() {
    return kScreenHeight / 19.2f;
}

float LaneCenterX(int lane) {
    return ArtLayout::LaneCenterX(lane) * WorldPerSpriteUnit();
}

VehicleFit FitVehicleTemplate(const zx::Sprite& sprite) {
    return FitVehicleToSprite(sprite, kStripDepth);
}

// The root carries the rigid body, the picture and the trigger, while three tagged children carry
// boxes that are not made triggers. The children stay at the root's origin and offset their boxes
// instead, so the fit's centres apply unchanged. The returned pointers are to components on these
// objects and are good only while those exist.
VehicleBody BuildVehicleBody(zx::GameObject& root, const zx::Sprite& sprite,
                             const VehicleFit& fit) {
    VehicleBody body;
    body.sprite = &sprite;
    root.AddComponent<zx::RigidBody>();
    body.renderer = &root.AddComponent<zx::SpriteRenderer>();
    body.renderer->SetSprite(&sprite);
    body.renderer->sortingOrder = kCarOrder;
    body.trigger = &root.AddComponent<zx::BoxShape>();
    body.trigger->SetTrigger(true);
    body.trigger->SetSize(fit.triggerSize.xy());
    auto shape = [&](const char* name, const char* tag, zx::Vec3 centre, zx::Vec3 size) {
        zx::GameObject& o = Child(root, name);
        o.tag = tag;
        auto& box = o.AddComponent<zx::BoxShape>();
        box.SetCentre(centre.xy());
        box.SetSize(size.xy());
        return &box;
    };
    body.body = shape("Body", "body", fit.bodyCenter, fit.bodySize);
    body.front = shape("Front", "front", fit.frontCenter, fit.frontSize);
    body.back = shape("Back", "back", fit.backCenter, fit.backSize);
    return body;
}

// Copies pointers only, so the VehicleBody itself can be a short-lived local, as it is in
// RegisterCar.
void VehicleBody::HandTo(Vehicle& vehicle) const {
    vehicle.GameplaySprite = sprite;
    vehicle.VehicleSpriteRendererToOverride = renderer;
    vehicle.BodyTrigger = trigger;
    vehicle.BodyCollider = body;
    vehicle.FrontCollider = front;
    vehicle.BackCollider = back;
}

// The car effects are registered before the cars, so the skid-mark templates are known by the time
// a player's car is built and asks for its emitters. Each catalogue entry is copied as it is
// registered, and the same makeCar serves them all.
void RegisterRoadTemplates(zx::Engine& engine, PlayableVehicleLibrary& catalogue,
                           CarComponentMaker makeCar) {
    RegisterRoadChunk(engine);
    RegisterBankChunks(engine);
    RegisterDespawnColliders(engine);
    RegisterLaneSpawn(engine);
    RegisterAddonPositions(engine);
    RegisterEnvironment(engine);
    RegisterCarEffects(engine);
    for (const PlayableVehicleData& car : catalogue.PlayableVehicles)
        RegisterCar(engine, car, makeCar);
}

LazyVehicleFit::LazyVehicleFit(zx::Engine& engine, std::string spriteName)
    : engine_(engine), spriteName_(std::move(spriteName)) {}

// Looks the picture up and measures it on the first call only. Setting tried_ before the lookup
// means a missing picture isn't asked for again either: null comes back each time and fit_ is
// never measured. Call this before using the fit, as RegisterCar does.
const zx::Sprite* LazyVehicleFit::sprite() {
    if (!tried_) {
        tried_ = true;
        sprite_ = Art::EnsureSprite(engine_, spriteName_);
        if (sprite_)
            fit_ = FitVehicleTemplate(*sprite_);
    }
    return sprite_;
}

// Writes the pixel sizes into the catalogue itself, leaving an entry untouched when its picture is
// missing. Run it before RegisterRoadTemplates if built cars are to carry the sizes, since
// RegisterCar copies each entry.
void MeasureStorePictures(zx::Engine& engine, PlayableVehicleLibrary& catalogue) {
    for (PlayableVehicleData& car : catalogue.PlayableVehicles)
        if (const zx::Sprite* picture = Art::EnsureSprite(engine, car.StoreSprite))
            car.UncompressedSpriteSize = {static_cast<float>(picture->pixelWidth()),
                                          static_cast<float>(picture->pixelHeight())};
}

Road& BuildRoad(zx::Engine& engine) {
    zx::GameObject& object = engine.CreateObject("Road");
    // Puts the road's origin on the screen's bottom edge, y = -6.985.
    object.transform().SetPosition({0.0f, -kScreenHeight / 2.0f, 0.0f});
    auto& road = object.AddComponent<Road>();
    road.RoadChunkPrefab = std::string(RoadTemplateNames::RoadChunk);
    road.Horizon = 2.0f;
    road.timeUntilFullSpeed = 10.0f;
    road.TutorialSpeedFactor = 0.8f;
    return road;
}

// The first call reads name and the second moves from it, so they cannot be swapped. The picture
// is passed as a function, which puts off fetching it until it is needed. When extra is given it
// runs last, on a finished chunk, and can rely on the chunk's parts being there.
void RegisterRoadChunkVariant(zx::Engine& engine, std::string name,
                              std::function<void(zx::GameObject& root)> extra) {
    RoadChunk::RegisterTemplateSprite(engine, name, [&engine] { return RoadChunkSprite(engine); });
    engine.RegisterTemplate(std::move(name), [=, &engine](zx::GameObject& root) {
        BuildRoadChunk(root, RoadChunkSprite(engine));
        if (extra)
            extra(root);
    });
}

// Registration and BuildLaneBanks both take their names from here, which keeps them matching:
// "Begin" with left true gives "Bank Begin Left".
std::string BankChunkName(std::string_view part, bool left) {
    return zx::Format("Bank {0} {1}", part, left ? "Left" : "Right");
}

LaneBankSpawner& BuildLaneBanks(zx::Engine& engine, Road& road) {
    zx::GameObject& root = engine.CreateObject("LaneBankSpawner");
    auto& spawner = root.AddComponent<LaneBankSpawner>();
    spawner.MinimumSwitchDelay = 6.0f;
    spawner.MaximumSwitchDelay = 12.0f;
    // Each bank's inner edge meets the outer face of the road's wall.
    const float x =
        (ArtLayout::WallInnerX() + ArtLayout::kWallWidth + ArtLayout::kBankWidth / 2.0f) *
        WorldPerSpriteUnit();
    for (bool left : {true, false}) {
        zx::GameObject& o = engine.CreateObject(left ? "LeftLaneBank" : "RightLaneBank");
        // Switched off before the LaneBank is added and left off on return, so the bank isn't
        // active while its fields are being filled in.
        o.SetActive(false);
        o.transform().SetPosition({left ? -x : x, 0.0f, 0.0f});
        auto& bank = o.AddComponent<LaneBank>();
        bank.IsLeft = left;
        bank.Road = &road;
        bank.BankBeginRoadChunkPrefab = BankChunkName("Begin", left);
        bank.BankRepeatRoadChunkPrefab = BankChunkName("Repeat", left);
        bank.BankEndRoadChunkPrefab = BankChunkName("End", left);
        // It starts at the screen's top edge and keeps a screen's length laid above that.
        bank.initialOffset = kScreenHeight / 2.0f;
        bank.Horizon = kScreenHeight / 2.0f;
        (left ? spawner.LeftLaneBank : spawner.RightLaneBank) = &bank;
    }
    return spawner;
}

// Builds the points from lane 0 upward. A point that fails to instantiate is skipped, so the row
// can be shorter than kLaneCount and an index in it may then differ from the lane; the object's
// name still gives the lane number.
std::vector<LaneSpawn*> BuildLaneSpawnRow(zx::Engine& engine, zx::Transform& parent, float y) {
    std::vector<LaneSpawn*> row;
    for (int lane = 0; lane < ArtLayout::kLaneCount; ++lane) {
        zx::GameObject* point = engine.Instantiate(RoadTemplateNames::LaneSpawn, &parent);
        if (!point)
            continue;
        point->name = zx::Format("Lane{0}", lane);
        // This sets the world position, so y is a world height and not an offset from parent.
        point->transform().SetPosition({LaneCenterX(lane), y, 0.0f});
        row.push_back(point->GetComponent<LaneSpawn>());
    }
    return row;
}

}  // namespace Zandrix
