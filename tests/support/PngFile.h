#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/render/Image.h"

namespace zxtest {

/// A PNG file's pixels as the engine keeps a frame: RGBA, row 0 at the bottom (the file's rows
/// run from the top). Empty when the file cannot be read.
inline zx::Image ReadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return {};
    zx::Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &image.pixels[static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->w)],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace zxtest
