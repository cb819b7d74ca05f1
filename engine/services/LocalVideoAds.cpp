/*
 * Simulates rewarded and interstitial videos with one queue of events ordered by due time. Shows,
 * loads and the first interstitial start put events in the queue; Update takes out those that are
 * due and raises them to the subscribers. Update therefore has to be called repeatedly for
 * anything queued to arrive. A presenter bypasses the queue for rewarded shows and calls the
 * Deliver methods itself. Without a clock the time stays 0, so events with a delay above 0 stay
 * pending.
 */
#include "engine/services/LocalVideoAds.h"

#include <algorithm>

namespace zx {

void LocalVideoAds::Init(std::string_view /*appKey*/, const std::vector<std::string>& adUnits) {
    initialised_ = true;
    adUnits_ = adUnits;
}

void LocalVideoAds::Schedule(Pending::Kind kind, double at, std::string text) {
    // Stable by time, so events due together keep their script order.
    auto it = std::upper_bound(pending_.begin(), pending_.end(), at,
                               [](double t, const Pending& p) { return t < p.at; });
    // The position found is the first entry due later than the new one. With entries at 1.0 and
    // 2.0, a new event at 1.0 goes between them.
    pending_.insert(it, Pending{kind, at, std::move(text)});
}

void LocalVideoAds::ShowRewardedVideo(std::string_view placement) {
    // Counted before any check, so a show that is refused or comes before Init counts too.
    ++showCount_;
    // A service that was never started (the editor) shows nothing and raises no events.
    if (!initialised_)
        return;
    std::string name = placement.empty() ? "DefaultRewardedVideo" : std::string(placement);
    // The presenter is asked before availability is checked, and a queued script stays in the
    // queue for a later show without a presenter.
    if (presenter) {
        presenter(name);
        return;
    }
    const double now = realTime_ ? realTime_() : 0.0;
    if (!rewardedAvailable) {
        // Due at once but still queued, so the caller hears of it from Update and not inside this
        // call. The next queued script is not used up.
        Schedule(Pending::Kind::ShowFailed, now, "No ads to show");
        return;
    }
    // A queued script replaces the default for one show; an empty one makes a show that raises no
    // events. With the default script, a show asked for at 10.0 is rewarded and then closed, both
    // at 11.0.
    std::vector<VideoAdStep> steps = defaultScript;
    if (!queued_.empty()) {
        steps = std::move(queued_.front());
        queued_.pop_front();
    }
    for (const auto& s : steps) {
        switch (s.kind) {
            case VideoAdStep::Kind::Rewarded:
                Schedule(Pending::Kind::Rewarded, now + s.afterSeconds, name);
                break;
            case VideoAdStep::Kind::Closed:
                Schedule(Pending::Kind::Closed, now + s.afterSeconds, {});
                break;
            case VideoAdStep::Kind::ShowFailed:
                Schedule(Pending::Kind::ShowFailed, now + s.afterSeconds, "Show failed");
                break;
        }
    }
}

// The counter serves both as the number of starts asked for and as the guard: only the call that
// finds it at 0 queues the event.
void LocalVideoAds::InitInterstitials() {
    // The configuration comes once a process, however often the side is started.
    if (interstitialStarts_++ == 0)
        Schedule(Pending::Kind::InterstitialConfigured, realTime_ ? realTime_() : 0.0, {});
}

// Readiness is taken at the time of the call, so changing interstitialReady before the next Update
// does not alter the answer already queued.
void LocalVideoAds::LoadInterstitial(std::string_view placement) {
    Schedule(interstitialReady ? Pending::Kind::InterstitialAvailable
                               : Pending::Kind::InterstitialNotAvailable,
             realTime_ ? realTime_() : 0.0, std::string(placement));
}

// Checks neither interstitialReady nor Init: each call is counted, recorded and later closed.
void LocalVideoAds::ShowInterstitial(std::string_view placement) {
    ++interstitialCount_;
    shownInterstitials_.emplace_back(placement);
    const double now = realTime_ ? realTime_() : 0.0;
    Schedule(Pending::Kind::InterstitialClosed, now + interstitialSeconds, {});
}

void LocalVideoAds::Update() {
    // The time is read once, while the front of the queue is looked at afresh on each pass. An
    // event that a handler adds with a due time up to this value goes out in the same call; later
    // ones wait.
    const double now = realTime_ ? realTime_() : 0.0;
    // A handler may show another video: take the due events out first.
    while (!pending_.empty() && pending_.front().at <= now) {
        Pending p = std::move(pending_.front());
        pending_.erase(pending_.begin());
        switch (p.kind) {
            case Pending::Kind::Rewarded:
                DeliverRewarded(p.text);
                break;
            case Pending::Kind::Closed:
                DeliverClosed();
                break;
            case Pending::Kind::ShowFailed:
                DeliverShowFailed(p.text);
                break;
            case Pending::Kind::InterstitialClosed:
                Raise([](VideoAdHandlers& h) {
                    if (h.onInterstitialClosed)
                        h.onInterstitialClosed();
                });
                break;
            case Pending::Kind::InterstitialConfigured:
                Raise([](VideoAdHandlers& h) {
                    if (h.onInterstitialConfigurationLoaded)
                        h.onInterstitialConfigurationLoaded();
                });
                break;
            case Pending::Kind::InterstitialAvailable:
            case Pending::Kind::InterstitialNotAvailable: {
                // Both outcomes share this branch and differ only in which handler is picked; the
                // event's text carries the placement.
                const bool available = p.kind == Pending::Kind::InterstitialAvailable;
                Raise([&](VideoAdHandlers& h) {
                    auto& handler =
                        available ? h.onInterstitialAvailable : h.onInterstitialNotAvailable;
                    if (handler)
                        handler(p.text);
                });
                break;
            }
        }
    }
}

// Subscription changes made by a handler take effect from the next event: one removed during this
// event is still called, and one added is not.
template <class F>
void LocalVideoAds::Raise(F&& call) {
    // Copies, so that a handler may subscribe or unsubscribe.
    auto handlers = handlers_;
    for (auto& [id, h] : handlers)
        call(h);
}

void LocalVideoAds::DeliverRewarded(const std::string& placement) {
    Raise([&](VideoAdHandlers& h) {
        if (h.onRewarded)
            h.onRewarded(placement);
    });
}

void LocalVideoAds::DeliverClosed() {
    Raise([](VideoAdHandlers& h) {
        if (h.onClosed)
            h.onClosed();
    });
}

void LocalVideoAds::DeliverShowFailed(const std::string& error) {
    Raise([&](VideoAdHandlers& h) {
        if (h.onShowFailed)
            h.onShowFailed(error);
    });
}

int LocalVideoAds::Subscribe(VideoAdHandlers handlers) {
    // New handlers go at the end, so they are called in the order they subscribed. Ids count up
    // from 1 and are not reused after Unsubscribe.
    handlers_.emplace_back(nextHandlerId_, std::move(handlers));
    return nextHandlerId_++;
}

void LocalVideoAds::Unsubscribe(int id) {
    // An unknown id matches no entry and changes nothing.
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

}  // namespace zx
