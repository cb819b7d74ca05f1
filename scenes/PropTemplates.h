#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Engine.h"

namespace Zandrix {

class PropLibrary;

/// Names of the prop templates the chase's roadblocks ask for.
namespace PropTemplateNames {
inline constexpr std::string_view WoodenBarrier = "Prop_Barrier";
inline constexpr std::string_view ConcreteBarrier = "Prop_ConcreteBarrier";
/// The chicken-coop lane-bank chunk, and what its building lets loose.
inline constexpr std::string_view ChickenCoop = "Chicken Coop Chunk";
inline constexpr std::string_view Chicken = "Chicken";
inline constexpr std::string_view Feather = "Feather";
}  // namespace PropTemplateNames

/// Registers the natural roadside props (thin and wide, hard and soft, side-only ones, an
/// exploding drum, a flying cone, two immovable houses), the chicken-coop chunk with its
/// chickens and feathers, and the two roadblock barriers, each
/// with its picture, broken look, crash sound and colliders, and returns the prop library
/// that names them, with each natural prop's flags recorded.
std::shared_ptr<PropLibrary> RegisterPropTemplates(zx::Engine& engine);

}  // namespace Zandrix
