#include "platform/display/Image.h"

namespace client::platform {

Image::Image(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) { readjustSize(); }

void Image::setTexture(std::shared_ptr<Texture> texture) {
    // An image without texture (even one with a temporary size) takes the
    // size of its first texture.
    bool hadTexture = texture_ != nullptr;
    texture_ = std::move(texture);
    if (!hadTexture && texture_) readjustSize();
}

void Image::readjustSize() {
    w_ = texture_ ? texture_->width() : 0;
    h_ = texture_ ? texture_->height() : 0;
}

void Image::setTempSize(float w, float h) {
    w_ = w < 0 ? 0 : w;
    h_ = h < 0 ? 0 : h;
}

Rectangle Image::getBounds(const DisplayObject* targetSpace) const { return localRectIn({0, 0, w_, h_}, targetSpace); }

DisplayObject* Image::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return Rectangle{0, 0, w_, h_}.contains(local) ? this : nullptr;
}

} // namespace client::platform
