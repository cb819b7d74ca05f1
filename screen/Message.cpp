/*
 * Builds a text banner from a template, hangs it in the user interface and later slides it away.
 * The static Show makes the copy, records it in message() and hands it to Fill, which picks the
 * parent and writes the lines. The static Hide finds the banner through that shared reference and
 * runs SlideUp on it, so an earlier banner is out of its reach once a newer one is shown.
 */
#include "screen/Message.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/StaticInstance.h"
#include "frame/UserInterfaceResources.h"
#include "progression/BuyFuelPopup.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"

namespace Zandrix {
namespace {

void ShowIf(const zx::Ref<zx::Text>& text, bool show) {
    if (text)
        text->gameObject().SetActive(show);
}

zx::RectTransform* Box(const zx::Ref<zx::GameObject>& wrapper) {
    return wrapper ? wrapper->GetComponent<zx::RectTransform>() : nullptr;
}

}  // namespace

zx::Ref<Message>& Message::message() {
    return StaticInstance<Message>();
}

void Message::Show(const std::string& content) {
    Show(content, 0, 0, false);
}

void Message::Show(const std::string& content, int jobNumber, int reward, bool onBustedScreen) {
    zx::GameObject* panel = UserInterfaceResources::Instance().MainPanel();
    if (!panel)
        return;
    zx::GameObject* made =
        UserInterfaceResources::MessageTemplatePrefabLoader().Instantiate(&panel->transform());
    Message* banner = made ? made->GetComponent<Message>() : nullptr;
    // A copy without the component is destroyed so that it does not stay in the panel, and
    // message() keeps its former banner.
    if (!banner) {
        zx::Log::Error("The message template holds no banner");
        if (made)
            zx::Destroy(*made);
        return;
    }
    const bool fuelPopup = zx::Engine::Current().FindFirstOfType<BuyFuelPopup>() != nullptr;
    zx::Transform& t = banner->transform();
    // Moves the banner ahead of its last siblings: index 6 becomes 4, or 3 when a fuel popup
    // exists. In a panel with few children the index stops at 0.
    t.SetSiblingIndex(std::max(0, t.GetSiblingIndex() - (fuelPopup ? 3 : 2)));
    message() = banner;
    banner->Fill(content, jobNumber, reward, onBustedScreen);
}

void Message::Fill(const std::string& content, int jobNumber, int reward, bool onBustedScreen) {
    StopAllRoutines();
    if (Wrapper)
        Wrapper->SetActive(true);
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    zx::GameObject* bustedPanel =
        screen && screen->LegacyBustedPanel ? &screen->LegacyBustedPanel->gameObject() : nullptr;
    if (onBustedScreen) {
        if (bustedPanel) {
            transform().SetParent(&bustedPanel->transform(), true);
            transform().SetSiblingIndex(1);
        }
        ShowIf(JobNumber, false);
        ShowIf(Reward, false);
    } else {
        if (bustedPanel && bustedPanel->transform().parent())
            transform().SetParent(bustedPanel->transform().parent(), true);
        ShowIf(JobNumber, jobNumber != 0);
        ShowIf(Reward, reward != 0);
    }
    if (Content)
        Content->text = content;
    // Written even when ShowIf has switched the line off, so a hidden line can read "Job 0".
    if (JobNumber)
        JobNumber->text = "Job " + std::to_string(jobNumber);
    if (Reward)
        Reward->text = "Reward " + std::to_string(reward);
    if (zx::RectTransform* box = Box(Wrapper)) {
        box->anchoredPosition = jobsMessageOriginalPosition;
        box->gameObject().SetActive(true);
    }
}

void Message::Hide() {
    Message* banner = message().Get();
    if (!banner) {
        zx::Log::Error("Trying to hide missing message");
        return;
    }
    banner->StartRoutine(banner->SlideUp());
}

zx::Routine Message::SlideUp() {
    zx::RectTransform* box = Box(Wrapper);
    if (!box)
        co_return;
    // A Ref instead of the raw pointer, because the box can be destroyed while the routine waits;
    // it is tested after each wait.
    const zx::Ref<zx::RectTransform> slid = box;
    const float start = zx::Time::time();
    const zx::Vec2 from = box->anchoredPosition;
    const zx::Vec2 to = from + zx::Vec2{0.0f, 1500.0f};
    float t = 0.0f;
    while (t < 1.0f) {
        co_await zx::NextFixedStep{};
        if (!slid)
            co_return;
        // Progress comes from elapsed time, not from a count of steps: 0.25 s gives 0.5 and a rise
        // of 750. The clamp keeps a late last step from overshooting the target.
        t = std::clamp((zx::Time::time() - start) / 0.5f, 0.0f, 1.0f);
        slid->anchoredPosition = from + (to - from) * t;
    }
    if (Wrapper)
        Wrapper->SetActive(false);
}

}  // namespace Zandrix
