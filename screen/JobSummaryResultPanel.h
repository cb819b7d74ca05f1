#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Button;
}

namespace Zandrix {

class LegacyBustedPanel;

/// What both job result panels share: the headline, the coin bookkeeping and the rule that a
/// panel moves the story on at most once.
class JobSummaryResultPanel : public zx::Component {
public:
    /// The panel's headline.
    zx::Ref<zx::GameObject> ResultLabel;

protected:
    /// Shows or hides a strip or line; nothing for an empty handle.
    static void SetShown(const zx::Ref<zx::GameObject>& object, bool shown);
    static void SetShown(const zx::Ref<zx::Button>& button, bool shown);
    /// Stores total as the coins and shows it in the driving screen's wallet and on the
    /// end-of-run panel.
    static void StoreCoins(int total);
    /// A rewarded video counted: "WatchedAd:" + purpose, "AdsWatched_" + count + "Ads".
    static void CountWatchedAd(const std::string& purpose);
    /// The end-of-run panel of the driving screen, or null.
    static LegacyBustedPanel* BustedPanel();
    /// The first fade element below the panel fades in; every active one when all is set.
    void FadeInStrips(bool all);

    /// True once, for the first path (continue, skip, doubling) that moves the story on.
    bool BeginMovingOn();
    bool HasMovedOn() const { return movedOn_; }
    void ResetMovingOn() { movedOn_ = false; }

private:
    bool movedOn_ = false;
};

}  // namespace Zandrix
