/*
 * Turns a packed binary file into a set of atlases, one per page image, or into nothing at all.
 * Bytes are consumed strictly front to back: magic, version, page count, the pages, region count,
 * then the regions, which refer to pages by index and so can only be resolved once the pages are
 * decoded. A bounds-checked reader holds the position and the text of a failed read, and every
 * refusal goes through one helper that logs, fills the caller's error and yields nullptr. Lookups
 * afterwards scan the atlases in the order the pages were stored.
 */
#include "platform/gfx/TexturePack.h"

#include <cstring>

#include "platform/Log.h"
#include "platform/gfx/ImageLoader.h"

namespace client::platform {

namespace {

// Bounds-checked little-endian reader. Every read names the field, so a
// refused pack says where it broke.
class PackReader {
public:
    PackReader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    size_t left() const { return n_ - pos_; }
    size_t pos() const { return pos_; }

    bool u8(uint8_t& v, const char* what) { return raw(&v, 1, what); }
    bool u16(uint16_t& v, const char* what) {
        uint8_t b[2] = {};
        if (!raw(b, 2, what)) return false;
        v = uint16_t(b[0] | (b[1] << 8));
        return true;
    }
    bool i16(int16_t& v, const char* what) {
        uint16_t u;
        if (!u16(u, what)) return false;
        // Reinterprets the 16 bits as two's complement: bytes FF FF read as 65535 and become -1.
        // Frame offsets may be negative, while the parser refuses negative rectangles and frame
        // sizes.
        v = int16_t(u);
        return true;
    }
    bool u32(uint32_t& v, const char* what) {
        uint8_t b[4] = {};
        if (!raw(b, 4, what)) return false;
        // Each byte is widened to uint32_t before shifting; as a plain int, a top byte of 0x80 or
        // more would be shifted into the sign bit.
        v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
        return true;
    }
    // Hands out a pointer into the input instead of a copy, so it is valid only as long as the
    // data given to the constructor. A count of 0 succeeds and moves nothing.
    bool bytes(size_t count, const uint8_t*& out, const char* what) {
        if (count > left()) return failAt(what, count);
        out = d_ + pos_;
        pos_ += count;
        return true;
    }
    const std::string& error() const { return error_; }

private:
    bool raw(void* out, size_t count, const char* what) {
        // Compares with what is left rather than testing pos_ + count, a sum that a huge count
        // could wrap round. pos_ never passes n_, so left() cannot underflow.
        if (count > left()) return failAt(what, count);
        std::memcpy(out, d_ + pos_, count);
        pos_ += count;
        return true;
    }
    bool failAt(const char* what, size_t count) {
        // A failed read does not advance pos_, so the offset reported is where the refused field
        // starts.
        error_ = std::string("truncated at ") + what + " (offset " + std::to_string(pos_) + ", needs " +
                 std::to_string(count) + " bytes, " + std::to_string(left()) + " left)";
        return false;
    }
    const uint8_t* d_;
    size_t n_;
    size_t pos_ = 0;
    std::string error_;
};

// Returns a null pack so that each check can leave the parser in a single return statement. The
// log line is written even when the caller passes no error string.
std::shared_ptr<TexturePack> refuse(const std::string& source, const std::string& why, std::string* error) {
    std::string message = source + ": texture pack refused: " + why;
    logError("gfx", message);
    if (error) *error = message;
    return nullptr;
}

} // namespace

std::shared_ptr<TexturePack> TexturePack::load(const std::filesystem::path& path, std::string* error) {
    std::string readError;
    auto bytes = readFile(path, &readError);
    if (!bytes) return refuse(path.string(), "cannot read: " + readError, error);
    // The file's bytes stay alive in this frame for the whole parse, during which the reader
    // points into them.
    return parse(*bytes, path.string(), error);
}

std::shared_ptr<TexturePack> TexturePack::parse(const uint8_t* data, size_t size, const std::string& source, std::string* error) {
    PackReader r(data, size);
    const uint8_t* magic = nullptr;
    if (!r.bytes(4, magic, "magic")) return refuse(source, r.error(), error);
    if (std::memcmp(magic, "VMPK", 4) != 0) return refuse(source, "not a texture pack (bad magic)", error);
    uint32_t version = 0, pageCount = 0;
    if (!r.u32(version, "version")) return refuse(source, r.error(), error);
    if (version != 1) return refuse(source, "unsupported version " + std::to_string(version), error);
    if (!r.u32(pageCount, "pageCount")) return refuse(source, r.error(), error);
    // Each page takes at least its two length fields: a count that cannot fit is refused before any work.
    if (uint64_t(pageCount) * 8 > r.left()) return refuse(source, "page count " + std::to_string(pageCount) + " does not fit the file", error);

    // Filled locally and returned only at the very end: a refusal further down drops this pointer,
    // and the pages decoded so far go with it.
    auto pack = std::shared_ptr<TexturePack>(new TexturePack());
    pack->source_ = source;
    for (uint32_t i = 0; i < pageCount; ++i) {
        uint32_t nameLen = 0, imageLen = 0;
        const uint8_t* name = nullptr;
        const uint8_t* image = nullptr;
        // The || chain stops at the first failure, which keeps each length read ahead of the bytes
        // it sizes and leaves r.error() describing the field that broke.
        if (!r.u32(nameLen, "page name length") || !r.bytes(nameLen, name, "page name") ||
            !r.u32(imageLen, "page image length") || !r.bytes(imageLen, image, "page image"))
            return refuse(source, "page " + std::to_string(i) + ": " + r.error(), error);
        // Names are not zero-terminated in the pack, so the length has to be passed.
        std::string pageName(reinterpret_cast<const char*>(name), nameLen);
        std::string imageError;
        auto page = decodeImage(image, imageLen, pageName, source + ":" + pageName, &imageError);
        if (!page) return refuse(source, "page " + std::to_string(i) + " (" + pageName + "): " + imageError, error);
        // One atlas is appended per page and none is skipped, so an atlas's position equals its
        // page number, which the region records rely on.
        pack->atlases_.push_back(std::make_shared<Atlas>(pageName, std::move(page)));
    }

    uint32_t regionCount = 0;
    if (!r.u32(regionCount, "regionCount")) return refuse(source, r.error(), error);
    // Two length bytes, two for the page index, eight 16-bit numbers and the rotated flag: 21
    // bytes. A count of 100 therefore needs at least 2100 bytes left. The product is taken in 64
    // bits so that a large count cannot wrap to a small one.
    constexpr size_t kMinRegion = 2 + 2 + 8 * 2 + 1; // empty name
    if (uint64_t(regionCount) * kMinRegion > r.left())
        return refuse(source, "region count " + std::to_string(regionCount) + " does not fit the file", error);
    for (uint32_t i = 0; i < regionCount; ++i) {
        uint16_t nameLen = 0, pageIndex = 0;
        const uint8_t* name = nullptr;
        // Left unset on purpose of the chain below: they are used only after every read has
        // succeeded.
        int16_t x, y, w, h, fx, fy, fw, fh;
        uint8_t rotated = 0;
        if (!r.u16(nameLen, "region name length") || !r.bytes(nameLen, name, "region name") ||
            !r.u16(pageIndex, "region page") || !r.i16(x, "region x") || !r.i16(y, "region y") ||
            !r.i16(w, "region width") || !r.i16(h, "region height") || !r.i16(fx, "frameX") ||
            !r.i16(fy, "frameY") || !r.i16(fw, "frameWidth") || !r.i16(fh, "frameHeight") ||
            !r.u8(rotated, "rotated"))
            return refuse(source, "region " + std::to_string(i) + ": " + r.error(), error);
        std::string regionName(reinterpret_cast<const char*>(name), nameLen);
        std::string where = "region " + std::to_string(i) + " (" + regionName + "): ";
        if (rotated != 0) return refuse(source, where + "rotated regions are not supported", error);
        // In a pack with no pages this refuses every region.
        if (pageIndex >= pack->atlases_.size())
            return refuse(source, where + "page " + std::to_string(pageIndex) + " does not exist", error);
        const auto& atlas = pack->atlases_[pageIndex];
        const float pw = atlas->page()->pageWidth(), ph = atlas->page()->pageHeight();
        // The sums are computed as int, so 32767 + 32767 does not wrap. Touching the edge is
        // allowed: x 96 with width 32 fits a page 128 wide, x 97 does not. Empty rectangles pass
        // too.
        if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > pw || y + h > ph)
            return refuse(source, where + "rectangle " + std::to_string(x) + "," + std::to_string(y) + " " +
                                      std::to_string(w) + "x" + std::to_string(h) + " lies outside its page", error);
        if (fw < 0 || fh < 0) return refuse(source, where + "negative frame size", error);
        Texture::Rect frame{};
        // A frame width of 0 leaves the frame all zeros, whatever the other three frame fields
        // hold.
        if (fw > 0) frame = Texture::Rect{float(fx), float(fy), float(fw), float(fh)};
        atlas->add(regionName, Texture::Rect{float(x), float(y), float(w), float(h)}, frame);
    }
    // Trailing bytes are tolerated with a warning, unlike missing ones, which refuse the pack.
    if (r.left() != 0)
        logWarn("gfx", source + ": " + std::to_string(r.left()) + " bytes after the last region ignored");
    return pack;
}

std::shared_ptr<Atlas> TexturePack::atlas(const std::string& name) const {
    // Page names are not checked for duplicates; the earliest page of that name wins.
    for (const auto& a : atlases_)
        if (a->name() == name) return a;
    return nullptr;
}

std::shared_ptr<Texture> TexturePack::texture(const std::string& name) const {
    // When several pages hold a region of this name, the one on the earliest page is returned.
    for (const auto& a : atlases_)
        if (auto t = a->texture(name)) return t;
    return nullptr;
}

} // namespace client::platform
