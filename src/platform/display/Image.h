#pragma once
#include <memory>
#include <optional>

#include "platform/Texture.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextureSmoothing.h"

namespace client::platform {

// A texture drawn at a size. The image's own size starts as the texture's
// (untrimmed) size; width/height in the parent's space are that size times
// the scale, so setting the width changes scaleX.
//
// An image without texture draws nothing and is 0 by 0 until it gets a
// size through setTempSize or a texture (it then takes the texture's size,
// temporary size or not).
// Changing the texture of an image that had one keeps the image's size;
// readjustSize() takes the new texture's size.
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<Texture> texture = nullptr);
    static std::shared_ptr<Image> create(std::shared_ptr<Texture> texture = nullptr) {
        return std::make_shared<Image>(std::move(texture));
    }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    virtual void setTexture(std::shared_ptr<Texture> texture);
    // The size becomes the texture's (0 by 0 without texture); scale is kept.
    void readjustSize();
    // Gives the image an own size without touching the texture.
    void setTempSize(float w, float h);
    // The own size, before scaling.
    float naturalWidth() const { return w_; }
    float naturalHeight() const { return h_; }
    // The current texture's full (untrimmed) size; 0 without texture.
    float textureFrameWidth() const { return texture_ ? texture_->width() : 0; }
    float textureFrameHeight() const { return texture_ ? texture_->height() : 0; }

    // Multiplies the texture's colours (0xRRGGBB); white leaves them.
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    TextureSmoothing smoothing() const { return smoothing_; }
    void setSmoothing(TextureSmoothing s) { smoothing_ = s; }
    // A nine-grid in the texture's pixels: the corners keep their size, the
    // edges and centre stretch to the image's own size.
    const std::optional<Rectangle>& scale9Grid() const { return scale9Grid_; }
    void setScale9Grid(std::optional<Rectangle> r) { scale9Grid_ = r; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

private:
    std::shared_ptr<Texture> texture_;
    float w_ = 0, h_ = 0;
    uint32_t color_ = 0xFFFFFF;
    TextureSmoothing smoothing_ = TextureSmoothing::Bilinear;
    std::optional<Rectangle> scale9Grid_;
};

} // namespace client::platform
