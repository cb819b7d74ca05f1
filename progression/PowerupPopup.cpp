/*
 * Fills a popup from one powerup: the title and description come from the record itself, the
 * picture from the icon map that the driving screen holds.
 */
#include "progression/PowerupPopup.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PowerupIconSpriteHolder.h"

namespace Zandrix {

void PowerupPopup::Initialize(std::shared_ptr<Powerup> shown) {
    // Stored before the null test, so a null argument clears the field but leaves the old texts
    // and picture showing.
    powerup = std::move(shown);
    if (!powerup)
        return;
    if (TitlePopup)
        TitlePopup->text = powerup->Name;
    if (PowerupDescription)
        PowerupDescription->text = powerup->Description;
    const DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    const PowerupIconSpriteHolder* holder =
        screen ? screen->PowerupIconSpriteHolder.Get() : nullptr;
    const auto* map = holder ? &holder->PowerupTypeToSprites : nullptr;
    // Without a map the iterator is only a placeholder; the test below checks map first, so it is
    // not compared.
    const auto it = map ? map->find(powerup->Type()) : decltype(map->end()){};
    if (!map || it == map->end()) {
        zx::Log::Error("No powerup pictures for " + powerup->Name);
        return;
    }
    if (PowerupIconImage)
        PowerupIconImage->SetSprite(it->second.Promo);
}

}  // namespace Zandrix
