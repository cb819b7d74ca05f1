/*
 * Reacts to colliders touching a roadblock: entering props are destroyed, while a train crossing
 * pushes the roadblock upward for as long as its age, summed from frame times, stays under the
 * limit.
 */
#include "traffic/PoliceRoadblockTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "road/RoadServices.h"
#include "traffic/ExplodingProp.h"

namespace Zandrix {

// The component is searched up the parents, and the object holding it is destroyed, so touching a
// child collider removes the whole prop.
void PoliceRoadblockTrigger::DestroyExplodingProp(zx::BoxShape& other) {
    if (ExplodingProp* prop = other.gameObject().GetComponentInParent<ExplodingProp>())
        prop->gameObject().engine().Destroy(prop->gameObject());
}

bool PoliceRoadblockTrigger::IsTrainCrossingCollider(const zx::BoxShape& other) {
    return other.attachedRigidBody() && road::IsInTrainCrossing(other.gameObject());
}

void PoliceRoadblockTrigger::MoveUp(zx::GameObject& object) {
    zx::Log::Error("Inside train crossing, moving up");
    object.transform().Translate({0.0f, 1.0f, 0.0f});
}

void PoliceRoadblockTrigger::OnFrame() {
    liveTime += zx::Time::deltaTime();
}

void PoliceRoadblockTrigger::OnTriggerEnter(zx::BoxShape& other) {
    DestroyExplodingProp(other);
}

// Each call moves one unit, so a long overlap takes several calls; from an age of 1 s the position
// is left alone.
void PoliceRoadblockTrigger::OnTriggerStay(zx::BoxShape& other) {
    if (liveTime < LiveTimeToleranceForRelocation && IsTrainCrossingCollider(other))
        MoveUp(gameObject());
}

}  // namespace Zandrix
