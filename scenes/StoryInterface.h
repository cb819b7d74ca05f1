#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

class DrivingSceneCanvasController;
class JobSummary;

/// The driving screen's story widgets: the job HUD at the top left, the headlines of a job that
/// succeeds or fails during the run, and the character's job briefing (portrait and speech box
/// sliding in, a tap anywhere below to go on), all off until a job or a briefing switches them on.
void BuildStoryInterface(zx::Engine& engine, zx::GameObject& panel,
                         DrivingSceneCanvasController& screen);

/// The job summary with its success and failure panels under parent (the end-of-run panel).
JobSummary& BuildJobSummary(zx::Engine& engine, zx::GameObject& parent);

}  // namespace Zandrix
