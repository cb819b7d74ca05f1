/*
 * Turns a number typed by a developer into the stored job index and then activates the driving
 * scene's loader.
 */
#include "devtools/JobDebugChanger.h"

#include <charconv>

#include "engine/ui/Text.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Preferences.h"

namespace Zandrix {

void JobDebugChanger::OnClick() {
    if (!InputField)
        return;
    zx::Transform* parent = InputField->transform().parent();
    // Without a parent, the text's own object is the one tested and shown.
    zx::GameObject& field = parent ? parent->gameObject() : InputField->gameObject();
    if (!field.activeSelf()) {
        field.SetActive(true);
        return;
    }
    const std::string& text = InputField->text;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "12" stores index 11, while an empty text, "12a" or a value
    // too large for int counts as 0 and stores -1.
    if (error != std::errc() || end != text.data() + text.size())
        number = 0;
    Preferences::SetJobID(number - 1);
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::Driving).Activate();
}

}  // namespace Zandrix
