/*
 * Exercises the event bus: how it comes into being, who hears an event and how long handlers last.
 * A table built by AllEvents pairs each event with a way to raise it and a way to listen to it, so
 * two tests can run the same checks over the whole set. The bus is fetched through Bus::Instance
 * at the moment of use, which creates one in the current scene if there is none. Loading a scene
 * drops the bus together with its handlers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/Bus.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::Bus;

// Every event, raised once with a plain argument, and a way to listen to it.
struct EventRow {
    const char* name;
    std::function<void()> raise;
    // Adds a handler owned by the given object; the event's arguments are dropped, so one
    // signature serves every row.
    std::function<void(zx::Object&, std::function<void()>)> listen;
};

template <class... Args>
std::function<void(zx::Object&, std::function<void()>)> Listen(
    Zandrix::Multicast<Args...> Bus::*event) {
    // The lambda keeps a pointer to the member, not to a bus, and looks the bus up on each call. A
    // row therefore stays usable after a scene change has replaced the bus.
    return [event](zx::Object& owner, std::function<void()> heard) {
        (Bus::Instance().*event).Add(owner, [heard](Args...) { heard(); });
    };
}

std::vector<EventRow> AllEvents() {
    auto plain = [](Zandrix::Multicast<> Bus::*e, const char* name) {
        return EventRow{name, [e] { (Bus::Instance().*e)(); }, Listen(e)};
    };
    return {
        plain(&Bus::HandDown, "HandDown"),
        plain(&Bus::HandUp, "HandUp"),
        plain(&Bus::CarSideCollision, "CarSideCollision"),
        plain(&Bus::FinishRoadBlock, "FinishRoadBlock"),
        plain(&Bus::Wrecked, "Wrecked"),
        plain(&Bus::Busted, "Busted"),
        plain(&Bus::GameStartedWithoutTutorial, "GameStartedWithoutTutorial"),
        plain(&Bus::TutorialVideoStarted, "TutorialVideoStarted"),
        plain(&Bus::TutorialVideoEnded, "TutorialVideoEnded"),
        {"DamageTaken",
         [] {
             Bus::Instance().DamageTaken(zx::Vec3{1, 2, 3}, 40);
         },
         Listen(&Bus::DamageTaken)},
        plain(&Bus::ChasingStarted, "ChasingStarted"),
        plain(&Bus::ChasingStop, "ChasingStop"),
        plain(&Bus::ShowDamageBar, "ShowDamageBar"),
        plain(&Bus::StartFading, "StartFading"),
        {"FadeOutOfScene", [] { Bus::Instance().FadeOutOfScene([] {}); },
         Listen(&Bus::FadeOutOfScene)},
        {"FadeIntoScene", [] { Bus::Instance().FadeIntoScene([] {}); },
         Listen(&Bus::FadeIntoScene)},
        plain(&Bus::ShowBlackScreen, "ShowBlackScreen"),
        plain(&Bus::TutorialFinsished, "TutorialFinsished"),
        plain(&Bus::SetTutorialBomb, "SetTutorialBomb"),
        plain(&Bus::SetTutorialBombPart2, "SetTutorialBombPart2"),
    };
}

class BusTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        engine->RegisterScene("one", 1, [] {});
        engine->RegisterScene("two", 2, [] {});
        engine->LoadScene("one");
    }
    size_t Buses() const { return engine->FindAllOfType<Bus>(true).size(); }
};

TEST_F(BusTest, EveryEventRaisedWithoutListenersOnlyMakesTheBus) {
    const auto events = AllEvents();
    ASSERT_EQ(events.size(), 20u);
    for (const EventRow& e : events) {
        // Loading the scene again for each row removes the bus the previous row made, so every
        // event has to create its own.
        engine->LoadScene("two");
        ASSERT_EQ(Buses(), 0u);
        e.raise();
        EXPECT_EQ(Buses(), 1u) << e.name;
        EXPECT_NE(engine->Find("Bus"), nullptr) << e.name;
        EXPECT_EQ(engine->Find("Bus")->scene()->name, "two") << "a bus of the current scene";
    }
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(BusTest, EveryEventReachesItsListenersInOrderAndSkipsDestroyedOnes) {
    for (const EventRow& e : AllEvents()) {
        std::vector<std::string> heard;
        zx::GameObject& first = engine->CreateObject("first");
        zx::GameObject& gone = engine->CreateObject("gone");
        zx::GameObject& last = engine->CreateObject("last");
        auto& a = first.AddComponent<zx::Component>();
        auto& b = gone.AddComponent<zx::Component>();
        auto& c = last.AddComponent<zx::Component>();
        e.listen(a, [&heard] { heard.push_back("first"); });
        e.listen(b, [&heard] { heard.push_back("gone"); });
        e.listen(c, [&heard] { heard.push_back("last"); });
        e.raise();
        EXPECT_EQ(heard, (std::vector<std::string>{"first", "gone", "last"})) << e.name;
        // Only the owner is destroyed and nothing is unsubscribed, so the bus itself has to skip
        // the handler from now on.
        engine->Destroy(gone);
        heard.clear();
        e.raise();
        EXPECT_EQ(heard, (std::vector<std::string>{"first", "last"})) << e.name;
        // The handlers refer to this pass's local list, so their owners go before it does. The bus
        // itself lives on into the next row.
        engine->Destroy(first);
        engine->Destroy(last);
    }
}

TEST_F(BusTest, ArgumentsArriveAndFadeCallbacksRunOncePerFader) {
    zx::Vec3 at;
    int amount = 0;
    Bus::Instance().DamageTaken += [&](zx::Vec3 p, int a) {
        at = p;
        amount = a;
    };
    Bus::Instance().DamageTaken(zx::Vec3{1.5f, -2, 0}, 35);
    EXPECT_EQ(at, (zx::Vec3{1.5f, -2, 0}));
    EXPECT_EQ(amount, 35);

    int faded = 0;
    // Each of the two faders calls the callback it receives, so a single raise runs it twice. Code
    // that passes a callback must allow for one call per listener.
    for (int i = 0; i < 2; ++i)
        Bus::Instance().FadeOutOfScene += [](std::function<void()> done) { done(); };
    Bus::Instance().FadeOutOfScene([&faded] { ++faded; });
    EXPECT_EQ(faded, 2);
}

TEST_F(BusTest, ASceneChangeBringsANewBusWithoutTheOldHandlers) {
    int heard = 0;
    Bus& first = Bus::Instance();
    first.Wrecked += [&heard] { ++heard; };
    // The reference can tell that its bus is gone, while the plain reference above must not be
    // used after the load.
    zx::Ref<Bus> old(&first);
    engine->LoadScene("two");
    EXPECT_FALSE(old);
    Bus& second = Bus::Instance();
    EXPECT_NE(zx::Ref<Bus>(&second), old);
    second.Wrecked();
    EXPECT_EQ(heard, 0);
}

// Adds its handler each time it is enabled, as a lane bank does.
struct EnableListener : zx::Component {
    int* heard = nullptr;
    void OnEnabled() override {
        Bus::Instance().FinishRoadBlock.Add(*this, [this] { ++*heard; });
    }
};

TEST_F(BusTest, AListenerEnabledThreeTimesHoldsThreeHandlers) {
    int heard = 0;
    zx::GameObject& bank = engine->CreateObject("bank");
    // Switched off before the component is added, so the three activations in the loop are the
    // only ones that add a handler.
    bank.SetActive(false);
    bank.AddComponent<EnableListener>().heard = &heard;
    for (int i = 0; i < 3; ++i) {
        bank.SetActive(true);
        bank.SetActive(false);
    }
    EXPECT_EQ(Bus::Instance().FinishRoadBlock.count(), 3u);
    Bus::Instance().FinishRoadBlock();
    EXPECT_EQ(heard, 3) << "disabled listeners keep their handlers";
}

TEST_F(BusTest, ABusPlacedInASceneKeepsItselfOnlyWhenNoneExists) {
    engine->RegisterScene("placed", 3,
                          [this] { engine->CreateObject("Placed Bus").AddComponent<Bus>(); });
    engine->LoadScene("placed");
    Frames(1);
    EXPECT_EQ(&Bus::Instance(), engine->Find("Placed Bus")->GetComponent<Bus>());

    Bus::Instance();
    // A second bus may exist until it starts, so the frame below has to run before the count is
    // back to one.
    engine->CreateObject("Second Bus").AddComponent<Bus>();
    Frames(1);
    EXPECT_EQ(engine->Find("Second Bus"), nullptr) << "it removes its own object on start";
    EXPECT_EQ(Buses(), 1u);
}

TEST_F(BusTest, HandlersAddedDuringARaiseAreHeardFromTheNextRaise) {
    int inner = 0;
    Bus& bus = Bus::Instance();
    // The outer handler adds one inner handler per raise. The first raise adds one that stays
    // silent; the second runs that one and adds another, which waits in turn, so the count is 1
    // and not 2.
    bus.HandUp += [&] { bus.HandUp += [&inner] { ++inner; }; };
    bus.HandUp();
    EXPECT_EQ(inner, 0);
    bus.HandUp();
    EXPECT_EQ(inner, 1);
}

}  // namespace
