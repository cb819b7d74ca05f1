#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zx {
class BoxShape;
class Sprite;
class SpriteRenderer;
}  // namespace zx

namespace Zandrix {

class VehicleAddonPositions;

/// Base of every car on the road: the drivable cars, the traffic and the police. It holds the
/// colliders, headlights, sprites and add-on holders that every car has. At run time it only
/// puts the gameplay sprite on the car's renderer and hides the exhaust smoke when the car
/// starts; the fitting operations below are authoring steps run when templates are made.
///
/// Local space: x to the car's right, y forward, z depth; pixels convert at 100 per unit.
class Vehicle : public zx::Component {
public:
    /// Name of the built-in template that holds the add-on anchors.
    static constexpr const char* kAddonPositionsTemplate = "Vehicle Addon Positions";

    /// The car's body, fitted to the opaque pixels of the sprite.
    zx::Ref<zx::BoxShape> BodyCollider;
    /// A thin strip on the front edge of the body.
    zx::Ref<zx::BoxShape> FrontCollider;
    /// A thin strip inside the rear edge (optional).
    zx::Ref<zx::BoxShape> BackCollider;
    /// Trigger of the sprite's bounds enlarged by 10 % (optional).
    zx::Ref<zx::BoxShape> BodyTrigger;
    /// The two headlight objects.
    zx::Ref<zx::GameObject> RightHeadlight;
    zx::Ref<zx::GameObject> LeftHeadlight;
    /// The glow each headlight of the car shows at night.
    const zx::Sprite* HeadlightSprite = nullptr;
    /// The car seen from above.
    const zx::Sprite* GameplaySprite = nullptr;
    /// The renderer that shows the gameplay sprite (optional).
    zx::Ref<zx::SpriteRenderer> VehicleSpriteRendererToOverride;
    /// Sand dust thrown up while the car scrapes a roadside wall.
    zx::Ref<zx::GameObject> DustParticlesHolder;
    /// The super-tyres look.
    zx::Ref<zx::GameObject> SuperTiresHolder;
    /// Exhaust smoke, hidden when the car starts.
    zx::Ref<zx::GameObject> ExhaustPipeSmokeHolder;
    /// Parent of the engine smoke that damage spawns.
    zx::Ref<zx::GameObject> EngineSmokeHolder;
    /// Engine sparks shown by damage.
    zx::Ref<zx::GameObject> EngineSparksHolder;
    /// The add-on anchors of this car.
    zx::Ref<Zandrix::VehicleAddonPositions> VehicleAddonPositions;

    /// The base start step; subclasses that override OnStart call it first.
    void OnStart() override;

    // Anchor positions in local space, from the gameplay sprite's bounds (zero without one).
    zx::Vec3 TopRightTirePosition() const;
    zx::Vec3 TopLeftTirePosition() const;
    zx::Vec3 BottomRightTirePosition() const;
    zx::Vec3 BottomLeftTirePosition() const;
    zx::Vec3 SandDustPosition() const;
    zx::Vec3 EnginePosition() const;
    zx::Vec3 ExhaustPipePosition() const;

    // Authoring operations (never called while the game runs).
    /// Finds the first add-on anchors on the car or its descendants.
    void PopuplateVehicleAddonPositions();
    /// Replaces the add-on anchors with a fresh copy of the built-in template.
    void ProcessVehicleAddons();
    /// Sizes the colliders to the sprite's opaque pixels, then places the headlights.
    void FitCollidersToSprite();
    /// Places the two headlights half a unit behind the front edge.
    void FitHeadlights();

protected:
    /// The sprite set-up of the start step: gameplay sprite, unit scale, viewport scaling.
    void ApplyGameplaySprite();
    /// Centre and half size of the gameplay sprite's local box (z is 0 for a flat sprite).
    zx::Vec3 BoundsCenter() const;
    zx::Vec3 BoundsExtents() const;
};

/// The add-on anchors of one car; the root of the built-in template "Vehicle Addon Positions".
class VehicleAddonPositions : public zx::Component {
public:
    zx::Ref<Zandrix::Vehicle> Vehicle;
    zx::Ref<zx::GameObject> OffroadSandDustPosition;
    zx::Ref<class TirePositions> TirePositions;
    zx::Ref<zx::GameObject> EngineSmokePosition;
    zx::Ref<zx::GameObject> ExhaustPipeSmokePosition;
    zx::Ref<zx::GameObject> EngineSparksPosition;

    /// Places the anchors at the car's anchor positions, tyres included.
    void ProcessPositions();
    /// Sets the car on itself and on its tyres.
    void PopulateVehicle(Zandrix::Vehicle* vehicle);
};

/// The four tyres of the super-tyres look.
class TirePositions : public zx::Component {
public:
    zx::Ref<Zandrix::Vehicle> Vehicle;
    zx::Ref<zx::GameObject> TopRightTire;
    zx::Ref<zx::GameObject> TopLeftTire;
    zx::Ref<zx::GameObject> BottomRightTire;
    zx::Ref<zx::GameObject> BottomLeftTire;

    /// Places the tyres at the car's four tyre positions.
    void ProcessPositions();
};

}  // namespace Zandrix
