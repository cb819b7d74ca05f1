#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class RectTransform;
class Text;
}  // namespace zx

namespace Zandrix {

/// The job banner, made from "Message Template": the job outline with its number and reward
/// before a story run, the arcade objective before an arcade run, the outline on the end-of-run
/// panel. Each Show makes a new banner; Hide slides the latest one up out of view.
class Message : public zx::Component {
public:
    /// An exception type of the banner; nothing raises it.
    class NoActiveMessageException : public std::runtime_error {
    public:
        NoActiveMessageException() : std::runtime_error("No active message") {}
        explicit NoActiveMessageException(const std::string& message)
            : std::runtime_error(message) {}
    };

    /// The banner made most recently; reads as absent once it is gone (kept per process).
    static zx::Ref<Message>& message();

    /// The banner's own rectangle (nothing reads it).
    zx::Ref<zx::RectTransform> RectTransform;
    /// The visible box.
    zx::Ref<zx::GameObject> Wrapper;
    zx::Ref<zx::Text> Content;
    zx::Ref<zx::Text> JobNumber;
    zx::Ref<zx::Text> Reward;
    /// Where the box rests when shown.
    zx::Vec2 jobsMessageOriginalPosition{};

    /// Show(content, 0, 0, false): neither number nor reward line.
    static void Show(const std::string& content);
    /// A new banner under the main panel, two places from the end (three with a fuel popup),
    /// then filled. On the busted screen it moves under the end-of-run panel at index 1 without
    /// number and reward lines; otherwise under the driving screen's canvas, each line shown
    /// only when its value is not 0: "Job " + jobNumber, "Reward " + reward.
    static void Show(const std::string& content, int jobNumber, int reward, bool onBustedScreen);
    /// Slides the current banner's box up by 1500 over 0.5 s of game time, then hides it; with
    /// none, logs "Trying to hide missing message".
    static void Hide();

private:
    void Fill(const std::string& content, int jobNumber, int reward, bool onBustedScreen);
    zx::Routine SlideUp();
};

}  // namespace Zandrix
