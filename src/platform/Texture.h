#pragma once
#include <memory>
#include <string>
#include <vector>

namespace client::platform {

// Pixels owned by the backend (an SDL surface/texture); opaque above it.
struct TextureData;

// A picture that an Image shows: a whole loaded picture, or a region of an
// atlas page (sharing the page's pixels). width()/height() are the size of
// the untrimmed picture, what layouts measure; the region is what is drawn.
class Texture {
public:
    struct Rect { float x = 0, y = 0, w = 0, h = 0; };

    Texture(std::shared_ptr<TextureData> data, float pageW, float pageH, Rect region, Rect frame, std::string name);

    // A texture of w x h filled with one colour (0xAARRGGBB), for quads and tests.
    static std::shared_ptr<Texture> solid(int w, int h, uint32_t argb);
    // A texture of w x h from pixels (rows top-down, 0xAARRGGBB, straight
    // alpha), e.g. a snapshot of a text entry; nullptr when the size is not
    // positive or the pixels are fewer than w * h.
    static std::shared_ptr<Texture> fromArgb(int w, int h, const std::vector<uint32_t>& argb);
    // Writes pixels of exactly this texture's page size into its page (the
    // renderers upload them again); false when the sizes differ.
    bool uploadArgb(int w, int h, const std::vector<uint32_t>& argb);
    // Writes the page pixels of another texture of the same page size into
    // this one's page, in place (what holds this texture keeps it); false
    // when the sizes differ or either has no pixels.
    bool uploadFrom(const Texture& other);

    float width() const { return frame_.w > 0 ? frame_.w : region_.w; }
    float height() const { return frame_.h > 0 ? frame_.h : region_.h; }
    const Rect& region() const { return region_; } // on the page, in pixels
    const Rect& frame() const { return frame_; }   // trim frame; w == 0 when untrimmed
    const std::string& name() const { return name_; }
    const std::shared_ptr<TextureData>& data() const { return data_; }
    float pageWidth() const { return pageW_; }
    float pageHeight() const { return pageH_; }

    // A sub-rectangle of this texture (in its own pixel space) sharing its pixels.
    std::shared_ptr<Texture> sub(Rect r, std::string name) const;
    // The same, unnamed, by value (a drawing pass cuts pieces without allocating).
    Texture piece(Rect r) const;

private:
    std::shared_ptr<TextureData> data_;
    float pageW_, pageH_;
    Rect region_, frame_;
    std::string name_;
};

} // namespace client::platform
