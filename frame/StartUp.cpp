#include "frame/StartUp.h"

#include "engine/core/Engine.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {
namespace {

struct StartUpState {
    bool startedUp = false;
};

}  // namespace

bool StartUp::startedUp() {
    return ProcessStatics::Get<StartUpState>().startedUp;
}

void StartUp::OnCreate() {
    // One thread: the start-up step cannot be entered twice at once, so it takes no lock.
    zx::Engine& engine = gameObject().engine();
    StartUpState& state = ProcessStatics::Of(engine).Slot<StartUpState>();
    if (state.startedUp) {
        engine.Destroy(gameObject());
        return;
    }
    // Each copy's creation hook runs inside Instantiate, so every manager is registered before
    // the next template is copied.
    for (const std::string& prefab : startUpPrefabs)
        engine.Instantiate(prefab, &transform());
    state.startedUp = true;
    engine.DontDestroyOnLoad(gameObject());
}

}  // namespace Zandrix
