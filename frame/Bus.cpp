/*
 * Keeps one registered bus per engine: Instance creates it on demand, and OnStart checks a
 * starting bus against it.
 */
#include "frame/Bus.h"

#include "engine/core/Engine.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {
namespace {

struct BusRegistration {
    zx::Ref<Bus> instance;
};

zx::Ref<Bus>& Registered(zx::Engine& engine) {
    return ProcessStatics::Of(engine).Slot<BusRegistration>().instance;
}

}  // namespace

Bus& Bus::Instance() {
    zx::Engine& engine = zx::Engine::Current();
    zx::Ref<Bus>& registered = Registered(engine);
    if (!registered)
        registered = &engine.CreateObject("Bus").AddComponent<Bus>();
    return *registered;
}

void Bus::OnStart() {
    zx::Engine& engine = gameObject().engine();
    zx::Ref<Bus>& registered = Registered(engine);
    if (!registered)
        registered = this;
    else if (registered.Get() != this)
        engine.Destroy(gameObject());
}

}  // namespace Zandrix
