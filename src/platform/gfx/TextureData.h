#pragma once
#include <cstdint>

#include <SDL2/SDL.h>

namespace client::platform {

// The pixels behind one or more Textures: an SDL surface in ARGB8888 with
// straight alpha. The surface stays in memory for the life of the data, so a
// renderer can upload it again at any time (a lost GPU context, a second
// renderer); the GPU copies themselves belong to each renderer's cache, which
// keys them by `id` (never by address, which the allocator may hand out again).
struct TextureData {
    // Takes ownership of the surface, which must be ARGB8888.
    explicit TextureData(SDL_Surface* surface);
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    SDL_Surface* surface;
    const uint64_t id;
    // Bumped by whoever changes the pixels; renderers upload again when it moves.
    uint32_t version = 0;
};

// ARGB8888 copy of any surface (the input is left to the caller); nullptr when SDL fails.
SDL_Surface* toArgbSurface(SDL_Surface* in);

} // namespace client::platform
