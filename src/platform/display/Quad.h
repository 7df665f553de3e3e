#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace client::platform {

// A filled rectangle of an own size (scaled like an image) in one colour
// 0xAARRGGBB; the colour's alpha multiplies the object's alpha.
class Quad : public DisplayObject {
public:
    Quad(float w, float h, uint32_t argb = 0xFFFFFFFF) : w_(w), h_(h), color_(argb) {}
    static std::shared_ptr<Quad> create(float w, float h, uint32_t argb = 0xFFFFFFFF) {
        return std::make_shared<Quad>(w, h, argb);
    }

    uint32_t color() const { return color_; }
    void setColor(uint32_t argb) { color_ = argb; }
    float naturalWidth() const { return w_; }
    float naturalHeight() const { return h_; }
    void setSize(float w, float h) { w_ = w, h_ = h; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

private:
    float w_, h_;
    uint32_t color_;
};

} // namespace client::platform
