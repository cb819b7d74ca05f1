#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zx {
class AudioSource;
class Button;
class ParticleSystem;
class Text;
}  // namespace zx

namespace Zandrix {

class PushBehaviour;
class RavavCanvas;

/// The free-cash scene: a tap on the closed briefcase pays a random gift when one is due, and
/// the player may double it once, free the very first time and by a rewarded video later. The
/// first visit opens with the character's monologue. The play button leads to the driving
/// scene (on iOS after asking for notifications once).
class FreecashSceneCanvasController : public zx::Component {
public:
    /// The design events of a payment, its doubling and the opt-in.
    static constexpr const char* kFreeCash = "FreeCash";
    static constexpr const char* kFreeCashFirstTime = "FreeCashFirstTime";
    static constexpr const char* kDoubleFreeCoinsReward = "DoubleFreeCoinsReward";
    static constexpr const char* kWatchedAdToDoubleCoins = "WatchedAd:ToDoubleCoins";

    // Set in the editor.
    /// A gift is drawn in [minCoins, maxCoins), the first one in the first-time range.
    int minCoins = 100;
    int maxCoins = 250;
    int minCoinsFirstTime = 250;
    int maxCoinsFirstTime = 300;
    zx::GameObject* ClosedBriefcase = nullptr;
    zx::GameObject* OpenBriefcase = nullptr;
    zx::GameObject* OpenBriefcaseBackground = nullptr;
    /// The closed briefcase.
    zx::Button* BriefcaseButton = nullptr;
    /// Coins in the briefcase, and the wallet.
    zx::Text* BriefcaseCoins = nullptr;
    zx::Text* Coins = nullptr;
    /// Burst when the briefcase opens.
    zx::ParticleSystem* coinsParticle = nullptr;
    /// Title shown before the opening.
    zx::GameObject* GetYourCoinsTitle = nullptr;
    /// The free and the video doubling offers.
    zx::Button* GetDoubleCoinsForFree = nullptr;
    zx::Button* WatchVideoForDoubleCoins = nullptr;
    /// Leaves for the driving scene.
    zx::Button* PlayButton = nullptr;
    /// The flash of the opening, shown for 1 s.
    zx::GameObject* ShowFlash = nullptr;
    zx::AudioSource* OpenBriefcaseAudio = nullptr;
    zx::AudioSource* FreeCashAudio = nullptr;
    /// The menu music; hidden while a video plays.
    zx::AudioSource* MenuMusic = nullptr;
    /// The first visit's monologue and its lines (at least one).
    RavavCanvas* OnboardingFreecashMonologue = nullptr;
    std::vector<std::string> RavavMonologueLines;
    /// The notification opt-in (iOS): its panel, accept and later buttons, message.
    zx::GameObject* notificationPanel = nullptr;
    zx::Button* NotifyMe = nullptr;
    zx::Button* MaybeLater = nullptr;
    zx::Text* RufusNotificationText = nullptr;
    Zandrix::PushBehaviour* push = nullptr;

    // Run time.
    int currentLineIndex = 0;
    /// The wallet as shown.
    int coins = 0;
    /// The stored best score, read at start.
    int bestScore = 0;
    /// The gift just paid.
    int coinsWon = 0;
    bool cameFromPushNotification = false;
    /// The briefcase was tapped.
    bool processingClick = false;

    /// The briefcase: pays the gift when due, else stays shut and shows the play button.
    void BriefcaseClick();
    /// Both doubling offers; one doubling a visit.
    void ClickDoubleCoins();
    /// The play button.
    void PlayClick();
    /// The opt-in's accept and later buttons.
    void OKNotification();
    void laterNotification();
    /// A tap on the monologue: its next line, or its end.
    void ShowNextLine();

    void RewardDoubleCoins();
    void EnableDoubleCoinsForFreeUI();
    void EnableDoubleCoinsForAdUI();
    void showNotificationDialog();

    void OnStart() override;

private:
    zx::Routine OpenBriefcaseSequence();
    void PayGift();
    void BringMusicBack();
    void StoreCoins();
};

}  // namespace Zandrix
