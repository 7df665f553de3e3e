#include "platform/gfx/ImageLoader.h"

#include <SDL2/SDL_image.h>

#include "platform/Log.h"
#include "platform/gfx/TextureData.h"

namespace client::platform {

static void ensureImageInit() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

static std::shared_ptr<Texture> fail(const std::string& message, std::string* error) {
    logError("gfx", message);
    if (error) *error = message;
    return nullptr;
}

std::shared_ptr<Texture> decodeImage(const uint8_t* data, size_t size, const std::string& name,
                                     const std::string& source, std::string* error) {
    ensureImageInit();
    if (size == 0 || size > size_t(INT32_MAX)) return fail(source + ": not a picture (" + std::to_string(size) + " bytes)", error);
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return fail(source + ": " + SDL_GetError(), error);
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) return fail(source + ": cannot decode picture: " + IMG_GetError(), error);
    SDL_Surface* argb = toArgbSurface(raw);
    SDL_FreeSurface(raw);
    if (!argb) return fail(source + ": cannot convert picture: " + SDL_GetError(), error);
    float w = float(argb->w), h = float(argb->h);
    auto texData = std::make_shared<TextureData>(argb);
    return std::make_shared<Texture>(std::move(texData), w, h, Texture::Rect{0, 0, w, h}, Texture::Rect{}, name);
}

std::shared_ptr<Texture> loadImageFile(const std::filesystem::path& path, std::string* error) {
    std::string readError;
    auto bytes = readFile(path, &readError);
    if (!bytes) return fail(path.string() + ": cannot read picture: " + readError, error);
    return decodeImage(*bytes, path.stem().string(), path.string(), error);
}

} // namespace client::platform
