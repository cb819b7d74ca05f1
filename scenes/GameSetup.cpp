#include "scenes/GameSetup.h"

#include "scenes/AudioTemplates.h"
#include "scenes/DrivingScene.h"
#include "scenes/FrameScenes.h"
#include "scenes/InterfaceTemplates.h"
#include "scenes/ManagerTemplates.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuTemplates.h"
#include "scenes/PoliceTemplates.h"
#include "scenes/RavavTemplates.h"
#include "scenes/StoreScenes.h"
#include "scenes/VehicleCatalogue.h"

namespace Zandrix {

void RegisterGame(zx::Engine& engine, const LaunchOptions& /*options*/) {
    RegisterFrameTemplates(engine);
    RegisterBootScene(engine);
    // Replaced one by one as the scenes themselves are built: a later registration of a
    // scene's name takes its place.
    RegisterPlaceholderScenes(engine);

    // The game manager and the vehicle factory share one catalogue.
    auto catalogue = MakeVehicleCatalogue();
    RegisterManagerTemplates(engine, catalogue);
    RegisterAudioTemplates(engine);
    RegisterInterfaceTemplates(engine);
    RegisterDrivingScene(engine, catalogue);
    RegisterPoliceTemplates(engine);
    RegisterRavavTemplates(engine);
    RegisterMenuTemplates(engine);
    RegisterMenuScenes(engine);
    RegisterStoreScenes(engine);
}

}  // namespace Zandrix
