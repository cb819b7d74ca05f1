#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
    /// Shows the current HUD's object.
    static void Show();
    /// Writes one of the texts of the current HUD; nothing without one.
    static void SetCounter(const std::string& text);
    static void SetJobTypeDescription(const std::string& text);
    static void SetRestrictionDescription(const std::string& text);

    /// Colours of the texts (NeutralColor is read by nothing).
    zx::Color NeutralColor = zx::Color::White();
    zx::Color SuccessColor{0.35f, 0.9f, 0.35f, 1.0f};
    zx::Color FailColor{0.95f, 0.3f, 0.25f, 1.0f};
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

    /// On the job manager's object, so that it finishes with the HUD switched off: the three
    /// texts turn SuccessColor; 1 s of game time later they hide and the done label shows
    /// "JOB " + the job number of that moment + " DONE".
    void Complete();
    /// The three texts hide, progress and kind turn FailColor; the failed label shows unless
    /// the player's car is wrecked (the run's end says it then).
    void Fail();
    /// The three texts white again, both labels hidden (a police-car respawn).
    void Reset();

    /// While a job is ongoing: the three texts show, the labels hide.
    void OnEnabled() override;
};

}  // namespace Zandrix
