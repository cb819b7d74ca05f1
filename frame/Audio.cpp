/*
 * Turns sound requests into play and stop calls on sources set when the scene is built. OnStart
 * loads the switches from the preferences, and PlayIfEffects or a direct enableSFX test then gates
 * the effects. A chase arrives as Bus events: the siren sounds at once, the radio follows, and a
 * routine that restarts itself speaks lines until a check fails or its handle is stopped. The
 * static operations at the end need no started manager; they go straight to the audio system or
 * through PlayOnce.
 */
#include "frame/Audio.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "frame/AudioHolder.h"
#include "frame/Bus.h"
#include "frame/Extensions.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/RainsSoundsHolder.h"
#include "frame/StaticInstance.h"
#include "frame/UISounds.h"
#include "progression/JobFeedbackSounds.h"
#include "progression/JobManager.h"
#include "road/effects/CarHornHolder.h"
#include "road/player/VehicleController.h"
#include "traffic/ChaseEndedSounds.h"
#include "traffic/PoliceBustedSounds.h"
#include "traffic/PoliceContinueSounds.h"

namespace Zandrix {
namespace {

// Lives in ProcessStatics and not in the component, so the static accessors work with no manager
// in the scene.
struct Switches {
    bool music = false;
    bool sfx = false;
};

// Holds the loaders, not the sounds: PlayOnce asks a loader for its clip when it is about to play
// it.
struct Clips {
    ResourceLoader<zx::AudioClip> singleFuel{"Fuel_Refill_Single"};
    ResourceLoader<zx::AudioClip> multipleFuel{"Fuel_Refill"};
    ResourceLoader<zx::AudioClip> standardButtonSound{"Standard_Button_Sound"};
};

// One source of a list, drawn uniformly; null for an empty list.
zx::AudioSource* PickOne(const std::vector<zx::Ref<zx::AudioSource>>& sources) {
    if (sources.empty())
        return nullptr;
    // Passing size() relies on the integer Range leaving out its upper bound: three sources must
    // give index 0, 1 or 2.
    return sources[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(sources.size())))]
        .Get();
}

// Accepts the null that PickOne returns for an empty list. It tests no switch, so callers check
// enableSFX first.
void Play(zx::AudioSource* source) {
    if (source)
        source->Play();
}

void Stop(const zx::Ref<zx::AudioSource>& source) {
    if (source)
        source->Stop();
}

zx::AudioSystem& Output() {
    return zx::Engine::Current().GetSystem<zx::AudioSystem>();
}

}  // namespace

Audio* Audio::Instance() {
    return StaticInstance<Audio>().Get();
}

bool& Audio::enableMusic() {
    return ProcessStatics::Get<Switches>().music;
}

bool& Audio::enableSFX() {
    return ProcessStatics::Get<Switches>().sfx;
}

ResourceLoader<zx::AudioClip>& Audio::singleFuel() {
    return ProcessStatics::Get<Clips>().singleFuel;
}

ResourceLoader<zx::AudioClip>& Audio::multipleFuel() {
    return ProcessStatics::Get<Clips>().multipleFuel;
}

ResourceLoader<zx::AudioClip>& Audio::standardButtonSound() {
    return ProcessStatics::Get<Clips>().standardButtonSound;
}

void Audio::OnStart() {
    StaticInstance<Audio>() = this;
    // The switches have to be stored before the music test below and before a chase event can ask
    // for the siren.
    enableMusic() = Preferences::GetBool(Preferences::Keys::IsMusicActive, true);
    enableSFX() = Preferences::GetBool(Preferences::Keys::IsSFXActive, true);
    enableVibration = Preferences::GetBool(Preferences::Keys::IsVibrationActive, true);
    // The driving scene may build the player's car after this start: its music waits for it.
    if (enableMusic())
        StartRoutine(PlayMusicOnceTheCarExists());
    Bus& bus = Bus::Instance();
    bus.ChasingStarted.Add(*this, [this] { OnChasingStarted(); });
    bus.ChasingStop.Add(*this, [this] { OnChasingStop(); });
}

void Audio::OnFrame() {
    const float scale = zx::Time::timeScale();
    // SimpleExplosion holds the last scale written. When the scale goes from 1 to 0.3, the
    // difference of 0.7 updates the pitches; on the next frame it is 0 and the method returns.
    // Slow drift is still caught, because the comparison is with the written pitch and not with
    // the previous frame. Without a SimpleExplosion the pitches are written every frame.
    if (SimpleExplosion && std::fabs(SimpleExplosion->pitch - scale) <= 0.001f)
        return;
    for (auto& wheel : wheels)
        if (wheel)
            wheel->pitch = scale;
    // SimpleExplosion must stay in this list, or the test above would never see the new scale.
    // Sources outside it, such as ignition and Rocket, keep their pitch.
    for (auto* source : {&SimpleExplosion, &SuperbombExplosion, &MagnetExplosion, &coinCollect,
                         &carSound, &gameSiren, &crashSound, &PoliceRadioSounds})
        if (*source)
            (*source)->pitch = scale;
}

// The switch is read at each request, so a change affects the next sound and does not cut off one
// already playing.
void Audio::PlayIfEffects(const zx::Ref<zx::AudioSource>& source) {
    if (enableSFX() && source)
        source->Play();
}

// ---- Music and the player's car ----------------------------------------------------------------

void Audio::playMusic() {
    if (!enableMusic() || !gameMusic)
        return;
    const VehicleController* car = VehicleController::Instance();
    // Without a car or a music name the clip is cleared, so a track left on the source is not
    // started again.
    gameMusic->clip = car && !car->GameMusic.empty()
                          ? ResourceKind<zx::AudioClip>::Load(car->GameMusic)
                          : nullptr;
    gameMusic->Play();
}

zx::Routine Audio::PlayMusicOnceTheCarExists() {
    // Checks once a frame, and before the first wait. playMusic tests the switch again, so music
    // turned off during the wait stays silent.
    while (!VehicleController::Instance())
        co_await zx::NextFrame{};
    playMusic();
}

void Audio::playCarSound() {
    PlayIfEffects(carSound);
}

void Audio::stopCarSound() {
    if (enableSFX())
        Stop(carSound);
}

void Audio::playCrash() {
    PlayIfEffects(crashSound);
}

void Audio::playFrontCrashSound() {
    PlayIfEffects(frontCrashSound);
}

void Audio::playWheels() {
    if (enableSFX())
        Play(PickOne(wheels));
}

void Audio::playTireBlown() {
    if (!enableSFX())
        return;
    AudioHolder* holder = AudioHolder::Instance();
    if (!holder)
        return;
    Play(holder->TireBlownOne.Get());
    // The holder is looked up again because it may be gone after the delay. The switch is not, so
    // a burst that began with effects on plays both halves.
    Extensions::WaitAndDo(*this, 0.3f, [] {
        if (AudioHolder* later = AudioHolder::Instance())
            Play(later->TireBlownTwo.Get());
    });
}

void Audio::Vibrate() {
    if (enableVibration)
        Output().Vibrate();
}

// ---- Effects ------------------------------------------------------------------------------------

void Audio::PlaySimpleExplosionSound() {
    PlayIfEffects(SimpleExplosion);
}

void Audio::PlaySuperbombExplosion() {
    PlayIfEffects(SuperbombExplosion);
}

void Audio::playCoinCollect() {
    PlayIfEffects(coinCollect);
}

void Audio::playBoomCollect() {
    if (AudioHolder* holder = AudioHolder::Instance())
        PlayIfEffects(holder->ReloadBoom);
}

void Audio::PlayMagnetExplosion() {
    PlayIfEffects(MagnetExplosion);
}

// Stops without testing the switch, so a sound started before effects were turned off can still be
// silenced.
void Audio::StopMagnetSound() {
    Stop(MagnetExplosion);
}

void Audio::PlayHornSound() {
    if (!enableSFX())
        return;
    if (CarHornHolder* horns = CarHornHolder::Instance())
        Play(PickOne(horns->CarHorns));
}

void Audio::crashedIntoRoadBlock() {
    if (AudioHolder* holder = AudioHolder::Instance())
        PlayIfEffects(holder->CrashedIntoRoadBlock);
}

void Audio::PlaySiren() {
    PlayIfEffects(gameSiren);
}

void Audio::StopSiren() {
    Stop(gameSiren);
}

void Audio::GameOverSounds() {
    if (AudioHolder* holder = AudioHolder::Instance())
        PlayIfEffects(holder->EndGameClip);
}

void Audio::PlayWinMoneyFX() {
    PlayIfEffects(WinMoneySound);
}

void Audio::PlayIgnitionSound() {
    PlayIfEffects(ignition);
}

void Audio::PlayBoostEnabledSound() {
    PlayIfEffects(BoostEnabled);
}

void Audio::PlayBoostDisabledSound() {
    PlayIfEffects(BoostDisabled);
}

void Audio::PlayRocketSound() {
    PlayIfEffects(Rocket);
}

void Audio::PlayLightRain() {
    if (RainsSoundsHolder* rain = RainsSoundsHolder::Instance())
        PlayIfEffects(rain->LightRainSource);
}

void Audio::PlayHeavyRain() {
    if (RainsSoundsHolder* rain = RainsSoundsHolder::Instance())
        PlayIfEffects(rain->HeavyRainSource);
}

void Audio::PlayWindSound() {
    if (RainsSoundsHolder* rain = RainsSoundsHolder::Instance())
        PlayIfEffects(rain->WindSource);
}

void Audio::StopLightRain() {
    if (RainsSoundsHolder* rain = RainsSoundsHolder::Instance())
        Stop(rain->LightRainSource);
}

void Audio::StopHeavyRain() {
    if (RainsSoundsHolder* rain = RainsSoundsHolder::Instance())
        Stop(rain->HeavyRainSource);
}

void Audio::StopWindSound() {
    if (RainsSoundsHolder* rain = RainsSoundsHolder::Instance())
        Stop(rain->WindSource);
}

// No switch is tested here, nor in the job failure and big button calls below.
void Audio::PlayJobSuccessSound() {
    if (JobFeedbackSounds)
        JobFeedbackSounds->PlayJobSuccessFeedback();
}

void Audio::PlayJobFailSound() {
    if (JobFeedbackSounds)
        JobFeedbackSounds->PlayJobFailureFeedback();
}

void Audio::PlayBigButtonSound() {
    if (UISounds)
        UISounds->PlayBigButtonSound();
}

// ---- The police radio ---------------------------------------------------------------------------

void Audio::PlayContinuePoliceSounds() {
    if (!enableSFX())
        return;
    // Stopped before the loudspeaker line is chosen, so a waiting pull-over line does not play on
    // top of it.
    playChaseQueuesCoroutine.Stop();
    if (PoliceContinueSounds)
        PoliceContinueSounds->PlayRandomSource();
    if (gameMusic) {
        gameMusic->Stop();
        // The clip is only put in place, not started. A later playMusic that passes its checks
        // replaces it with the car's clip.
        gameMusic->clip = NormalMusic;
    }
}

void Audio::PlayBustedSounds() {
    if (!enableSFX())
        return;
    playChaseQueuesCoroutine.Stop();
    if (PoliceBustedSounds)
        PoliceBustedSounds->PlayRandomSource();
}

void Audio::PlayChaseEndedSound() {
    if (enableSFX() && ChaseEndedSounds)
        ChaseEndedSounds->PlayRandomSource();
}

void Audio::OnChasingStarted() {
    PlaySiren();
    Extensions::WaitAndDo(*this, 3.0f, [this] {
        if (enableSFX() && PoliceRadioSounds)
            PoliceRadioSounds->Play();
        StartChaseLines();
    });
}

void Audio::OnChasingStop() {
    // The delay matches the one in OnChasingStarted, so a short chase is still cleaned up: started
    // at 0 s and stopped at 1 s, its lines begin at 3 s and are stopped at 4 s. The wreck is read
    // after the delay too, so a car wrecked meanwhile gets no chase-ended line.
    Extensions::WaitAndDo(*this, 3.0f, [this] {
        playChaseQueuesCoroutine.Stop();
        const VehicleController* car = VehicleController::Instance();
        if (!(car && car->isCarWrecked))
            PlayChaseEndedSound();
    });
}

void Audio::StartChaseLines() {
    // Each round is a new routine, and storing its handle lets the stop calls reach the round that
    // is waiting now.
    playChaseQueuesCoroutine = StartRoutine(ChaseLineRoutine());
}

zx::Routine Audio::ChaseLineRoutine() {
    // The wait comes before the checks, so the switch and the job are judged at the moment a line
    // is due. A failed check ends the chain until the next chase starts it.
    co_await zx::WaitSeconds{zx::Random::Range(3.0f, 7.0f)};
    if (!enableSFX())
        co_return;
    const JobManager* jobs = JobManager::ExistingInstance();
    if (!jobs || !jobs->AreJobsActive())
        co_return;
    const Job* job = jobs->GetActiveJob();
    if (!job || job->IsCompleted() || job->IsFailed())
        co_return;
    // A missing holder or an empty list only skips this line; the next round is still started.
    if (AudioHolder* holder = AudioHolder::Instance())
        Play(PickOne(holder->PullOverPolice));
    StartChaseLines();
}

// ---- Without a manager --------------------------------------------------------------------------

void Audio::DisableAllSounds() {
    Output().SetPaused(true);
}

void Audio::ResumeAllSounds() {
    Output().SetPaused(false);
}

// The first call may add a source to the host; later calls find and reuse it. A missing host is
// logged with the clip's name before any loading.
void Audio::PlayOnce(zx::GameObject* host, ResourceLoader<zx::AudioClip>& clip) {
    if (!host) {
        zx::Log::Warning("No object to play " + clip.defaultResourceName + " from");
        return;
    }
    std::shared_ptr<const zx::AudioClip> sound = clip.Resource();
    if (!sound)
        return;
    zx::AudioSource* source = host->GetComponent<zx::AudioSource>();
    if (!source)
        source = &host->AddComponent<zx::AudioSource>();
    source->PlayOneShot(std::move(sound));
}

void Audio::PlayStandardButtonSound() {
    PlayOnce(&GameManager::Instance().gameObject(), standardButtonSound());
}

void Audio::PlayFuelRefillSingle() {
    zx::Camera* camera = zx::Camera::main();
    // With no main camera, null is passed on so that PlayOnce logs the warning.
    PlayOnce(camera ? &camera->gameObject() : nullptr, singleFuel());
}

void Audio::PlayFuelRefillMultiple() {
    zx::Camera* camera = zx::Camera::main();
    PlayOnce(camera ? &camera->gameObject() : nullptr, multipleFuel());
}

}  // namespace Zandrix
