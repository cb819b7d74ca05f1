// The named particle looks of the game: smoke, sparks, explosions, weather and the like.
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace zx {

namespace {
using Preset = std::function<void(ParticleSystem&)>;
// Alpha defaults to 1, so a colour written with three numbers is opaque.
constexpr Color Rgba(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// The table is built at the first call and then shared. The transparent std::less<> lets
// ApplyPreset look up a string_view without making a string. Each entry sets only the fields that
// differ from what ResetFields leaves, so an entry is only right when run straight after it.
const std::map<std::string, Preset, std::less<>>& Presets() {
    static const std::map<std::string, Preset, std::less<>> presets = {
        {"smoke",
         [](ParticleSystem& p) {
             // At 12 a second and an average life of 2 seconds, about 24 puffs are alive at once.
             p.rateOverTime = 12;
             p.startLifetime = {1.5f, 2.5f};
             p.startSpeed = {0.3f, 0.8f};
             p.startSize = {0.4f, 0.8f};
             p.startRotation = {0, 360};
             p.angularVelocity = {-30, 30};
             p.spread = 40;
             p.sizeOverLifetimeStart = 0.6f;
             p.sizeOverLifetimeEnd = 1.8f;
             p.startColor = Rgba(0.55f, 0.55f, 0.55f, 0.6f);
             p.startColorOther = Rgba(0.7f, 0.7f, 0.7f, 0.5f);
             // Alpha rises from 0 over the first 15% of life, so puffs do not pop into view, then
             // falls back to 0 by the end.
             p.colorOverLifetime = {
                 {0, Rgba(1, 1, 1, 0)}, {0.15f, Rgba(1, 1, 1, 1)}, {1, Rgba(1, 1, 1, 0)}};
         }},
        {"sparks",
         [](ParticleSystem& p) {
             p.rateOverTime = 30;
             p.startLifetime = {0.2f, 0.5f};
             p.startSpeed = {3, 6};
             p.startSize = {0.05f, 0.09f};
             p.spread = 70;
             p.drag = 1.5f;
             // Lengthens each spark by 0.04 units per unit of speed: at speed 5 that adds 0.2 to a
             // size of at most 0.09. Drag slows the spark, so the streak shortens as it ages.
             p.stretch = 0.04f;
             p.startColor = Rgba(1, 0.95f, 0.6f);
             p.startColorOther = Rgba(1, 0.75f, 0.3f);
             // These keys multiply the birth colour, so the green and blue of a yellowish spark
             // fall away and it reddens while fading out.
             p.colorOverLifetime = {{0, Rgba(1, 1, 1, 1)}, {1, Rgba(1, 0.4f, 0.1f, 0)}};
         }},
        {"explosion",
         [](ParticleSystem& p) {
             // One cycle without a steady rate: the burst at time 0 falls into the first step
             // after Play and is the whole emission.
             p.looping = false;
             p.duration = 1.0f;
             p.rateOverTime = 0;
             p.bursts = {{0.0f, 40}};
             p.startLifetime = {0.4f, 0.9f};
             p.startSpeed = {2, 5};
             p.startSize = {0.4f, 1.0f};
             p.startRotation = {0, 360};
             p.spread = 360;
             p.drag = 2.5f;
             p.sizeOverLifetimeStart = 0.5f;
             p.sizeOverLifetimeEnd = 1.6f;
             // No birth colour is set, so it stays white from the reset and these keys show
             // exactly as written: pale yellow, orange, then a grey that fades out.
             p.colorOverLifetime = {{0, Rgba(1, 0.95f, 0.6f, 1)},
                                    {0.35f, Rgba(1, 0.45f, 0.1f, 0.9f)},
                                    {1, Rgba(0.2f, 0.2f, 0.2f, 0)}};
         }},
        {"speed",
         [](ParticleSystem& p) {
             p.rateOverTime = 40;
             p.startLifetime = {0.3f, 0.5f};
             p.startSpeed = {15, 20};
             p.startSize = {0.04f, 0.06f};
             p.direction = {0, -1};
             // No spread keeps the streaks parallel; the 5 by 10 box alone scatters them. Each
             // travels between 15 * 0.3 = 4.5 and 20 * 0.5 = 10 units.
             p.spread = 0;
             p.shapeBox = {5, 10};
             p.stretch = 0.08f;
             p.startColor = Rgba(1, 1, 1, 0.6f);
             p.startColorOther = Rgba(0.8f, 0.9f, 1, 0.4f);
             p.colorOverLifetime = {
                 {0, Rgba(1, 1, 1, 0)}, {0.2f, Rgba(1, 1, 1, 1)}, {1, Rgba(1, 1, 1, 0)}};
         }},
        {"shield",
         [](ParticleSystem& p) {
             // Local space makes the particles follow the object when it moves or turns; in world
             // space they would be left behind.
             p.simulationSpace = ParticleSystem::SimulationSpace::Local;
             p.rateOverTime = 30;
             p.startLifetime = {0.5f, 0.8f};
             p.startSpeed = {0.1f, 0.3f};
             p.startSize = {0.15f, 0.3f};
             p.spread = 360;
             // Births fall anywhere inside the circle, not just on its rim, and the slow speeds
             // keep them near where they started.
             p.shapeRadius = 1.2f;
             p.startColor = Rgba(0.4f, 0.8f, 1, 0.8f);
             p.startColorOther = Rgba(0.6f, 0.9f, 1, 0.6f);
             p.colorOverLifetime = {
                 {0, Rgba(1, 1, 1, 0)}, {0.3f, Rgba(1, 1, 1, 1)}, {1, Rgba(1, 1, 1, 0)}};
         }},
        {"sand",
         [](ParticleSystem& p) {
             p.rateOverTime = 25;
             p.startLifetime = {0.6f, 1.2f};
             p.startSpeed = {0.5f, 1.5f};
             p.startSize = {0.3f, 0.7f};
             p.startRotation = {0, 360};
             p.direction = {0, -1};
             p.spread = 60;
             p.drag = 1;
             // Only the end multiplier is given; the start stays 1 from the reset, so a grain
             // cloud doubles in size over its life.
             p.sizeOverLifetimeEnd = 2;
             p.startColor = Rgba(0.86f, 0.74f, 0.5f, 0.7f);
             p.startColorOther = Rgba(0.78f, 0.66f, 0.45f, 0.6f);
             p.colorOverLifetime = {{0, Rgba(1, 1, 1, 1)}, {1, Rgba(1, 1, 1, 0)}};
         }},
        {"exhaust",
         [](ParticleSystem& p) {
             p.rateOverTime = 15;
             p.startLifetime = {0.4f, 0.8f};
             p.startSpeed = {0.5f, 1.0f};
             p.startSize = {0.1f, 0.2f};
             // The direction is in the object's own axes, so the plume turns with the object.
             p.direction = {0, -1};
             p.spread = 20;
             // A puff born at 0.1 to 0.2 units ends at 0.3 to 0.6.
             p.sizeOverLifetimeEnd = 3;
             p.startColor = Rgba(0.5f, 0.5f, 0.5f, 0.5f);
             p.startColorOther = Rgba(0.4f, 0.4f, 0.4f, 0.4f);
             p.colorOverLifetime = {{0, Rgba(1, 1, 1, 1)}, {1, Rgba(1, 1, 1, 0)}};
         }},
        {"rain",
         [](ParticleSystem& p) {
             p.rateOverTime = 150;
             p.startLifetime = {0.8f, 1.0f};
             p.startSpeed = {18, 22};
             p.startSize = {0.03f, 0.05f};
             // EmitOne normalizes the direction, so the sideways part only slants the fall, by
             // about 6 degrees, and does not add speed.
             p.direction = {0.1f, -1};
             p.spread = 2;
             p.shapeBox = {12, 0};
             p.stretch = 0.04f;
             // Without colour keys the drops keep their birth alpha and vanish at full strength
             // when their life ends.
             p.startColor = Rgba(0.7f, 0.8f, 1, 0.5f);
             p.startColorOther = Rgba(0.8f, 0.85f, 1, 0.35f);
         }},
        {"heavyRain",
         [](ParticleSystem& p) {
             // About 400 * 0.7 = 280 drops are alive at once, well under the default maxParticles
             // of 1000.
             p.rateOverTime = 400;
             p.startLifetime = {0.6f, 0.8f};
             p.startSpeed = {22, 28};
             p.startSize = {0.04f, 0.06f};
             p.direction = {0.15f, -1};
             p.spread = 3;
             p.shapeBox = {12, 0};
             p.stretch = 0.05f;
             p.startColor = Rgba(0.7f, 0.8f, 1, 0.6f);
             p.startColorOther = Rgba(0.75f, 0.8f, 0.95f, 0.45f);
         }},
        {"snow",
         [](ParticleSystem& p) {
             p.rateOverTime = 60;
             // The long life is what fills the view: 60 a second for 7 seconds on average keeps
             // about 420 flakes alive. Raising the rate or the life much further runs into the
             // default limit of 1000.
             p.startLifetime = {6, 8};
             p.startSpeed = {1, 2};
             p.startSize = {0.06f, 0.14f};
             p.direction = {0, -1};
             p.spread = 30;
             p.shapeBox = {12, 0};
             p.startColor = Rgba(1, 1, 1, 0.9f);
             p.startColorOther = Rgba(0.9f, 0.95f, 1, 0.7f);
         }},
        {"feathers",
         [](ParticleSystem& p) {
             p.looping = false;
             // As long as the longest feather life, so the cycle ends about when the last one from
             // the opening burst is gone.
             p.duration = 2.5f;
             p.rateOverTime = 0;
             p.bursts = {{0.0f, 25}};
             p.startLifetime = {1.5f, 2.5f};
             p.startSpeed = {1, 3};
             p.startSize = {0.15f, 0.25f};
             p.startRotation = {0, 360};
             p.angularVelocity = {-180, 180};
             p.spread = 360;
             // Gravity against drag settles to a steady fall of about 1 / 1.5 = 0.67 units per
             // second, whatever the speed of the burst.
             p.gravity = {0, -1};
             p.drag = 1.5f;
             // Full alpha is held until 70% of life; only the last 30% fades.
             p.colorOverLifetime = {
                 {0, Rgba(1, 1, 1, 1)}, {0.7f, Rgba(1, 1, 1, 1)}, {1, Rgba(1, 1, 1, 0)}};
         }},
        {"dust",
         [](ParticleSystem& p) {
             p.rateOverTime = 10;
             p.startLifetime = {1, 2};
             p.startSpeed = {0.1f, 0.4f};
             p.startSize = {0.2f, 0.5f};
             p.spread = 360;
             p.sizeOverLifetimeEnd = 1.5f;
             p.startColor = Rgba(0.75f, 0.7f, 0.6f, 0.35f);
             p.startColorOther = Rgba(0.65f, 0.6f, 0.5f, 0.3f);
             p.colorOverLifetime = {
                 {0, Rgba(1, 1, 1, 0)}, {0.3f, Rgba(1, 1, 1, 1)}, {1, Rgba(1, 1, 1, 0)}};
         }},
    };
    return presets;
}
}  // namespace

// Gives the presets a known starting point. The sprite, maxParticles, simulationSpeed,
// useUnscaledTime, the live particles and the cycle clock are not touched, so a preset can be
// changed while the system runs.
void ParticleSystem::ResetFields() {
    const bool play = playOnAwake;
    const float s = scale;
    duration = 5.0f;
    looping = true;
    startLifetime = {1, 1};
    startSpeed = {1, 1};
    startSize = {0.2f, 0.2f};
    startRotation = {0, 0};
    angularVelocity = {0, 0};
    startColor = startColorOther = Color::White();
    gravity = {};
    drag = 0;
    simulationSpace = SimulationSpace::World;
    rateOverTime = 10;
    rateOverDistance = 0;
    // Lists must be emptied too, or an earlier explosion's burst would go off in a later preset
    // that sets none.
    bursts.clear();
    direction = {0, 1};
    spread = 30;
    shapeRadius = 0;
    shapeBox = {};
    colorOverLifetime.clear();
    sizeOverLifetimeStart = sizeOverLifetimeEnd = 1;
    stretch = 0;
    playOnAwake = play;  // how and when it plays stays the caller's choice
    scale = s;
}

// The name is looked up before anything is changed, which is how an unknown one leaves the fields
// as they were.
bool ParticleSystem::ApplyPreset(std::string_view name) {
    auto it = Presets().find(name);
    if (it == Presets().end()) {
        Log::Warning("No particle preset named " + std::string(name));
        return false;
    }
    // Must come before the preset: "rain" does not set looping, so applied over "explosion"
    // without a reset it would stop after one cycle.
    ResetFields();
    it->second(*this);
    return true;
}

const std::vector<std::string>& ParticleSystem::PresetNames() {
    // Copied from the table once and kept, so the returned reference stays valid. The order is
    // that of the map's keys, sorted by character, not the order the presets are written in.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [n, p] : Presets())
            out.push_back(n);
        return out;
    }();
    return names;
}

}  // namespace zx
