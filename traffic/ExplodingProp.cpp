#include "traffic/ExplodingProp.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "frame/Audio.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "traffic/ExplosionParticles.h"

namespace Zandrix {

void ExplodingProp::Break(bool brokenByExplosion) {
    const bool first = !crashed;
    Prop::Break(brokenByExplosion);
    if (first)
        Extensions::WaitAndDo(*this, DetonationDelay, [this] { Detonate(); });
}

void ExplodingProp::Detonate() {
    if (Audio* audio = Audio::Instance())
        audio->PlaySimpleExplosionSound();
    GameManager& manager = GameManager::Instance();
    if (manager.SimpleExplosionParticlesPrefab.empty())
        return;
    zx::GameObject* effect =
        gameObject().engine().Instantiate(manager.SimpleExplosionParticlesPrefab, &transform());
    if (!effect)
        return;
    for (zx::ParticleSystem* particles : effect->GetComponentsInChildren<zx::ParticleSystem>())
        particles->scale = kParticleScale;
    if (auto* explosion = effect->GetComponent<ExplosionParticles>())
        explosion->Explode();
}

}  // namespace Zandrix
