/*
 * Checks how the interface resources find the panel that popups go under, how resource handles
 * load and retry, and that the registered templates build into working popups. The tests build a
 * canvas, with or without a marked panel, and ask the shared UserInterfaceResources for the main
 * panel. Its answer then serves as the parent for template copies. Templates must be registered on
 * the engine before a handle can instantiate them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/MainPanel.h"
#include "frame/ResourceLoader.h"
#include "frame/UserInterfaceResources.h"
#include "frame/gm/GmFixture.h"
#include "progression/Popup.h"
#include "scenes/InterfaceTemplates.h"

namespace {

using Zandrix::ObjectTemplate;
using Zandrix::ResourceLoader;
using Zandrix::UserInterfaceResources;

class InterfaceResourcesTest : public gmtest::GmTest {
protected:
    UserInterfaceResources& resources() { return UserInterfaceResources::Instance(); }

    // A canvas with, when named, a main panel one level down.
    zx::GameObject& Canvas(const char* panelName = nullptr) {
        zx::GameObject& canvas = engine->CreateObject("Canvas");
        canvas.AddComponent<zx::Canvas>();
        if (panelName) {
            // The panel hangs below a holder, so a search of the canvas's direct children alone
            // would miss it.
            zx::GameObject& holder = engine->CreateObject("Holder");
            holder.transform().SetParent(&canvas.transform());
            zx::GameObject& panel = engine->CreateObject(panelName);
            panel.transform().SetParent(&holder.transform());
            panel.AddComponent<Zandrix::MainPanel>();
        }
        return canvas;
    }
};

// A failed search isn't remembered, so two asks search twice and log two errors.
TEST_F(InterfaceResourcesTest, WithoutACanvasEveryAskLogsTheError) {
    EXPECT_EQ(resources().MainPanel(), nullptr);
    EXPECT_EQ(resources().MainPanel(), nullptr);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Scene has no canvas"));
}

TEST_F(InterfaceResourcesTest, ACanvasWithoutAMarkerIsThePanelButNotCached) {
    zx::GameObject& canvas = Canvas();
    EXPECT_EQ(resources().MainPanel(), &canvas);
    EXPECT_FALSE(resources().mainPanel);
    // A marker added later is found at once, since nothing was cached.
    zx::GameObject& panel = engine->CreateObject("Late Panel");
    panel.transform().SetParent(&canvas.transform());
    panel.AddComponent<Zandrix::MainPanel>();
    EXPECT_EQ(resources().MainPanel(), &panel);
    EXPECT_EQ(resources().mainPanel.Get(), &panel);
}

// The canvas is the answer here although a marked panel exists, because its object is switched
// off.
TEST_F(InterfaceResourcesTest, AnInactiveMarkerDoesNotCount) {
    zx::GameObject& canvas = Canvas("Hidden Panel");
    engine->Find("Hidden Panel")->SetActive(false);
    EXPECT_EQ(resources().MainPanel(), &canvas);
}

// The manager outlives the scene while the panel it cached belongs to the old one. Once that panel
// is gone the next ask must search again and find the new scene's panel.
TEST_F(InterfaceResourcesTest, AfterASceneChangeTheNewScenesPanelIsFound) {
    engine->RegisterScene("one", 0, [this] { Canvas("Panel One"); });
    engine->RegisterScene("two", 1, [this] { Canvas("Panel Two"); });
    engine->LoadScene("one");
    UserInterfaceResources& manager = resources();
    ASSERT_NE(manager.MainPanel(), nullptr);
    EXPECT_EQ(manager.MainPanel()->name, "Panel One");
    engine->LoadScene("two");
    Frames(1);
    ASSERT_EQ(&resources(), &manager) << "the manager lives on";
    ASSERT_NE(manager.MainPanel(), nullptr);
    EXPECT_EQ(manager.MainPanel()->name, "Panel Two");
}

// loadCount counts attempts, not successes. The two failed calls bring it to 2, the first call
// after registration succeeds as the third attempt, and the call after that leaves it at 3.
TEST_F(InterfaceResourcesTest, AHandleLoadsOnceAndRetriesAFailedLoad) {
    ResourceLoader<ObjectTemplate> handle("Later Template");
    EXPECT_EQ(handle.loadCount(), 0) << "the constructor loads nothing";
    EXPECT_EQ(handle.Resource(), nullptr);
    EXPECT_EQ(handle.Resource(), nullptr);
    EXPECT_EQ(handle.loadCount(), 2) << "a failed load is tried again";
    engine->RegisterTemplate("Later Template", [](zx::GameObject&) {});
    ASSERT_NE(handle.Resource(), nullptr);
    handle.Resource();
    EXPECT_EQ(handle.loadCount(), 3) << "a loaded resource is kept";

    ResourceLoader<zx::AudioClip> sound("Standard_Button_Sound");
    ASSERT_NE(sound.Resource(), nullptr);
    EXPECT_EQ(sound.Resource()->name, "Standard_Button_Sound");
    // Resource() was called twice above, but the first call succeeded, so there was a single
    // attempt.
    EXPECT_EQ(sound.loadCount(), 1);
}

// Walks the popup, panel and message handles and builds one copy of each under the main panel. The
// log check after the loop catches a handle whose name matches no registered template.
TEST_F(InterfaceResourcesTest, EveryNamedTemplateBuildsUnderTheMainPanel) {
    Zandrix::RegisterInterfaceTemplates(*engine);
    Canvas("Main Panel");
    zx::GameObject* panel = resources().MainPanel();
    ASSERT_NE(panel, nullptr);
    using R = UserInterfaceResources;
    ResourceLoader<ObjectTemplate>* handles[] = {
        &R::UnlockPowerupPopupTemplatePrefabLoader(),
        &R::BuyMorePowerupsPopupTemplatePrefabLoader(),
        &R::ShowJobUnlockedPowerupPopupTemplatePrefabLoader(),
        &R::UnlockSurvivalModePopupTemplatePrefabLoader(),
        &R::BuyFuelPopupTemplatePrefabLoader(),
        &R::WonFreeFuelRefillPopupTemplatePrefabLoader(),
        &R::BuySurvivalModePopupTemplatePrefabLoader(),
        &R::RewardTierUnlockedPopupTemplatePrefabLoader(),
        &R::CreateStarRatingPopupTemplatePrefabLoader(),
        &R::CanisterCounterPanelTemplatePrefabLoader(),
        &R::MessageTemplatePrefabLoader(),
    };
    for (auto* handle : handles) {
        zx::GameObject* copy = handle->Instantiate(&panel->transform());
        ASSERT_NE(copy, nullptr) << handle->defaultResourceName;
        EXPECT_EQ(copy->transform().parent(), &panel->transform());
        EXPECT_NE(copy->GetComponent<zx::RectTransform>(), nullptr);
    }
    EXPECT_FALSE(log.Contains(zx::LogLevel::Error, "No built-in template"));

    // Covers the power-up kinds numbered 0 to 5; each must have a texture of its own or a shared
    // one, but not null.
    for (int kind = 0; kind <= 5; ++kind)
        EXPECT_NE(resources().GetPowerupTexture(static_cast<Zandrix::PowerupType>(kind)), nullptr)
            << kind;
}

// Follows a popup from creation through Show to closing. The copy exists and is active from the
// start; what Show switches on is the panel inside it.
TEST_F(InterfaceResourcesTest, APopupShowsItsPanelAndItsCloseButtonRemovesIt) {
    Zandrix::RegisterInterfaceTemplates(*engine);
    Canvas("Main Panel");
    zx::GameObject* copy = UserInterfaceResources::BuyFuelPopupTemplatePrefabLoader().Instantiate(
        &resources().MainPanel()->transform());
    ASSERT_NE(copy, nullptr);
    auto* popup = copy->GetComponent<Zandrix::Popup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->MainPanel);
    EXPECT_FALSE(popup->MainPanel->activeSelf()) << "hidden until shown";
    // A popup counts as present even while its panel is still hidden.
    EXPECT_TRUE(Zandrix::Popup::AnyInScene());
    popup->Show();
    EXPECT_TRUE(popup->MainPanel->activeInHierarchy());

    zx::Transform* close = popup->MainPanel->transform().Find("Close Button");
    ASSERT_NE(close, nullptr);
    // A Ref turns false when its object is destroyed, whereas the raw copy pointer would dangle
    // and couldn't be tested after the close.
    const zx::Ref<zx::GameObject> alive = copy;
    close->gameObject().GetComponent<zx::Button>()->onClick.Invoke();
    // Closing isn't immediate: the panel shrinks first, so frames must run before the object is
    // gone.
    Frames(20);
    EXPECT_FALSE(alive) << "gone once its panel has shrunk";
    EXPECT_FALSE(Zandrix::Popup::AnyInScene());
}

}  // namespace
