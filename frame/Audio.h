#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ResourceLoader.h"

namespace Zandrix {

class ChaseEndedSounds;
class JobFeedbackSounds;
class PoliceBustedSounds;
class PoliceContinueSounds;
class UISounds;

/// The audio manager of the driving scene: the run's music, the effects of the player's car,
/// pick-ups, explosions and weather, the police radio of a chase, and vibration. Every part of
/// the game asks it for a sound by operation, and it alone decides from the player's three
/// switches (read when it starts) whether the sound plays. In slow motion the effect sources
/// follow the time scale; the music keeps its pitch.
class Audio : public zx::Component {
public:
    /// The manager that started last, or null once it is gone.
    static Audio* Instance();
    /// Music switch; false until a manager has started in this process, then the value read at
    /// the last start.
    static bool& enableMusic();
    /// Sound-effects switch, as enableMusic.
    static bool& enableSFX();
    /// The three clips of the one-shot operations: "Fuel_Refill_Single", "Fuel_Refill",
    /// "Standard_Button_Sound".
    static ResourceLoader<zx::AudioClip>& singleFuel();
    static ResourceLoader<zx::AudioClip>& multipleFuel();
    static ResourceLoader<zx::AudioClip>& standardButtonSound();

    // Sources, set when the scene is built.
    zx::Ref<zx::AudioSource> WinMoneySound;
    zx::Ref<zx::AudioSource> carSound;
    zx::Ref<zx::AudioSource> crashSound;
    std::vector<zx::Ref<zx::AudioSource>> wheels;
    zx::Ref<zx::AudioSource> gameMusic;
    zx::Ref<zx::AudioSource> gameSiren;
    zx::Ref<zx::AudioSource> coinCollect;
    /// Its pitch also marks whether the effect pitches follow the time scale already.
    zx::Ref<zx::AudioSource> SimpleExplosion;
    zx::Ref<zx::AudioSource> SuperbombExplosion;
    zx::Ref<zx::AudioSource> BoostEnabled;
    zx::Ref<zx::AudioSource> BoostDisabled;
    zx::Ref<zx::AudioSource> MagnetExplosion;
    zx::Ref<zx::AudioSource> frontCrashSound;
    zx::Ref<zx::AudioSource> PoliceRadioSounds;
    zx::Ref<zx::AudioSource> ignition;
    zx::Ref<zx::AudioSource> Rocket;
    /// Configured, but no operation plays it.
    zx::Ref<zx::AudioSource> FuelRefillSingle;
    zx::Ref<Zandrix::PoliceContinueSounds> PoliceContinueSounds;
    zx::Ref<Zandrix::ChaseEndedSounds> ChaseEndedSounds;
    zx::Ref<Zandrix::PoliceBustedSounds> PoliceBustedSounds;
    zx::Ref<Zandrix::JobFeedbackSounds> JobFeedbackSounds;
    zx::Ref<Zandrix::UISounds> UISounds;
    /// The music put on gameMusic when the continue offer opens.
    std::shared_ptr<const zx::AudioClip> NormalMusic;

    /// Vibration switch.
    bool enableVibration = false;
    /// The chase-radio line routine that runs now.
    zx::RoutineHandle playChaseQueuesCoroutine;

    // Operations. "Effects" ones do nothing unless enableSFX is on.
    /// Music: puts the player's car's music clip on gameMusic and plays it (no car, no clip).
    void playMusic();
    void playCarSound();         ///< effects
    void stopCarSound();         ///< effects
    void playCrash();            ///< effects
    void playFrontCrashSound();  ///< effects
    /// Effects: one tyre screech, drawn uniformly.
    void playWheels();
    /// Effects: the first tyre burst now, the second 0.3 s of game time later.
    void playTireBlown();
    /// Vibration switch: one vibration of the device.
    void Vibrate();
    void PlaySimpleExplosionSound();  ///< effects
    void PlaySuperbombExplosion();    ///< effects
    void playCoinCollect();           ///< effects
    void playBoomCollect();           ///< effects: the holder's bomb reload
    void PlayMagnetExplosion();       ///< effects
    void StopMagnetSound();
    /// Effects: one horn of the horn bank, drawn uniformly.
    void PlayHornSound();
    void crashedIntoRoadBlock();  ///< effects
    void PlaySiren();             ///< effects
    void StopSiren();
    /// Effects (all of it): stops the chase-radio routine, plays one loudspeaker line, stops the
    /// music and puts NormalMusic on it.
    void PlayContinuePoliceSounds();
    /// Effects: stops the chase-radio routine and plays one custody line.
    void PlayBustedSounds();
    void PlayChaseEndedSound();     ///< effects: one chase-ended line
    void GameOverSounds();          ///< effects: the holder's end-of-game clip
    void PlayWinMoneyFX();          ///< effects
    void PlayIgnitionSound();       ///< effects
    void PlayBoostEnabledSound();   ///< effects
    void PlayBoostDisabledSound();  ///< effects
    void PlayRocketSound();         ///< effects
    void PlayLightRain();           ///< effects
    void PlayHeavyRain();           ///< effects
    void PlayWindSound();           ///< effects
    void StopLightRain();
    void StopHeavyRain();
    void StopWindSound();
    void PlayJobSuccessSound();
    void PlayJobFailSound();
    void PlayBigButtonSound();

    // Without a manager in the scene.
    /// Pauses all sound output (before a rewarded video).
    static void DisableAllSounds();
    /// Ends that pause.
    static void ResumeAllSounds();
    /// Plays "Standard_Button_Sound" once from a source on the game manager's object.
    static void PlayStandardButtonSound();
    /// Plays "Fuel_Refill_Single" once from a source on the main camera's object.
    static void PlayFuelRefillSingle();
    /// Plays "Fuel_Refill" once from a source on the main camera's object.
    static void PlayFuelRefillMultiple();

    /// Registers, reads the switches, starts the music (once the player's car exists) and
    /// listens for chases.
    void OnStart() override;
    /// Effect pitches follow the time scale when it moved by more than 0.001.
    void OnFrame() override;

private:
    zx::Routine PlayMusicOnceTheCarExists();
    zx::Routine ChaseLineRoutine();
    void StartChaseLines();
    void OnChasingStarted();
    void OnChasingStop();
    static void PlayIfEffects(const zx::Ref<zx::AudioSource>& source);
    static void PlayOnce(zx::GameObject* host, ResourceLoader<zx::AudioClip>& clip);
};

}  // namespace Zandrix
