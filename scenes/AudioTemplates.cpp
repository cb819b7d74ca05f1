/*
 * Builds the tree of sound objects for the driving scene when its template is instantiated.
 * BuildAudio puts an Audio component on the template's root, then uses a Rig to hang child objects
 * below that root, some with an audio source and some with a component that groups sources. Five
 * of the groups are also linked from Audio by pointer, while the remaining four are not linked
 * from it here. Clips are loaded by name while the tree is built, and no code here starts
 * playback.
 */
#include "scenes/AudioTemplates.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "frame/Audio.h"
#include "frame/AudioHolder.h"
#include "frame/NormalGameSoundFlow.h"
#include "frame/RainsSoundsHolder.h"
#include "frame/ResourceLoader.h"
#include "frame/UISounds.h"
#include "progression/JobFeedbackSounds.h"
#include "road/effects/CarHornHolder.h"
#include "traffic/ChaseEndedSounds.h"
#include "traffic/PoliceBustedSounds.h"
#include "traffic/PoliceContinueSounds.h"

namespace Zandrix {
namespace {

// Shares the engine and the root between the helpers. It holds plain references, so it must not
// outlive either; BuildAudio keeps it on the stack for one call.
struct Rig {
    zx::Engine& engine;
    zx::GameObject& root;

    // A child object with one source playing the game's sound of that name.
    zx::AudioSource* Source(const std::string& objectName, const std::string& clip,
                            bool loop = false, float volume = 1.0f) {
        zx::GameObject& o = engine.CreateObject(objectName);
        o.transform().SetParent(&root.transform(), false);
        auto& source = o.AddComponent<zx::AudioSource>();
        // An empty name leaves the source without a clip instead of asking the loader for a
        // nameless one, so the source still exists and can be given a clip later.
        source.clip = clip.empty() ? nullptr : ResourceKind<zx::AudioClip>::Load(clip);
        source.loop = loop;
        source.volume = volume;
        return &source;
    }
    // The result keeps the order of clips, and the object names count from 1: prefix "Wheels" with
    // Skid_1 and Skid_2 gives "Wheels 1" and "Wheels 2". An empty list gives an empty result and
    // creates no object.
    std::vector<zx::Ref<zx::AudioSource>> Sources(const std::string& prefix,
                                                  const std::vector<std::string>& clips) {
        std::vector<zx::Ref<zx::AudioSource>> out;
        for (size_t i = 0; i < clips.size(); ++i)
            out.emplace_back(Source(prefix + " " + std::to_string(i + 1), clips[i]));
        return out;
    }
    // Adds a T to a new child of the root and returns it for the caller to fill in. Sources made
    // for it afterwards hang from the root too, beside the holder and not below it, so they are
    // reached through its fields and not by searching its children.
    template <class T>
    T& Holder(const char* objectName) {
        zx::GameObject& o = engine.CreateObject(objectName);
        o.transform().SetParent(&root.transform(), false);
        return o.AddComponent<T>();
    }
};

// The number is not checked, so callers have to stay with calls that exist; those below use 1 to
// 8.
std::string Radio(int i) {
    return "Police_Radio_" + std::to_string(i);
}

// The Audio component comes first because groups made later are stored into its fields. Its fields
// and those of the groups are filled while more objects are still being created, so this relies on
// the engine keeping a component at the same address once added.
void BuildAudio(zx::Engine& engine, zx::GameObject& root) {
    Rig rig{engine, root};
    auto& audio = root.AddComponent<Audio>();
    audio.WinMoneySound = rig.Source("Win Money", "Win_Money");
    audio.carSound = rig.Source("Car", "Engine_Loop", true, 0.6f);
    audio.crashSound = rig.Source("Crash", "Crash");
    audio.wheels = rig.Sources("Wheels", {"Skid_1", "Skid_2"});
    audio.gameMusic = rig.Source("Game Music", "", true, 0.7f);
    audio.gameSiren = rig.Source("Siren", "Siren_Loop", true, 0.8f);
    audio.coinCollect = rig.Source("Coin Collect", "Coin_Collect");
    audio.SimpleExplosion = rig.Source("Simple Explosion", "Explosion");
    audio.SuperbombExplosion = rig.Source("Superbomb Explosion", "Superbomb_Explosion");
    audio.BoostEnabled = rig.Source("Boost Enabled", "Boost_Enabled");
    audio.BoostDisabled = rig.Source("Boost Disabled", "Boost_Disabled");
    audio.MagnetExplosion = rig.Source("Magnet", "Magnet");
    audio.frontCrashSound = rig.Source("Front Crash", "Front_Crash");
    // Call 1 is kept for this source; the police lines further down draw on calls 2 to 8.
    audio.PoliceRadioSounds = rig.Source("Police Radio", Radio(1));
    audio.ignition = rig.Source("Ignition", "Ignition");
    audio.Rocket = rig.Source("Rocket", "Rocket");
    audio.FuelRefillSingle = rig.Source("Fuel Refill Single", "Fuel_Refill_Single");
    // Unlike the fields above, this is a bare clip with no object or source of its own, so it
    // needs some source to be heard.
    audio.NormalMusic = ResourceKind<zx::AudioClip>::Load("NormalMusic");

    // Thirteen recorded police lines share the eight radio calls of the art.
    auto& onContinue = rig.Holder<PoliceContinueSounds>("Police Continue Sounds");
    // The lines run through calls 2 to 6 here, then 7, 8 and 2 for the chase's end, then 3 to 7
    // for the arrests. Sources in different groups can therefore hold the same clip: call 2 serves
    // both "Come Out With Your Hands Up" and "All Units Respond Slower".
    onContinue.ComeOutWithYourHandsUp = rig.Source("Come Out With Your Hands Up", Radio(2));
    onContinue.PutYourHandsOnTheSteering = rig.Source("Hands On The Steering", Radio(3));
    onContinue.PutYourHandsOnTheVehicle = rig.Source("Hands On The Vehicle", Radio(4));
    onContinue.ThisIsThePolicePutYourHandsUp = rig.Source("This Is The Police", Radio(5));
    onContinue.WeHaveYouSurrounded = rig.Source("We Have You Surrounded", Radio(6));
    audio.PoliceContinueSounds = &onContinue;
    auto& ended = rig.Holder<ChaseEndedSounds>("Chase Ended Sounds");
    ended.RequestingBackup = rig.Source("Requesting Backup", Radio(7));
    ended.AllUnitsRespond = rig.Source("All Units Respond", Radio(8));
    ended.AllUnitsRespondSlower = rig.Source("All Units Respond Slower", Radio(2));
    audio.ChaseEndedSounds = &ended;
    auto& busted = rig.Holder<PoliceBustedSounds>("Police Busted Sounds");
    busted.OldManSuspectIsInCustody = rig.Source("Old Man In Custody", Radio(3));
    busted.YoungManSuspectIsInCustody = rig.Source("Young Man In Custody", Radio(4));
    busted.ManSuspectIsInCustody = rig.Source("Man In Custody", Radio(5));
    busted.RadioOldManSuspectIsInCustody = rig.Source("Radio Old Man In Custody", Radio(6));
    busted.ViaInteriorSuspectIsInCustody = rig.Source("Via Interior In Custody", Radio(7));
    audio.PoliceBustedSounds = &busted;

    auto& jobs = rig.Holder<JobFeedbackSounds>("Job Feedback Sounds");
    jobs.JobSuccessFeedback = rig.Source("Job Success", "Job_Success");
    jobs.JobFailureFeedback = rig.Source("Job Failure", "Job_Fail");
    audio.JobFeedbackSounds = &jobs;
    auto& ui = rig.Holder<UISounds>("UI Sounds");
    ui.BigButtonSound = rig.Source("Big Button", "Big_Button_Sound");
    audio.UISounds = &ui;

    // From here on the groups are not stored in Audio, so code that needs them has to find these
    // components in some other way than through its fields.
    auto& holder = rig.Holder<AudioHolder>("Audio Holder");
    holder.CrashedIntoRoadBlock = rig.Source("Crashed Into Roadblock", "Crashed_Into_Roadblock");
    // Both tire sources take the same clip. Being separate sources, they can sound at once without
    // one restarting the other.
    holder.TireBlownOne = rig.Source("Tire Blown One", "Tire_Blown");
    holder.TireBlownTwo = rig.Source("Tire Blown Two", "Tire_Blown");
    // Calls 5 to 8 become "Pull Over 1" to "Pull Over 4", so index 0 holds call 5.
    holder.PullOverPolice = rig.Sources("Pull Over", {Radio(5), Radio(6), Radio(7), Radio(8)});
    holder.ReloadBoom = rig.Source("Reload Boom", "Bomb_Collect");
    holder.EngineStart = rig.Source("Engine Start", "Engine_Start");
    holder.EndGameClip = rig.Source("End Game", "End_Game");

    auto& rain = rig.Holder<RainsSoundsHolder>("Rain Sounds");
    rain.LightRainSource = rig.Source("Light Rain", "Rain_Loop", true);
    rain.HeavyRainSource = rig.Source("Heavy Rain", "Heavy_Rain_Loop", true);
    rain.WindSource = rig.Source("Wind", "Wind_Loop", true);

    auto& horns = rig.Holder<CarHornHolder>("Car Horns");
    horns.CarHorns = rig.Sources("Horn", {"Horn_1", "Horn_2", "Horn_3"});

    auto& flow = rig.Holder<NormalGameSoundFlow>("Normal Game Sound Flow");
    // A second source on the clip that gameSiren uses, quieter at 0.6 against 0.8. Changing the
    // settings of one leaves the other as it is.
    flow.chaseSiren = rig.Source("Chase Siren", "Siren_Loop", true, 0.6f);
    flow.radioSubjectReported = rig.Source("Radio Subject Reported", "Radio_Subject_Reported");
    flow.radioAllUnitsCondition =
        rig.Source("Radio All Units Condition", "Radio_All_Units_Condition");
    flow.radioHeadingOverThere = rig.Source("Radio Heading Over There", "Radio_Heading_Over_There");
    flow.radioVehicleMatchingDescription =
        rig.Source("Radio Vehicle Matching Description", "Radio_Vehicle_Matching_Description");
    flow.radioWeAreAtThePursuit =
        rig.Source("Radio We Are At The Pursuit", "Radio_We_Are_At_The_Pursuit");
}

}  // namespace

void RegisterAudioTemplates(zx::Engine& engine) {
    // The lambda keeps a reference to the engine, so the engine must outlive the registration. The
    // root comes in as a parameter, so nothing about a particular root is stored.
    engine.RegisterTemplate(kAudioTemplate,
                            [&engine](zx::GameObject& root) { BuildAudio(engine, root); });
}

}  // namespace Zandrix
