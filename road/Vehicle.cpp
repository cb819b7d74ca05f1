/*
 * Sets up a car's sprite when it starts, and holds the authoring steps that fit its colliders,
 * headlights and add-on anchors to that sprite. Fitting scans the opaque pixels for the body and
 * the strips' widths and uses the sprite's bounds for the rest. The add-on step makes a fresh
 * anchor object, links it to the car, has it place itself through the car's position methods and
 * then copies its anchors into the car's holder fields. The gameplay sprite is the shared input,
 * so it must be set before either authoring step for useful results.
 */
#include "road/Vehicle.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "road/RoadServices.h"
#include "road/SpriteFitting.h"

namespace Zandrix {

namespace {

// Empty references are skipped, so a template may lack any of its anchors or headlights.
void SetLocalPosition(const zx::Ref<zx::GameObject>& object, zx::Vec3 p) {
    if (zx::GameObject* o = object.Get())
        o->transform().SetLocalPosition(p);
}

}  // namespace

void Vehicle::OnStart() {
    if (VehicleSpriteRendererToOverride)
        ApplyGameplaySprite();
    // Runs whether or not there is a renderer to override.
    if (zx::GameObject* exhaust = ExhaustPipeSmokeHolder.Get())
        exhaust->SetActive(false);
}

void Vehicle::ApplyGameplaySprite() {
    zx::SpriteRenderer* renderer = VehicleSpriteRendererToOverride.Get();
    if (!renderer)
        return;
    renderer->SetSprite(GameplaySprite);
    // The scale is reset before the viewport scaling is applied; the other way round, the reset
    // would overwrite a scale set by that step.
    renderer->transform().SetLocalScale(zx::Vec3::One());
    road::AddViewportScaling(renderer->gameObject());
}

zx::Vec3 Vehicle::BoundsCenter() const {
    return GameplaySprite ? zx::Vec3(GameplaySprite->boundsCenter(), 0.0f) : zx::Vec3();
}

zx::Vec3 Vehicle::BoundsExtents() const {
    return GameplaySprite ? zx::Vec3(GameplaySprite->boundsExtents(), 0.0f) : zx::Vec3();
}

// The four tyres sit at 85 % of the half width and half a unit in from the front or rear edge.
// With half sizes (1, 2) this one is at (0.85, 1.5) and the top left one at (-0.85, 1.5). Front
// tyres have z 0.05 and rear ones 0.25.
zx::Vec3 Vehicle::TopRightTirePosition() const {
    const zx::Vec3 e = BoundsExtents();
    return {e.x - 0.15f * e.x, e.y - 0.5f, e.z + 0.05f};
}

zx::Vec3 Vehicle::TopLeftTirePosition() const {
    const zx::Vec3 e = BoundsExtents();
    return {e.x - 1.85f * e.x, e.y - 0.5f, e.z + 0.05f};
}

zx::Vec3 Vehicle::BottomRightTirePosition() const {
    const zx::Vec3 e = BoundsExtents();
    return {-e.x + 1.85f * e.x, -e.y + 0.5f, -e.z + 0.25f};
}

zx::Vec3 Vehicle::BottomLeftTirePosition() const {
    const zx::Vec3 e = BoundsExtents();
    return {-e.x + 0.15f * e.x, -e.y + 0.5f, -e.z + 0.25f};
}

// The x terms cancel to 0, which puts the dust on the centre line, 0.2 units ahead of the rear
// edge.
zx::Vec3 Vehicle::SandDustPosition() const {
    const zx::Vec3 e = BoundsExtents();
    return {-e.x + e.x, -e.y + 0.2f, -e.z};
}

zx::Vec3 Vehicle::EnginePosition() const {
    const zx::Vec3 e = BoundsExtents();
    return {0.0f, e.y - 0.5f, 0.0f};
}

// Halfway out on the left side, exactly on the rear edge: (-0.5, -2) for half sizes (1, 2).
zx::Vec3 Vehicle::ExhaustPipePosition() const {
    const zx::Vec3 e = BoundsExtents();
    return {-0.5f * e.x, -e.y, 0.0f};
}

// The field has the same name as its class and hides it here, so the type needs the Zandrix::
// prefix.
void Vehicle::PopuplateVehicleAddonPositions() {
    VehicleAddonPositions =
        gameObject().GetComponentInChildren<Zandrix::VehicleAddonPositions>(true);
}

void Vehicle::ProcessVehicleAddons() {
    if (Zandrix::VehicleAddonPositions* old = VehicleAddonPositions.Get())
        zx::Destroy(old->gameObject());
    // Cleared before the copy is made, so a failed copy leaves the field empty and not pointing at
    // the destroyed anchors.
    VehicleAddonPositions.Reset();
    zx::GameObject* copy = gameObject().engine().Instantiate(kAddonPositionsTemplate, &transform());
    auto* anchors = copy ? copy->GetComponent<Zandrix::VehicleAddonPositions>() : nullptr;
    if (!anchors) {
        zx::Log::Error(
            "The \"Vehicle Addon Positions\" resource has no VehicleAddonPositions component");
        return;
    }
    VehicleAddonPositions = anchors;
    // The car must be linked first: ProcessPositions returns without placing anything while its
    // Vehicle is empty, and the tyres hold a link of their own.
    anchors->PopulateVehicle(this);
    anchors->ProcessPositions();
    // Without tyres in the template the car keeps its previous SuperTiresHolder; the other holders
    // are overwritten even by an empty anchor.
    if (anchors->TirePositions)
        SuperTiresHolder = &anchors->TirePositions->gameObject();
    DustParticlesHolder = anchors->OffroadSandDustPosition;
    EngineSmokeHolder = anchors->EngineSmokePosition;
    EngineSparksHolder = anchors->EngineSparksPosition;
    ExhaustPipeSmokeHolder = anchors->ExhaustPipeSmokePosition;
    // These effects start hidden. EngineSmokeHolder is left out because it is only the parent for
    // smoke spawned later.
    for (const zx::Ref<zx::GameObject>* off :
         {&SuperTiresHolder, &DustParticlesHolder, &ExhaustPipeSmokeHolder, &EngineSparksHolder})
        if (zx::GameObject* o = off->Get())
            o->SetActive(false);
}

void Vehicle::FitCollidersToSprite() {
    if (!BodyCollider || !FrontCollider) {
        // If either collider is unset, both are taken from the car's own box shapes, the first as
        // body and the second as front, so the component order matters.
        const auto shapes = gameObject().GetComponents<zx::BoxShape>();
        if (shapes.size() < 2) {
            zx::Log::Error(zx::Format("{0} has missing colliders", name()));
            return;
        }
        BodyCollider = shapes[0];
        FrontCollider = shapes[1];
    }
    ApplyGameplaySprite();
    if (!GameplaySprite) {
        zx::Log::Error(zx::Format("{0} has no gameplay sprite to fit", name()));
        return;
    }
    const zx::Image& image = GameplaySprite->image();
    zx::Log::Info(zx::Format("Texture height: {0}, width: {1}", image.height, image.width));
    const OpaqueEdges edges = ScanOpaqueEdges(image, true);
    const zx::Vec2 bodyCentre = edges.BodyCenter();
    const zx::Vec2 bodySize = edges.BodySize();
    // Multiplying by 100 turns units back into pixels for the log: 1.59 is shown as 159.
    zx::Log::Info(zx::Format("Size: ({0}, {1}), offset: ({2}, {3})", bodySize.x * 100.0f,
                             bodySize.y * 100.0f, bodyCentre.x * 100.0f, bodyCentre.y * 100.0f));

    zx::BoxShape& body = *BodyCollider;
    body.SetCentre(bodyCentre);
    body.SetSize(bodySize);

    zx::BoxShape& front = *FrontCollider;
    // The depth is read before the resize because the strip keeps it; only its width follows the
    // body.
    const float frontDepth = front.size().y;
    front.SetSize({bodySize.x - 2.0f * frontDepth, frontDepth});
    // A strip on a child object is moved to the origin so that its centre can be given in the
    // car's space. For a strip on the car itself the same reset would move the car.
    if (&front.gameObject() != &gameObject())
        front.transform().SetLocalPosition({});
    front.SetCentre({bodyCentre.x, bodyCentre.y + bodySize.y / 2.0f});

    const zx::Vec3 c = BoundsCenter();
    const zx::Vec3 e = BoundsExtents();
    if (zx::BoxShape* trigger = BodyTrigger.Get()) {
        // Half sizes (1, 2) give a trigger of 2.2 x 4.4.
        trigger->SetSize(zx::Vec2(e.x * 2.0f, e.y * 2.0f) * 1.1f);
        trigger->SetCentre({});
    }
    if (zx::BoxShape* back = BackCollider.Get()) {
        // The back strip keeps its own depth, which may differ from the front one's.
        const float backDepth = back->size().y;
        back->SetSize({bodySize.x - 2.0f * backDepth, backDepth});
        if (&back->gameObject() != &gameObject())
            back->transform().SetLocalPosition({});
        const zx::Vec3 m = c + e;
        back->SetCentre({-e.x + m.x, -e.y + backDepth / 2.0f});
    }
    FitHeadlights();
}

// Needs only the sprite's bounds, so it can also run without the collider fit. Without a sprite
// both headlights land at (0, -0.5, 0).
void Vehicle::FitHeadlights() {
    const zx::Vec3 c = BoundsCenter();
    const zx::Vec3 e = BoundsExtents();
    SetLocalPosition(RightHeadlight, RightHeadlightPosition(c, e));
    SetLocalPosition(LeftHeadlight, LeftHeadlightPosition(c, e));
}

// Needs PopulateVehicle first. Engine smoke and sparks share one position on purpose of the same
// call, EnginePosition.
void VehicleAddonPositions::ProcessPositions() {
    Zandrix::Vehicle* v = Vehicle.Get();
    if (!v)
        return;
    SetLocalPosition(OffroadSandDustPosition, v->SandDustPosition());
    SetLocalPosition(EngineSmokePosition, v->EnginePosition());
    SetLocalPosition(ExhaustPipeSmokePosition, v->ExhaustPipePosition());
    SetLocalPosition(EngineSparksPosition, v->EnginePosition());
    if (Zandrix::TirePositions* tires = TirePositions.Get())
        tires->ProcessPositions();
}

// Links the tyres as well, because TirePositions reads its own Vehicle and does not ask its
// parent.
void VehicleAddonPositions::PopulateVehicle(Zandrix::Vehicle* vehicle) {
    Vehicle = vehicle;
    if (Zandrix::TirePositions* tires = TirePositions.Get())
        tires->Vehicle = vehicle;
}

// Does nothing until a car is linked; each tyre reference may be empty on its own.
void TirePositions::ProcessPositions() {
    Zandrix::Vehicle* v = Vehicle.Get();
    if (!v)
        return;
    SetLocalPosition(TopRightTire, v->TopRightTirePosition());
    SetLocalPosition(TopLeftTire, v->TopLeftTirePosition());
    SetLocalPosition(BottomRightTire, v->BottomRightTirePosition());
    SetLocalPosition(BottomLeftTire, v->BottomLeftTirePosition());
}

}  // namespace Zandrix
