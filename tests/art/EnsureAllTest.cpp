// The whole art made at once, across cores, on an engine that already holds some of it: each
// name ends up with its own picture or sound, the same as made alone, and what was made
// before stays the same object.
#include <gtest/gtest.h>

#include <string>

#include "art/Assets.h"
#include "art/Sounds.h"
#include "art/Sprites.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

namespace {

namespace Art = Zandrix::Art;

class EnsureAllTest : public zxtest::EngineTest {};

TEST_F(EnsureAllTest, EveryNameHoldsItsOwnPictureOrSoundAndWhatWasMadeStays) {
    // Made before, from both ends of each list, so that the missing ones are not the lists.
    const zx::Sprite* first = Art::EnsureSprite(*engine, Art::SpriteNames().front());
    const zx::Sprite* last = Art::EnsureSprite(*engine, Art::SpriteNames().back());
    const auto sound = Art::EnsureSound(*engine, Art::SoundNames().back());
    Art::EnsureAll(*engine);

    const zx::SpriteLibrary& sprites = engine->GetSystem<zx::Renderer>().sprites();
    EXPECT_EQ(sprites.Find(Art::SpriteNames().front()), first);
    EXPECT_EQ(sprites.Find(Art::SpriteNames().back()), last);
    for (const std::string& name : Art::SpriteNames()) {
        SCOPED_TRACE(name);
        const zx::Sprite* made = sprites.Find(name);
        ASSERT_NE(made, nullptr);
        const auto alone = Art::GenerateSprite(name);
        EXPECT_TRUE(made->image().pixels == alone->image.pixels);
        EXPECT_EQ(made->pivot(), alone->pivot);
    }
    auto& audio = engine->GetSystem<zx::AudioSystem>();
    EXPECT_EQ(audio.GetClip(Art::SoundNames().back()), sound);
    for (const std::string& name : Art::SoundNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(audio.HasClip(name));
        EXPECT_TRUE(audio.GetClip(name)->samples == Art::GenerateSound(name)->samples);
    }
}

}  // namespace
