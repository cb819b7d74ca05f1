#include "scenes/PropTemplates.h"

#include <string>
#include <vector>

#include "art/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/RoadTemplates.h"
#include "traffic/ConcreteBarrier.h"
#include "traffic/ExplodingProp.h"
#include "traffic/FlyingProp.h"
#include "traffic/PropLibrary.h"

namespace Zandrix {
namespace {

using Size = PropSpawner::PropType;

// Props draw over the road and the lane banks, under the cars; the chunk sorts them by height.
constexpr int kPropOrder = 3;

enum class Kind { Plain, Exploding, Flying, WoodenBarrier, ConcreteBarrier };

// How one prop template is made: its picture, its class and the flags of its Prop.
struct PropRecipe {
    std::string name;
    std::string sprite;
    Kind kind = Kind::Plain;
    Size size = Size::Thin;
    std::string brokenSprite;
    std::string sound;
    bool hard = false;
    bool immovable = false;
    bool leftOnly = false;
    bool rightOnly = false;
    bool tutorial = false;
    bool flipped = false;
    int coins = 0;
    float scale = 1.0f;
    // Trigger boxes in the picture's units, centre and size; none: one over the whole picture.
    std::vector<std::pair<zx::Vec2, zx::Vec2>> boxes;

    PropRecipe(std::string templateName, std::string picture, Size sizeClass = Size::Thin)
        : name(std::move(templateName)), sprite(std::move(picture)), size(sizeClass) {}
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

void RegisterProp(zx::Engine& engine, const PropRecipe& recipe) {
    const zx::Sprite* sprite = Art::EnsureSprite(engine, recipe.sprite);
    if (!sprite) {
        zx::Log::Error(
            zx::Format("No sprite \"{0}\" for the prop {1}", recipe.sprite, recipe.name));
        return;
    }
    const zx::Sprite* broken =
        recipe.brokenSprite.empty() ? nullptr : Art::EnsureSprite(engine, recipe.brokenSprite);
    auto clip = recipe.sound.empty() ? nullptr : Art::EnsureSound(engine, recipe.sound);
    const float s = WorldPerSpriteUnit() * recipe.scale;
    engine.RegisterTemplate(recipe.name, [=](zx::GameObject& root) {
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
            body.SetMass(recipe.kind == Kind::Flying ? 0.2f : 2.0f);
            body.SetDrag(2.0f);
            auto& solid = root.AddComponent<zx::BoxShape>();
            solid.SetSize(sprite->size() * 0.8f);
        }
        std::vector<std::pair<zx::Vec2, zx::Vec2>> boxes = recipe.boxes;
        if (boxes.empty())
            boxes.push_back({{}, sprite->size()});
        for (const auto& [centre, size] : boxes) {
            auto& trigger = root.AddComponent<zx::BoxShape>();
            trigger.SetTrigger(true);
            trigger.SetCentre(recipe.flipped ? zx::Vec2{-centre.x, centre.y} : centre);
            trigger.SetSize(size);
        }
        Prop& prop = AddProp(root, recipe.kind);
        prop.type = recipe.size;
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
        if (recipe.kind == Kind::Exploding) {
            zx::GameObject& blast = zx::CreateObject("Explosion");
            blast.transform().SetParent(&root.transform(), false);
            auto& particles = blast.AddComponent<zx::ParticleSystem>();
            particles.ApplyPreset("explosion");
            particles.playOnAwake = false;
            particles.looping = false;
            particles.sortingOrder = 40;
        }
        prop.PopulateAudioSources();
    });
}

std::vector<PropRecipe> NaturalPropRecipes() {
    // A street light: its post and its lamp head.
    const std::vector<std::pair<zx::Vec2, zx::Vec2>> light = {{{0.0f, -0.2f}, {0.2f, 0.8f}},
                                                              {{0.0f, 0.49f}, {0.3f, 0.3f}}};
    using R = PropRecipe;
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

}  // namespace

std::shared_ptr<PropLibrary> RegisterPropTemplates(zx::Engine& engine) {
    auto library = std::make_shared<PropLibrary>();
    for (const PropRecipe& recipe : NaturalPropRecipes()) {
        RegisterProp(engine, recipe);
        library->NaturalProps.push_back(
            {recipe.name, recipe.size, recipe.leftOnly, recipe.rightOnly, recipe.immovable});
    }
    RegisterProp(engine, PropRecipe(std::string(PropTemplateNames::WoodenBarrier), "Prop_Barrier")
                             .As(Kind::WoodenBarrier)
                             .Broken("Prop_Barrier_Broken")
                             .Sound("Prop_Crash_Wood"));
    RegisterProp(engine,
                 PropRecipe(std::string(PropTemplateNames::ConcreteBarrier), "Prop_ConcreteBarrier")
                     .As(Kind::ConcreteBarrier)
                     .Sound("Crashed_Into_Roadblock"));
    library->WoodenBarrier = PropTemplateNames::WoodenBarrier;
    library->ConcreteBarrier = PropTemplateNames::ConcreteBarrier;
    return library;
}

}  // namespace Zandrix
