/*
 * Runs a set of short-lived sprites. OnLateFrame turns the frame time into a step; Simulate ages
 * and moves the live particles, emits new ones through EmitOne and refreshes the culling box; Draw
 * turns each particle into a quad. The emitter's state (the cycle clock, the carried fraction and
 * the last position) is kept apart from the particles, so emission can stop while they live on.
 * WorldBounds only hands back the box of the last completed step.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace zx {

// An unknown name leaves the sprite null, and Draw shows nothing while it is.
void ParticleSystem::SetSprite(std::string_view name) {
    sprite_ = renderer().sprites().Find(name);
    if (!sprite_)
        Log::Warning("No sprite named " + std::string(name));
}

void ParticleSystem::OnEnabled() {
    Drawable::OnEnabled();
    awoken_ = true;  // play-on-awake is decided at the first frame, once the fields are set
}

void ParticleSystem::OnStart() {
    // Fills in the default only when no sprite was chosen before the start.
    if (!sprite_)
        sprite_ = renderer().sprites().Find(SpriteLibrary::kSoftDot);
}

// A paused system that was playing carries on where it was, a running one is left alone, and a
// stopped or finished one starts a new cycle. Live particles are kept in each case.
void ParticleSystem::Play() {
    awoken_ = false;
    if (paused_) {
        paused_ = false;
        if (playing_)
            return;
    }
    // A one-shot stays in playing_ until its last particle dies; the time test lets it be played
    // again during that wait.
    if (playing_ && (looping || time_ < duration))
        return;
    playing_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    // Without a last position the first step of the cycle emits nothing for distance moved.
    hasLastPosition_ = false;
}

void ParticleSystem::Stop(bool clear) {
    // Settles the pending play-on-awake, or a Stop before the first late frame would be undone by
    // it.
    awoken_ = false;
    playing_ = false;
    paused_ = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Vec3 p = transform().position();
    const float rot = transform().rotation();
    const float s = transform().lossyScale().x;
    for (int i = 0; i < count; ++i)
        EmitOne(p.xy(), rot, s);
}

// At the limit the request is dropped, not queued. World-space particles get the object's place
// and rotation baked in here, so later moves leave them behind; local ones stay relative and are
// placed by Draw.
void ParticleSystem::EmitOne(Vec2 origin, float rotation, float sizeScale) {
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    RandomSource& rng = gameObject().engine().random();
    const float k = scale * sizeScale;
    Particle p;
    Vec2 offset;
    // The box wins over the circle, and one positive side is enough: {12, 0} gives a line.
    if (shapeBox.x > 0.0f || shapeBox.y > 0.0f)
        offset = {rng.Range(-0.5f, 0.5f) * shapeBox.x, rng.Range(-0.5f, 0.5f) * shapeBox.y};
    else if (shapeRadius > 0.0f)
        offset = rng.InsideUnitCircle() * shapeRadius;
    // Half the spread to either side: 30 gives -15 to 15 degrees.
    const float angle = rng.Range(-0.5f, 0.5f) * spread;
    Vec2 dir = math::Rotate(direction.Normalized(), angle);
    const float speed = rng.Range(startSpeed.min, startSpeed.max) * k;
    if (simulationSpace == SimulationSpace::World) {
        p.position = origin + math::Rotate(offset * k, rotation);
        p.velocity = math::Rotate(dir, rotation) * speed;
        p.rotation = rotation;
    } else {
        p.position = offset * scale;
        p.velocity = dir * speed;
    }
    // The floor keeps Draw from dividing by zero when it works out age / lifetime.
    p.lifetime = std::max(0.001f, rng.Range(startLifetime.min, startLifetime.max));
    p.size = rng.Range(startSize.min, startSize.max) * k;
    p.rotation += rng.Range(startRotation.min, startRotation.max);
    p.spin = rng.Range(angularVelocity.min, angularVelocity.max);
    p.color = Color::Lerp(startColor, startColorOther, rng.Value());
    particles_.push_back(p);
}

void ParticleSystem::OnLateFrame() {
    if (awoken_) {
        awoken_ = false;
        // Waiting until now lets fields set after enabling, playOnAwake among them, take effect
        // first.
        if (playOnAwake && !playing_)
            Play();
    }
    const TimeState& t = gameObject().engine().time();
    Simulate((useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f)
        return;
    const Vec3 here = transform().position();
    const float rot = transform().rotation();
    const float sizeScale = transform().lossyScale().x;

    // Age and move the live particles.
    const float damp = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    // The damping factor is held at 0 or above: drag 2.5 with a step of 0.5 would give -0.25 and
    // throw particles backwards.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * damp;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Done before emitting, so the places of dead particles are free again under maxParticles in
    // the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emit for this step.
    if (playing_) {
        const float before = time_;
        float after = time_ + dt;
        float active = dt;
        // Only the part of the step inside the cycle emits: with duration 1, clock 0.9 and dt 0.3,
        // active is 0.1 and the clock stops at 1.
        if (!looping && after >= duration) {
            active = std::max(0.0f, duration - before);
            after = duration;
        }
        emitCarry_ += rateOverTime * active;
        if (rateOverDistance > 0.0f && hasLastPosition_)
            emitCarry_ += rateOverDistance * Vec2::Distance(here.xy(), lastPosition_);
        // The fraction is carried over, or low rates would never emit: rate 10 at dt 0.016 adds
        // 0.16 a step, so the seventh reaches 1.12, emits one and keeps 0.12.
        int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        // A step can run over the end of a loop. With duration 5, from 4.9 to 5.1, a burst at 0 is
        // also tested at 5.0 and fires. The half-open range keeps a burst on a step's edge from
        // firing twice.
        const bool wraps = looping && duration > 0.0f && after > duration;
        for (const Burst& b : bursts) {
            const bool now = b.time >= before && b.time < after;
            const bool next = wraps && b.time + duration >= before && b.time + duration < after;
            if (now || next)
                count += b.count;
        }
        for (int i = 0; i < count; ++i)
            EmitOne(here.xy(), rot, sizeScale);
        time_ = after;
        if (looping && duration > 0.0f)
            time_ = std::fmod(time_, duration);
        // Waits for the last particle, so isPlaying stays true after isEmitting has turned false.
        if (!looping && time_ >= duration && particles_.empty())
            playing_ = false;
    }
    // Recorded even when not emitting, so the distance stays that of a single step.
    lastPosition_ = here.xy();
    hasLastPosition_ = true;

    // Bounds for culling, in world units.
    if (particles_.empty()) {
        bounds_ = {here.x, here.y, 0, 0};
        return;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, big = 0.0f;
    for (const Particle& p : particles_) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
        // Matches the stretched length in Draw. Padding by the whole size, not half, also covers
        // the corners of a turned square, which lie about 0.71 of its size from the centre.
        big = std::max(big, p.size + stretch * p.velocity.Length());
    }
    big *= std::max({1.0f, sizeOverLifetimeStart, sizeOverLifetimeEnd});
    if (simulationSpace == SimulationSpace::Local) {
        const float reach = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}) *
                                std::max(1.0f, sizeScale) +
                            big;
        bounds_ = {here.x - reach, here.y - reach, 2 * reach, 2 * reach};
    } else {
        bounds_ = {x0 - big, y0 - big, x1 - x0 + 2 * big, y1 - y0 + 2 * big};
    }
}

bool ParticleSystem::WorldBounds(Rect& out) const {
    out = bounds_;
    return !particles_.empty();
}

// Finds the first key at or after t and blends from the one before it; this relies on keys sorted
// by time. With keys at 0.15 and 1, t = 0.575 gives 0.425 / 0.85 = 0.5, halfway. Two keys at the
// same time take the later colour instead of dividing by zero.
Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLifetime.empty())
        return Color::White();
    if (t <= colorOverLifetime.front().time)
        return colorOverLifetime.front().color;
    for (size_t i = 1; i < colorOverLifetime.size(); ++i) {
        const ColorKey& a = colorOverLifetime[i - 1];
        const ColorKey& b = colorOverLifetime[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return colorOverLifetime.back().color;
}

void ParticleSystem::Draw(DrawContext& context) const {
    if (particles_.empty() || !sprite_)
        return;
    const Texture* tex = &sprite_->texture();
    const Vec2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
    const bool local = simulationSpace == SimulationSpace::Local;
    Affine2 toWorld;
    if (local) {
        const Vec3 sc = transform().lossyScale();
        toWorld = Affine2::TRS(transform().position().xy(), transform().rotation(), {sc.x, sc.y});
    }
    const Vec2 half[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const float size =
            p.size * math::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, life);
        const Color c = p.color * ColorAt(life);
        Vec2 centre = local ? toWorld.Apply(p.position) : p.position;
        Vec2 along, across;
        if (stretch > 0.0f) {
            const Vec2 v = local ? toWorld.ApplyVector(p.velocity) : p.velocity;
            const float speed = v.Length();
            // A particle almost at rest has no usable direction, so it points up.
            const Vec2 d = speed > 1e-5f ? v / speed : Vec2{0, 1};
            // Speed 5, stretch 0.04 and size 0.1 give a quad 0.3 long and 0.1 wide.
            along = d * (size + speed * stretch);
            across = Vec2{-d.y, d.x} * size;
        } else {
            const float r = p.rotation * math::kDegToRad;
            along = Vec2{-std::sin(r), std::cos(r)} * size;
            across = Vec2{std::cos(r), std::sin(r)} * size;
        }
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = centre + across * half[i].x + along * half[i].y;
        context.batch.AddQuad(tex, corners, uv0, uv1, c.ToRgba32());
    }
}

// Copies the settings and the sprite only; the copy starts with no particles and a fresh clock. A
// new setting must be added here too, or clones fall back to its default.
std::unique_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_unique<ParticleSystem>();
    CopySortingTo(*copy);
    copy->duration = duration;
    copy->looping = looping;
    copy->playOnAwake = playOnAwake;
    copy->startLifetime = startLifetime;
    copy->startSpeed = startSpeed;
    copy->startSize = startSize;
    copy->startRotation = startRotation;
    copy->angularVelocity = angularVelocity;
    copy->startColor = startColor;
    copy->startColorOther = startColorOther;
    copy->gravity = gravity;
    copy->drag = drag;
    copy->simulationSpeed = simulationSpeed;
    copy->useUnscaledTime = useUnscaledTime;
    copy->simulationSpace = simulationSpace;
    copy->maxParticles = maxParticles;
    copy->scale = scale;
    copy->rateOverTime = rateOverTime;
    copy->rateOverDistance = rateOverDistance;
    copy->bursts = bursts;
    copy->direction = direction;
    copy->spread = spread;
    copy->shapeRadius = shapeRadius;
    copy->shapeBox = shapeBox;
    copy->colorOverLifetime = colorOverLifetime;
    copy->sizeOverLifetimeStart = sizeOverLifetimeStart;
    copy->sizeOverLifetimeEnd = sizeOverLifetimeEnd;
    copy->stretch = stretch;
    copy->sprite_ = sprite_;
    return copy;
}

}  // namespace zx
