#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace zx {

/// A named picture with its placement: pixels per world unit and the pivot. Its own pixels
/// stay readable (colliders are fitted to a sprite's alpha); for drawing, small sprites share
/// atlas pages so that many of them go out in one draw call.
class Sprite {
public:
    explicit Sprite(SpriteImage source);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// Look-up name.
    const std::string& name() const { return name_; }
    /// The sprite's own pixels (row 0 at the bottom).
    const Image& image() const { return image_; }
    /// The texture it is drawn from (an atlas page or its own) and its rectangle there.
    const Texture& texture() const { return *texture_; }
    Vec2 uvMin() const;
    Vec2 uvMax() const;
    /// Size of the picture in pixels.
    int pixelWidth() const { return image_.width; }
    int pixelHeight() const { return image_.height; }
    /// Pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Normalised pivot within the picture (0.5, 0.5 is the centre).
    Vec2 pivot() const { return pivot_; }
    /// Size in world units at scale 1.
    Vec2 size() const;
    /// The picture's rectangle in local units, the pivot at the origin.
    Rect localRect() const;
    /// Centre and half size of localRect, as the bounds of the sprite.
    Vec2 boundsCenter() const { return localRect().center(); }
    Vec2 boundsExtents() const { return size() * 0.5f; }

private:
    friend class SpriteLibrary;
    std::string name_;
    Image image_;
    float pixelsPerUnit_ = 100.0f;
    Vec2 pivot_{0.5f, 0.5f};
    const Texture* texture_ = nullptr;
    std::unique_ptr<Texture> own_;  // a sprite too large for the atlas
    int page_ = -1;                 // atlas page, or -1
    int slotX_ = 0, slotY_ = 0;     // lower-left pixel of the picture in its texture
};

/// Every sprite by name. Sprites live as long as the library; registering a name again replaces
/// the pixels of the same sprite, so pointers held by renderers stay valid. Sprites up to
/// kMaxPacked pixels a side are packed into shared atlas pages.
class SpriteLibrary {
public:
    /// Names of the sprites the engine makes itself: a plain white square and a soft round dot.
    static constexpr std::string_view kWhite = "BuiltIn/White";
    static constexpr std::string_view kSoftDot = "BuiltIn/SoftDot";
    /// Largest side packed into an atlas page, and the largest page side.
    static constexpr int kMaxPacked = 512;
    static constexpr int kMaxPage = 2048;

    SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    /// Adds a sprite, or replaces the pictures of the one with the same name.
    const Sprite& Register(SpriteImage image);
    void RegisterAll(std::vector<SpriteImage> images);
    /// The sprite of that name, or null.
    const Sprite* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    /// Every registered name, sorted.
    std::vector<std::string> names() const;
    size_t size() const { return sprites_.size(); }
    /// Atlas pages in use.
    int pageCount() const { return static_cast<int>(pages_.size()); }

    /// The built-in white square (drawn for images without a sprite, trails and lines).
    const Sprite& white() const { return *white_; }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        int penX = 0, penY = 0, rowHeight = 0;  // shelf packing from the bottom left
    };
    void Place(Sprite& s);
    bool PackInto(int pageIndex, Sprite& s);
    void Blit(Sprite& s);

    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::vector<Page> pages_;
    const Sprite* white_ = nullptr;
};

}  // namespace zx
