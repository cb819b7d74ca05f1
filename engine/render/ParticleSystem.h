#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Drawable.h"

namespace zx {

class Sprite;

/// A random value between two bounds, both included.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

/// A colour at a point of a particle's life (0 born, 1 gone).
struct ColorKey {
    float time = 0.0f;
    Color color;
};

/// Emits, moves and draws small sprites. Simulated after the frame callbacks in game time
/// (or real time), with or without a window.
class ParticleSystem : public Drawable {
public:
    enum class SimulationSpace { Local, World };
    /// A number of particles emitted at a time of each cycle.
    struct Burst {
        float time = 0.0f;  ///< seconds into the cycle
        int count = 0;
    };
    /// One live particle; position and velocity in world units (local units in local space).
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;       ///< seconds lived
        float lifetime = 1.0f;  ///< seconds it lives
        float size = 0.1f;      ///< world units at birth
        float rotation = 0.0f;  ///< degrees
        float spin = 0.0f;      ///< degrees per second
        Color color;            ///< colour at birth
    };

    // Main.
    float duration = 5.0f;                   ///< seconds of one cycle
    bool looping = true;                     ///< start a new cycle at the end of each
    bool playOnAwake = true;                 ///< play when first enabled
    FloatRange startLifetime{1.0f, 1.0f};    ///< seconds
    FloatRange startSpeed{1.0f, 1.0f};       ///< world units per second
    FloatRange startSize{0.2f, 0.2f};        ///< world units
    FloatRange startRotation{0.0f, 0.0f};    ///< degrees
    FloatRange angularVelocity{0.0f, 0.0f};  ///< degrees per second
    /// Birth colours are drawn between these two.
    Color startColor = Color::White();
    Color startColorOther = Color::White();
    Vec2 gravity{};     ///< world units per second squared
    float drag = 0.0f;  ///< velocity lost per second, as a fraction
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;  ///< real time instead of game time
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 1000;
    /// Multiplies sizes, speeds and the emission shape.
    float scale = 1.0f;

    // Emission.
    float rateOverTime = 10.0f;     ///< particles per second
    float rateOverDistance = 0.0f;  ///< particles per world unit moved
    std::vector<Burst> bursts;

    // Shape: particles start within a circle or box around the object and fly along the
    // direction (local), spread over a cone.
    Vec2 direction{0.0f, 1.0f};
    float spread = 30.0f;      ///< full cone angle in degrees (360: every way)
    float shapeRadius = 0.0f;  ///< world units
    Vec2 shapeBox{};           ///< width and height of a box instead of the circle

    // Over lifetime.
    /// Multiplies the birth colour; empty keeps it.
    std::vector<ColorKey> colorOverLifetime;
    float sizeOverLifetimeStart = 1.0f;  ///< size multiplier at birth
    float sizeOverLifetimeEnd = 1.0f;    ///< size multiplier at death
    /// Above 0, particles stretch along their velocity by this many units per unit of speed.
    float stretch = 0.0f;

    /// The particle picture (the built-in soft dot until set).
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    void SetSprite(std::string_view name);

    /// Starts (or resumes) emitting; a stopped system begins a new cycle.
    void Play();
    /// Stops emitting; live particles fade out unless clear is set.
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    /// Removes every particle.
    void Clear();
    /// Emits count particles now, playing or not.
    void Emit(int count);
    /// Advances by dt seconds.
    void Simulate(float dt);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && (looping || time_ < duration); }
    bool isPaused() const { return paused_; }
    /// Playing or with particles left.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    /// Sets every field to a named look: "smoke", "sparks", "explosion", "speed", "shield",
    /// "sand", "exhaust", "rain", "heavyRain", "snow", "feathers", "dust". False (and logged)
    /// for an unknown name, which leaves the fields alone.
    bool ApplyPreset(std::string_view name);
    static const std::vector<std::string>& PresetNames();

    void OnEnabled() override;
    void OnStart() override;
    void OnLateFrame() override;
    void Draw(DrawContext& context) const override;
    bool WorldBounds(Rect& out) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    void EmitOne(Vec2 origin, float rotation, float sizeScale);
    Color ColorAt(float t) const;
    void ResetFields();

    const Sprite* sprite_ = nullptr;
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool awoken_ = false;
    bool hasLastPosition_ = false;
    Vec2 lastPosition_;
    Rect bounds_{};
};

}  // namespace zx
