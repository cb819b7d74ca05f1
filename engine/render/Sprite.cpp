/*
 * Keeps sprites by name and finds each a place in a texture. Register creates or updates a sprite,
 * Place chooses between a texture of its own and the shared pages, PackInto reserves a slot on a
 * page, and Blit copies the pixels there. A sprite stores its slot in pixels and works out its
 * texture coordinates on request, which lets a page grow without touching the sprites already on
 * it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace zx {

namespace {
// Space around each packed picture, filled with its edge pixels, so that filtering at the
// picture's border never reaches a neighbour.
constexpr int kPad = 2;
constexpr int kFirstPage = 256;

float CheckedPpu(const std::string& name, float ppu) {
    if (ppu > 0.0f)
        return ppu;
    Log::Warning("Sprite " + name + " has no pixels per unit: using 100");
    return 100.0f;
}
}  // namespace

// name_ is declared before pixelsPerUnit_, so it is already filled when CheckedPpu needs it for
// the warning.
Sprite::Sprite(SpriteImage source)
    : name_(std::move(source.name)),
      image_(std::move(source.image)),
      pixelsPerUnit_(CheckedPpu(name_, source.pixelsPerUnit)),
      pivot_(source.pivot) {}

// Divides by the texture's present size, since a page may have doubled after packing: slot 2 is
// 2/256 on a first page and 2/512 once grown. The max avoids dividing by zero for an empty
// texture.
Vec2 Sprite::uvMin() const {
    return {static_cast<float>(slotX_) / static_cast<float>(std::max(1, texture_->width())),
            static_cast<float>(slotY_) / static_cast<float>(std::max(1, texture_->height()))};
}

Vec2 Sprite::uvMax() const {
    return {static_cast<float>(slotX_ + image_.width) /
                static_cast<float>(std::max(1, texture_->width())),
            static_cast<float>(slotY_ + image_.height) /
                static_cast<float>(std::max(1, texture_->height()))};
}

Vec2 Sprite::size() const {
    return {static_cast<float>(pixelWidth()) / pixelsPerUnit_,
            static_cast<float>(pixelHeight()) / pixelsPerUnit_};
}

// A 100 x 50 picture at 100 pixels per unit with a centred pivot gives {-0.5, -0.25, 1, 0.5}.
Rect Sprite::localRect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

namespace {
Image SoftDot(int size) {
    Image img(size, size);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - r) / r;
            const float dy = (static_cast<float>(y) + 0.5f - r) / r;
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The cubic flattens the fall-off at the centre and the rim: halfway out alpha is 0.5,
            // a quarter of the way out about 0.84.
            img.Set(x, y, Color(1, 1, 1, a * a * (3.0f - 2.0f * a)).ToRgba32());
        }
    return img;
}
}  // namespace

SpriteLibrary::SpriteLibrary() {
    white_ = &Register(
        SpriteImage{std::string(kWhite), Image(4, 4, Color::White()), 4.0f, {0.5f, 0.5f}});
    Register(SpriteImage{std::string(kSoftDot), SoftDot(64), 64.0f, {0.5f, 0.5f}});
}

void SpriteLibrary::Blit(Sprite& s) {
    Texture& page = *pages_[static_cast<size_t>(s.page_)].texture;
    Image& dst = page.EditImage();
    const Image& src = s.image_;
    for (int y = -kPad; y < src.height + kPad; ++y)
        for (int x = -kPad; x < src.width + kPad; ++x) {
            // Clamping repeats the edge pixels into the padding: for width 4, x runs from -2 to 5
            // and reads 0 0 0 1 2 3 3 3. It needs a picture of at least 1 x 1, which Place checks
            // before packing.
            const int sx = std::clamp(x, 0, src.width - 1), sy = std::clamp(y, 0, src.height - 1);
            dst.Set(s.slotX_ + x, s.slotY_ + y, src.At(sx, sy));
        }
    page.MarkChanged();
}

// Tries the current shelf, then the one above it, then doubles the page and tries again, until the
// sprite fits or the page has reached kMaxPage. The pen moves only once a slot is found, so a
// failed try leaves no gap.
bool SpriteLibrary::PackInto(int pageIndex, Sprite& s) {
    Page& p = pages_[static_cast<size_t>(pageIndex)];
    const int w = s.image_.width + 2 * kPad, h = s.image_.height + 2 * kPad;
    for (;;) {
        const int size = p.texture->width();
        int x = p.penX, y = p.penY;
        if (x + w > size) {  // next shelf
            x = 0;
            y = p.penY + p.rowHeight;
        }
        if (x + w <= size && y + h <= size) {
            // A new shelf starts with no height; the old one's height is already counted in y.
            if (y != p.penY) {
                p.penY = y;
                p.rowHeight = 0;
            }
            p.penX = x + w;
            p.rowHeight = std::max(p.rowHeight, h);
            s.page_ = pageIndex;
            s.slotX_ = x + kPad;
            s.slotY_ = y + kPad;
            s.texture_ = p.texture.get();
            Blit(s);
            return true;
        }
        if (size >= kMaxPage)
            return false;
        // Grow the page: what is packed keeps its pixel place; the shelves get longer.
        const Image& old = p.texture->image();
        Image bigger(size * 2, size * 2);
        for (int row = 0; row < size; ++row)
            std::copy_n(old.pixels.begin() + static_cast<ptrdiff_t>(row) * size, size,
                        bigger.pixels.begin() + static_cast<ptrdiff_t>(row) * size * 2);
        p.texture->SetImage(std::move(bigger));
    }
}

void SpriteLibrary::Place(Sprite& s) {
    const bool packable = s.image_.width > 0 && s.image_.height > 0 &&
                          s.image_.width <= kMaxPacked && s.image_.height <= kMaxPacked;
    if (!packable) {
        s.page_ = -1;
        s.slotX_ = s.slotY_ = 0;
        if (!s.own_)
            s.own_ = std::make_unique<Texture>();
        s.own_->SetImage(s.image_);
        s.texture_ = s.own_.get();
        return;
    }
    // A sprite that had its own texture may now be small enough to pack; PackInto then points
    // texture_ at the page.
    s.own_.reset();
    for (int i = 0; i < pageCount(); ++i)
        if (PackInto(i, s))
            return;
    pages_.push_back({std::make_unique<Texture>(Image(kFirstPage, kFirstPage)), 0, 0, 0});
    // This can't fail: the largest packed side is 512 + 4 = 516, and an empty page grows from 256
    // through 512 to 1024, where it fits.
    PackInto(pageCount() - 1, s);
}

const Sprite& SpriteLibrary::Register(SpriteImage image) {
    auto it = sprites_.find(image.name);
    if (it != sprites_.end()) {
        Sprite& s = *it->second;
        // Compared before image_ is replaced below, as the old size decides whether the slot can
        // be reused.
        const bool sameSize =
            image.image.width == s.image_.width && image.image.height == s.image_.height;
        s.pixelsPerUnit_ = CheckedPpu(s.name_, image.pixelsPerUnit);
        s.pivot_ = image.pivot;
        s.image_ = std::move(image.image);
        if (sameSize && s.page_ >= 0)
            Blit(s);  // same slot, new pixels
        else
            Place(s);  // the old slot stays unused
        return s;
    }
    // Copied first, because the image and its name are moved into the sprite before the map needs
    // the key.
    std::string name = image.name;
    auto sprite = std::make_unique<Sprite>(std::move(image));
    Sprite& ref = *sprite;
    sprites_.emplace(std::move(name), std::move(sprite));
    Place(ref);
    return ref;
}

void SpriteLibrary::RegisterAll(std::vector<SpriteImage> images) {
    for (auto& i : images)
        Register(std::move(i));
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [name, s] : sprites_)
        out.push_back(name);
    return out;
}

}  // namespace zx
