#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Text;
}

namespace Zandrix {

/// The in-run job HUD of the driving screen: the job's progress, what it counts, its
/// restriction, and the done and failed labels at its end.
class JobUIOverview : public zx::Component {
public:
    /// The HUD of the current driving screen, or null.
    static JobUIOverview* Current();
    /// Shows the HUD's object.
    static void Show();
    /// Writes one of the texts of the current HUD; nothing without one.
    static void SetCounter(const std::string& text);
    static void SetJobTypeDescription(const std::string& text);
    static void SetRestrictionDescription(const std::string& text);

    /// After 1 s of game time on the job manager's object, the done label shows "JOB " + the
    /// job number + " DONE".
    static void Complete();
    /// The failed label shows, unless the player's car is wrecked (the run's end says it).
    static void Fail();

    /// Progress, as "3/5" (or "Steal").
    zx::Ref<zx::Text> Counter;
    /// What the job counts ("Seconds", "small vehicles").
    zx::Ref<zx::Text> JobTypeDescription;
    /// The done label, hidden until the job succeeds.
    zx::Ref<zx::Text> JobCompletedLabel;
    /// The failed label, hidden until the job fails.
    zx::Ref<zx::Text> JobFailedLabel;
    /// The restriction and condition line.
    zx::Ref<zx::Text> RestrictionDescription;
};

}  // namespace Zandrix
