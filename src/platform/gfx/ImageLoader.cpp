/*
 * Turns PNG or JPEG bytes into a texture, learning the size from the picture's header before a
 * decoder runs. The header is parsed first, then held against process-wide limits, then SDL_image
 * decodes, and the decoded size must agree with the header. The header parsers just hand back a
 * reason; decodeImage adds the source name and logs it.
 */
#include "platform/gfx/ImageLoader.h"

#include <atomic>
#include <cstring>

#include <SDL2/SDL_image.h>

#include "platform/Log.h"
#include "platform/gfx/TextureData.h"

namespace client::platform {

namespace {

std::atomic<int> gMaxWidth{4096}, gMaxHeight{4096};

void ensureImageInit() {
    // A local static is initialised once even when several threads arrive together, so later calls
    // cost next to nothing.
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

std::shared_ptr<Texture> fail(const std::string& message, std::string* error) {
    logError("gfx", message);
    if (error) *error = message;
    return nullptr;
}

std::optional<ImageHeader> refuse(const std::string& why, std::string* error) {
    if (error) *error = why;
    return std::nullopt;
}

// Each byte is widened before its shift, as a top byte of 0x80 or more would otherwise reach the
// sign bit of int.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

std::optional<ImageHeader> pngHeader(const uint8_t* d, size_t n, std::string* error) {
    // Signature, then IHDR first: length 13, "IHDR", width, height, ...
    if (n < 8 + 8 + 13 + 4 || be32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0)
        return refuse("PNG without its header chunk", error);
    // The length test above guarantees 33 bytes, so these reads at 16 to 23 are in range.
    const uint32_t w = be32(d + 16), h = be32(d + 20);
    if (w > INT32_MAX || h > INT32_MAX) return refuse("PNG size out of range", error);
    // Every chunk must lie inside the data, up to IEND.
    size_t at = 8;
    // A chunk is its data plus 12 bytes of length, type and checksum: IHDR moves at from 8 to 33.
    // The length test keeps at from passing n, so n - at cannot wrap below zero.
    for (;;) {
        if (n - at < 12) return refuse("PNG truncated at offset " + std::to_string(at), error);
        const uint32_t len = be32(d + at);
        if (len > INT32_MAX || len > n - at - 12)
            return refuse("PNG chunk at offset " + std::to_string(at) + " claims " + std::to_string(len) +
                              " bytes, more than the data holds", error);
        const bool end = std::memcmp(d + at + 4, "IEND", 4) == 0;
        at += 12 + size_t(len);
        if (end) break;
    }
    ImageHeader h2;
    h2.format = ImageHeader::Format::Png;
    h2.width = int(w);
    h2.height = int(h);
    return h2;
}

std::optional<ImageHeader> jpegHeader(const uint8_t* d, size_t n, std::string* error) {
    // Skips the FF D8 that the caller has already matched.
    size_t at = 2;
    while (at < n) {
        if (d[at] != 0xFF) return refuse("JPEG marker expected at offset " + std::to_string(at), error);
        while (at < n && d[at] == 0xFF) ++at; // fill bytes
        if (at >= n) break;
        const uint8_t m = d[at++];
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) continue; // markers without a length
        if (m == 0xD9 || m == 0xDA) break;                   // the end or the scan before any frame header
        if (n - at < 2) break;
        const uint16_t len = be16(d + at);
        // The length counts its own two bytes, and at still stands on them, so adding len lands on
        // the next marker.
        if (len < 2 || len > n - at) break;
        // C0 to CF are frame headers except C4, C8 and CC, which are tables or reserved.
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            // Seven bytes hold the length, the precision, then height before width: 00 11 08 01 00
            // 02 00 is 512 wide and 256 high.
            if (len < 7) break;
            ImageHeader h;
            h.format = ImageHeader::Format::Jpeg;
            h.height = be16(d + at + 3);
            h.width = be16(d + at + 5);
            return h;
        }
        at += len;
    }
    return refuse("JPEG without a frame header", error);
}

} // namespace

// A zero or negative field leaves its limit as it was, so either can be changed alone.
void setImageLimits(ImageLimits limits) {
    if (limits.maxWidth > 0) gMaxWidth = limits.maxWidth;
    if (limits.maxHeight > 0) gMaxHeight = limits.maxHeight;
}

ImageLimits imageLimits() { return ImageLimits{gMaxWidth.load(), gMaxHeight.load()}; }

std::optional<ImageHeader> readImageHeader(const uint8_t* data, size_t size, std::string* error) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return pngHeader(data, size, error);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return jpegHeader(data, size, error);
    return refuse("not a PNG or JPEG picture", error);
}

std::shared_ptr<Texture> decodeImage(const uint8_t* data, size_t size, const std::string& name,
                                     const std::string& source, std::string* error) {
    ensureImageInit();
    // The upper bound keeps the cast to int below from overflowing.
    if (size == 0 || size > size_t(INT32_MAX)) return fail(source + ": not a picture (" + std::to_string(size) + " bytes)", error);
    std::string why;
    auto header = readImageHeader(data, size, &why);
    if (!header) return fail(source + ": picture refused: " + why, error);
    const ImageLimits limits = imageLimits();
    // Zero sizes pass the header parsers and are refused here.
    if (header->width <= 0 || header->height <= 0 || header->width > limits.maxWidth || header->height > limits.maxHeight)
        return fail(source + ": picture refused: " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                        " is outside 1 x 1 .. " + std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight),
                    error);
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return fail(source + ": " + SDL_GetError(), error);
    // The decoder of the format the header showed, never a guess among all SDL_image knows.
    SDL_Surface* raw = IMG_LoadTyped_RW(rw, 1, header->format == ImageHeader::Format::Png ? "PNG" : "JPG");
    if (!raw) return fail(source + ": cannot decode picture: " + IMG_GetError(), error);
    // The limits were checked against the header, so they hold for the pixels only if both sizes
    // agree.
    if (raw->w != header->width || raw->h != header->height) {
        SDL_FreeSurface(raw);
        return fail(source + ": picture refused: decoded size differs from its header", error);
    }
    SDL_Surface* argb = toArgbSurface(raw);
    // Freed before argb is tested, so that a failed conversion does not leak it.
    SDL_FreeSurface(raw);
    if (!argb) return fail(source + ": cannot convert picture: " + SDL_GetError(), error);
    float w = float(argb->w), h = float(argb->h);
    auto texData = std::make_shared<TextureData>(argb);
    // The region spans the whole picture, and the empty frame marks it as untrimmed.
    return std::make_shared<Texture>(std::move(texData), w, h, Texture::Rect{0, 0, w, h}, Texture::Rect{}, name);
}

std::shared_ptr<Texture> loadImageFile(const std::filesystem::path& path, std::string* error) {
    std::string readError;
    auto bytes = readFile(path, &readError);
    if (!bytes) return fail(path.string() + ": cannot read picture: " + readError, error);
    // The stem names the texture and the full path goes into messages: "ui/button.png" is named
    // "button".
    return decodeImage(*bytes, path.stem().string(), path.string(), error);
}

} // namespace client::platform
