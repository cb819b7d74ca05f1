/*
 * Turns short recipes into spawnable roadside props, and builds the chicken coop chunk by hand
 * because it has many parts. A recipe names the pictures, sound, class and flags; its template
 * builder reads them when a copy is made and fills one Prop. Natural props are also listed in the
 * PropLibrary with their size and side limits, so a spawner can choose one by name without
 * building it. Barriers, the coop and the set pieces go into the library outside that list. Sizes
 * and offsets are in picture units, and a scale on the root or variant takes them to world size.
 */
#include "scenes/PropTemplates.h"

#include <string>
#include <vector>

#include "art/Assets.h"
#include "art/Sprites.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "road/RoadChunk.h"
#include "scenes/RoadTemplates.h"
#include "scenes/SetPieceTemplates.h"
#include "traffic/Chicken.h"
#include "traffic/ChickenCoop.h"
#include "traffic/ChickenCoopBuilding.h"
#include "traffic/ConcreteBarrier.h"
#include "traffic/ExplodingProp.h"
#include "traffic/FlyingProp.h"
#include "traffic/PropLibrary.h"

namespace Zandrix {
namespace {

using Size = PropSpawner::PropType;

// Props draw over the road and the lane banks, under the cars; the chunk sorts them by height.
constexpr int kBankOrder = 1;
// Stays under the pick-ups, which draw at 5; the coop's gate uses the next number, 4.
constexpr int kPropOrder = 3;
// Freed chickens and feathers walk under the cars.
constexpr int kChickenOrder = 9;

// Decides both the Prop class and the physics: Exploding and Flying props get a dynamic body and a
// solid box, the rest a kinematic body with triggers only. Flying props are also the only ones not
// marked breakable.
enum class Kind { Plain, Exploding, Flying, WoodenBarrier, ConcreteBarrier };

// How one prop template is made: its picture, its class and the flags of its Prop.
struct PropRecipe {
    // Both the template's name and the key the library lists, so it must be unique among
    // templates.
    std::string name;
    std::string sprite;
    Kind kind = Kind::Plain;
    Size size = Size::Thin;
    // May stay empty: the prop then has no picture to change to after a crash, as with the houses.
    std::string brokenSprite;
    // May stay empty: no audio source is added then.
    std::string sound;
    bool hard = false;
    bool immovable = false;
    // The side limits go to the built Prop and, for natural props, to the library entry too, so
    // the side is known before a copy exists.
    bool leftOnly = false;
    bool rightOnly = false;
    bool tutorial = false;
    bool flipped = false;
    int coins = 0;
    // Multiplies the world scale of the root, so the picture and its boxes grow together: the big
    // bush is the bush picture at 1.6.
    float scale = 1.0f;
    // Trigger boxes in the picture's units, centre and size; none: one over the whole picture.
    std::vector<std::pair<zx::Vec2, zx::Vec2>> boxes;

    PropRecipe(std::string templateName, std::string picture, Size sizeClass = Size::Thin)
        : name(std::move(templateName)), sprite(std::move(picture)), size(sizeClass) {}
    // Like the setters below, this assigns first and then yields the recipe itself through the
    // comma operator, which lets calls be chained in one expression.
    PropRecipe& As(Kind k) { return kind = k, *this; }
    PropRecipe& Broken(std::string picture) { return brokenSprite = std::move(picture), *this; }
    PropRecipe& Sound(std::string clip) { return sound = std::move(clip), *this; }
    PropRecipe& Hard() { return hard = true, *this; }
    PropRecipe& Immovable() { return immovable = true, *this; }
    PropRecipe& LeftOnly() { return leftOnly = true, *this; }
    PropRecipe& RightOnly() { return rightOnly = true, *this; }
    PropRecipe& InTutorial() { return tutorial = true, *this; }
    PropRecipe& Flipped() { return flipped = true, *this; }
    PropRecipe& Coins(int amount) { return coins = amount, *this; }
    PropRecipe& Scale(float factor) { return scale = factor, *this; }
    PropRecipe& Boxes(std::vector<std::pair<zx::Vec2, zx::Vec2>> b) {
        return boxes = std::move(b), *this;
    }
};

// Returns the common base, so the caller can fill the shared fields without knowing which class
// was added; settings of a single class belong in its case here.
Prop& AddProp(zx::GameObject& root, Kind kind) {
    switch (kind) {
        case Kind::Exploding: {
            auto& drum = root.AddComponent<ExplodingProp>();
            drum.explosionDelay = 0.6f;
            return drum;
        }
        case Kind::Flying:
            return root.AddComponent<FlyingProp>();
        case Kind::WoodenBarrier:
            return root.AddComponent<WoodenBarrier>();
        case Kind::ConcreteBarrier:
            return root.AddComponent<ConcreteBarrier>();
        case Kind::Plain:
            break;
    }
    return root.AddComponent<Prop>();
}

// The builder keeps its own copy of the recipe, because the caller's recipes are temporaries that
// are gone when the first copy is spawned. The engine is held by reference and must outlive the
// templates.
void RegisterProp(zx::Engine& engine, const PropRecipe& recipe) {
    const float s = WorldPerSpriteUnit() * recipe.scale;
    // The pictures and the sound are made at the first copy, in a run, not at start.
    engine.RegisterTemplate(recipe.name, [&engine, recipe, s](zx::GameObject& root) {
        const zx::Sprite* sprite = Art::EnsureSprite(engine, recipe.sprite);
        if (!sprite) {
            // The root is left without components in this case, so no half-built prop takes part
            // in the road.
            zx::Log::Error(
                zx::Format("No sprite \"{0}\" for the prop {1}", recipe.sprite, recipe.name));
            return;
        }
        const zx::Sprite* broken =
            recipe.brokenSprite.empty() ? nullptr : Art::EnsureSprite(engine, recipe.brokenSprite);
        auto clip = recipe.sound.empty() ? nullptr : Art::EnsureSound(engine, recipe.sound);
        root.transform().SetLocalScale({s, s, 1.0f});
        auto& renderer = root.AddComponent<zx::SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.sortingOrder = kPropOrder;
        renderer.flipX = recipe.flipped;
        // A body of its own, so that clearing zones and lane-bank chunks meet it; the props
        // that get pushed are dynamic, the others ride the road as they are.
        auto& body = root.AddComponent<zx::RigidBody>();
        const bool pushed = recipe.kind == Kind::Exploding || recipe.kind == Kind::Flying;
        body.SetKinematic(!pushed);
        if (pushed) {
            // A cone weighs a tenth of a drum, so the same push sends it off much faster; the drag
            // slows both down again.
            body.SetMass(recipe.kind == Kind::Flying ? 0.2f : 2.0f);
            body.SetDrag(2.0f);
            auto& solid = root.AddComponent<zx::BoxShape>();
            // The solid box is smaller than the trigger over the whole picture. On a picture 1.0
            // wide it is 0.8 wide, so the trigger reaches 0.1 further on each side and is met
            // before the solid part.
            solid.SetSize(sprite->size() * 0.8f);
        }
        // A copy is needed because the captured recipe is constant inside the builder, and the
        // default box may have to be added.
        std::vector<std::pair<zx::Vec2, zx::Vec2>> boxes = recipe.boxes;
        if (boxes.empty())
            boxes.push_back({{}, sprite->size()});
        for (const auto& [centre, size] : boxes) {
            auto& trigger = root.AddComponent<zx::BoxShape>();
            trigger.SetTrigger(true);
            // Flipping the renderer mirrors only the picture, so the box centres are mirrored by
            // hand: a centre at x 0.3 moves to -0.3. The street light's boxes sit at x 0 and stay
            // where they are.
            trigger.SetCentre(recipe.flipped ? zx::Vec2{-centre.x, centre.y} : centre);
            trigger.SetSize(size);
        }
        Prop& prop = AddProp(root, recipe.kind);
        prop.type = recipe.size;
        // Null when the recipe names no broken picture.
        prop.PostCrash = broken;
        prop.IsHardProp = recipe.hard;
        prop.IsImmovableProp = recipe.immovable;
        prop.LeftSideOnlyProp = recipe.leftOnly;
        prop.RightSideOnlyProp = recipe.rightOnly;
        prop.IsSpawnedDuringTutorial = recipe.tutorial;
        prop.IsBreakable = recipe.kind != Kind::Flying;
        prop.CoinReward = recipe.coins;
        if (clip) {
            auto& source = root.AddComponent<zx::AudioSource>();
            source.clip = clip;
        }
        // The blast is prepared as a child that stays silent: it neither plays on awake nor loops,
        // so it has to be started by the prop. Its order of 40 puts it above the props, pick-ups
        // and chickens.
        if (recipe.kind == Kind::Exploding) {
            zx::GameObject& blast = zx::CreateObject("Explosion");
            blast.transform().SetParent(&root.transform(), false);
            auto& particles = blast.AddComponent<zx::ParticleSystem>();
            particles.ApplyPreset("explosion");
            particles.playOnAwake = false;
            particles.looping = false;
            particles.sortingOrder = 40;
        }
        // Comes after the audio source has been added; a source added later would not be there to
        // be picked up.
        prop.PopulateAudioSources();
    });
}

// Lists the props that can be chosen for the roadside. The street light has separate boxes for
// post and lamp: the post spans y -0.6 to 0.2 and the lamp 0.34 to 0.64, which leaves a gap
// between them that triggers nothing.
std::vector<PropRecipe> NaturalPropRecipes() {
    // A street light: its post and its lamp head.
    const std::vector<std::pair<zx::Vec2, zx::Vec2>> light = {{{0.0f, -0.2f}, {0.2f, 0.8f}},
                                                              {{0.0f, 0.49f}, {0.3f, 0.3f}}};
    using R = PropRecipe;
    // Recipes without a size are Thin. The street light and the houses are limited to one side;
    // the left light is the right one's picture flipped, under a name of its own.
    return {
        R("Prop Bush", "Prop_Bush")
            .Broken("Prop_Bush_Broken")
            .Sound("Prop_Crash_Leaves")
            .InTutorial(),
        R("Prop Pine", "Prop_TreePine")
            .Broken("Prop_Stump")
            .Sound("Prop_Crash_Wood")
            .Hard()
            .InTutorial()
            .Scale(0.8f),
        R("Prop Cone", "Prop_Cone").As(Kind::Flying).Sound("Prop_Crash_Leaves").InTutorial(),
        R("Prop Drum", "Prop_Drum")
            .As(Kind::Exploding)
            .Broken("Prop_Drum_Broken")
            .Sound("Prop_Crash_Metal")
            .Hard(),
        R("Prop Street Light", "Prop_StreetLight")
            .Broken("Prop_StreetLight_Broken")
            .Sound("Prop_Crash_Metal")
            .Hard()
            .RightOnly()
            .Boxes(light),
        R("Prop Street Light Left", "Prop_StreetLight")
            .Broken("Prop_StreetLight_Broken")
            .Sound("Prop_Crash_Metal")
            .Hard()
            .LeftOnly()
            .Flipped()
            .Boxes(light),
        R("Prop Tree", "Prop_Tree", Size::Wide)
            .Broken("Prop_Stump")
            .Sound("Prop_Crash_Wood")
            .Hard()
            .InTutorial(),
        R("Prop Autumn Tree", "Prop_TreeAutumn", Size::Wide)
            .Broken("Prop_Stump")
            .Sound("Prop_Crash_Wood")
            .Hard(),
        R("Prop Big Bush", "Prop_Bush", Size::Wide)
            .Broken("Prop_Bush_Broken")
            .Sound("Prop_Crash_Leaves")
            .InTutorial()
            .Scale(1.6f),
        R("Prop Shed", "Prop_Shed", Size::Wide)
            .Broken("Prop_Shed_Broken")
            .Sound("Prop_Crash_Metal")
            .Hard()
            .Coins(5),
        R("Prop House", "Prop_House_A", Size::Wide).Sound("Prop_Crash_Wood").Immovable().LeftOnly(),
        R("Prop Blue House", "Prop_House_B", Size::Wide)
            .Sound("Prop_Crash_Wood")
            .Immovable()
            .RightOnly(),
    };
}

// The position is in the parent's local units, so below a scaled variant it counts in picture
// units.
zx::GameObject& Child(zx::GameObject& parent, const std::string& name, zx::Vec3 at = {}) {
    zx::GameObject& child = zx::CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(at);
    return child;
}

// Returns the renderer so that callers can flip it or hand it to the size calculator.
zx::SpriteRenderer& Picture(zx::GameObject& o, const zx::Sprite* sprite, int order) {
    auto& r = o.AddComponent<zx::SpriteRenderer>();
    r.SetSprite(sprite);
    r.sortingOrder = order;
    return r;
}

// Something let loose from the coop: a picture, a body and a trigger, so the despawn
// colliders below the screen take it.
template <class T>
T& Loose(zx::GameObject& root, const zx::Sprite* sprite) {
    // The root's scale also applies to the trigger, whose 0.3 by 0.3 is therefore in picture units
    // and does not depend on the picture's size.
    const float s = WorldPerSpriteUnit();
    root.transform().SetLocalScale({s, s, 1.0f});
    Picture(root, sprite, kChickenOrder);
    root.AddComponent<zx::RigidBody>().SetKinematic(true);
    auto& box = root.AddComponent<zx::BoxShape>();
    box.SetTrigger(true);
    box.SetSize({0.3f, 0.3f});
    // Added last, when the picture, body and trigger are already on the object.
    return root.AddComponent<T>();
}

// Registers the chicken and the feather first, whatever art there is, and then the coop chunk that
// refers to them by name. The library learns the coop's name only if its pictures exist; otherwise
// that field is left untouched.
void RegisterChickenCoop(zx::Engine& engine, PropLibrary& library) {
    engine.RegisterTemplate(
        std::string(PropTemplateNames::Chicken), [&engine](zx::GameObject& root) {
            // Missing frames are left out, so the animation runs with those that exist. The first
            // one found is the starting picture; with none found, the renderer gets a null sprite.
            std::vector<const zx::Sprite*> frames;
            for (const char* frame : {"Chicken_1", "Chicken_2", "Chicken_3"})
                if (const zx::Sprite* f = Art::EnsureSprite(engine, frame))
                    frames.push_back(f);
            auto& chicken = Loose<Chicken>(root, frames.empty() ? nullptr : frames.front());
            chicken.ChickenAnimation = frames;
            chicken.ChickenSpeed = 1.2f;
            chicken.AnimationStep = 0.12f;
        });
    engine.RegisterTemplate(
        std::string(PropTemplateNames::Feather), [&engine](zx::GameObject& root) {
            Loose<Feather>(root, Art::EnsureSprite(engine, "Particle_Feather")).FeatherSpeed = 0.6f;
        });

    // The bank pictures are checked up front because the builder reads the right one's size
    // through its pointer.
    if (!Art::HasSprite("Prop_ChickenCoop") || !Art::HasSprite("Bank_Repeat_Left") ||
        !Art::HasSprite("Bank_Repeat_Right")) {
        zx::Log::Error("No chicken coop pictures in the art");
        return;
    }
    const float s = WorldPerSpriteUnit();
    engine.RegisterTemplate(std::string(PropTemplateNames::ChickenCoop), [=, &engine](
                                                                             zx::GameObject& root) {
        const zx::Sprite* coop = Art::EnsureSprite(engine, "Prop_ChickenCoop");
        const zx::Sprite* gate = Art::EnsureSprite(engine, "Prop_ChickenCoop_Gate");
        const zx::Sprite* banks[2] = {Art::EnsureSprite(engine, "Bank_Repeat_Left"),
                                      Art::EnsureSprite(engine, "Bank_Repeat_Right")};
        auto idle = Art::EnsureSound(engine, "Chicken_Cluck_Loop");
        auto panic = Art::EnsureSound(engine, "Chicken_Panic");
        auto& chunk = root.AddComponent<ChickenCoop>();
        auto& size = root.AddComponent<ChunkPrefabSizeCalculator>();
        // The bank is shifted down by half this length to centre it on the chunk: a picture 10
        // units long would span from -5 to 5.
        const float length = banks[1]->size().y;  // in the pictures' units
        // Both sides are built in every copy, mirrored around the road, and the chunk receives a
        // pointer to each variant.
        for (bool left : {true, false}) {
            zx::GameObject& variant = Child(root, left ? "LeftChickenCoop" : "RightChickenCoop");
            variant.transform().SetLocalScale({s, s, 1.0f});
            // The chunk's origin is its middle; the bank picture spans up from its own.
            zx::GameObject& bank = Child(variant, "Bank", {0.0f, -length / 2.0f, 0.0f});
            auto& bankPicture = Picture(bank, banks[left ? 0 : 1], kBankOrder);
            // Only the right bank is given to the size calculator, the same picture the length was
            // taken from.
            if (!left)
                size.Renderers.emplace_back(&bankPicture);
            // The building stands on the island's inner side, within the car's reach.
            const float x = left ? 1.6f : -1.6f;
            zx::GameObject& building = Child(variant, "ChickenCoopBuilding", {x, 0.0f, 0.0f});
            Picture(building, coop, kPropOrder).flipX = left;  // the house toward the road
            auto& trigger = building.AddComponent<zx::BoxShape>();
            trigger.SetTrigger(true);
            trigger.SetSize({2.8f, 2.2f});
            auto& house = building.AddComponent<ChickenCoopBuilding>();
            house.PropType = Zandrix::PropType::ChickenCoop;
            house.CoinReward = 50;
            house.ChickenPrefab = PropTemplateNames::Chicken;
            house.FeatherPrefabs = {std::string(PropTemplateNames::Feather)};
            house.MinChickens = 4;
            house.MaxChickens = 8;
            house.MinFeathers = 3;
            house.MaxFeathers = 6;
            const float yard = left ? -0.6f : 0.6f;  // the yard, mirrored with the picture
            // The gate hangs at the yard's lower edge and is drawn one order above the building.
            // The house keeps a pointer to it.
            zx::GameObject& door = Child(building, "Gate", {yard, -1.12f, -0.01f});
            Picture(door, gate, kPropOrder + 1);
            house.Gate = &door;
            // Spreads three spawn points in a diagonal through the yard. On the left variant, with
            // the yard at -0.6, they lie at (-0.9, -0.5), (-0.6, 0) and (-0.3, 0.5).
            for (int i = 0; i < 3; ++i)
                house.ChickenSpawns.emplace_back(
                    &Child(building, "ChickenSpawn", {yard + 0.3f * (i - 1), -0.5f + 0.5f * i}));
            // Two points in the middle of the yard, at y -0.2 and 0.2.
            for (int i = 0; i < 2; ++i)
                house.FeatherSpawns.emplace_back(
                    &Child(building, "FeatherSpawn", {yard, 0.4f * i - 0.2f}));
            // Gives each sound a child object and source of its own, so the calm loop and the
            // panic clip can be controlled apart from each other.
            auto sound = [&](const char* name, std::shared_ptr<const zx::AudioClip> clip) {
                auto& source = Child(building, name).AddComponent<zx::AudioSource>();
                source.clip = clip;
                return &source;
            };
            // Only the calm clucking is set to loop and start by itself; the panic source keeps
            // its default settings.
            zx::AudioSource* calm = sound("ChickenIdle", idle);
            calm->loop = true;
            calm->playOnStart = true;
            house.ChickenIdle = calm;
            house.ChickenPanic = sound("ChickenPanic", panic);
            // The size is passed in picture units because the variant already carries the world
            // scale. The right bank's size serves both sides.
            AddIslandPropClearer(variant, banks[1]->size());
            (left ? chunk.LeftChickenCoop : chunk.RightChickenCoop) = &variant;
        }
    });
    library.ChickenCoop = PropTemplateNames::ChickenCoop;
}

}  // namespace

// Registers every prop template and returns the library that names them. The same recipe feeds the
// template and its library entry, which keeps the size and side limits of the two in step.
std::shared_ptr<PropLibrary> RegisterPropTemplates(zx::Engine& engine) {
    auto library = std::make_shared<PropLibrary>();
    for (const PropRecipe& recipe : NaturalPropRecipes()) {
        RegisterProp(engine, recipe);
        // The values are positional and must follow the order of the library entry's fields; three
        // of them are flags in a row, so a swap would still compile.
        library->NaturalProps.push_back(
            {recipe.name, recipe.size, recipe.leftOnly, recipe.rightOnly, recipe.immovable});
    }
    RegisterProp(engine, PropRecipe(std::string(PropTemplateNames::WoodenBarrier), "Prop_Barrier")
                             .As(Kind::WoodenBarrier)
                             .Broken("Prop_Barrier_Broken")
                             .Sound("Prop_Crash_Wood"));
    // Has no broken picture, so its look has nothing to change to after a crash.
    RegisterProp(engine,
                 PropRecipe(std::string(PropTemplateNames::ConcreteBarrier), "Prop_ConcreteBarrier")
                     .As(Kind::ConcreteBarrier)
                     .Sound("Crashed_Into_Roadblock"));
    // This call and the next receive the library itself and add their own template names to it.
    RegisterChickenCoop(engine, *library);
    RegisterSetPieceTemplates(engine, *library);
    library->WoodenBarrier = PropTemplateNames::WoodenBarrier;
    library->ConcreteBarrier = PropTemplateNames::ConcreteBarrier;
    return library;
}

}  // namespace Zandrix
