/*
 * Draws a waiting box with a message and a cycle of up to four pictures. The constructor builds
 * the box and loads the pictures; the first setMessage starts the timer whose ticks change the
 * picture, and stop ends it and takes the spinner off its parent. Putting it on a parent is left
 * to the caller.
 */
#include "core/LoadingSpinner.h"

#include "platform/Files.h"
#include "platform/Texture.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/gfx/ImageLoader.h"

namespace client {

std::shared_ptr<platform::Texture> LoadingSpinner::roundedBox(int size, int radius, uint32_t argb) {
    std::vector<uint32_t> pixels(size_t(size) * size_t(size), argb);
    const uint32_t colour = argb & 0x00FFFFFFu;
    const double alpha = double(argb >> 24);
    // Each corner pixel takes the share of it that lies inside the corner's
    // circle (4 x 4 samples), so the edge is smooth.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The centre of the nearest corner circle, or -1 outside the corner strips. With size
            // 100 and radius 10, x = 3 gives 10, x = 95 gives 90 and x = 50 gives -1, which keeps
            // the pixel's full alpha.
            const int cx = x < radius ? radius : x >= size - radius ? size - radius : -1;
            const int cy = y < radius ? radius : y >= size - radius ? size - radius : -1;
            if (cx < 0 || cy < 0) continue;
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4 - cx, dy = y + (sy + 0.5) / 4 - cy;
                    inside += dx * dx + dy * dy <= double(radius) * radius;
                }
            // Only alpha is scaled: 0xB3 (179) with 8 of 16 samples inside gives 89.5, rounded to
            // 90.
            pixels[size_t(y) * size_t(size) + size_t(x)] = (uint32_t(alpha * inside / 16 + 0.5) << 24) | colour;
        }
    return platform::Texture::fromArgb(size, size, pixels);
}

LoadingSpinner::LoadingSpinner(platform::Timers& timers, const std::filesystem::path& pictureFolder)
    : timers_(timers) {
    setName("Brov_Main.spinner");
    setTouchable(false);
    box_ = platform::Image::create(roundedBox(kSize, kCornerRadius, 0xB3000000)); // black at alpha 0.7
    box_->setTouchable(false);
    text_ = platform::TextField::create(kSize, 30);
    text_->setFontSize(18);
    text_->setColor(0xFFFFFF);
    text_->setHAlign(platform::HAlign::Center);
    text_->setAutoSize(platform::TextAutoSize::Both);
    text_->setTouchable(false);
    picture_ = platform::Image::create();
    addChild(box_);
    addChild(text_);
    addChild(picture_);
    // A missing file leaves its slot null, which tick passes over.
    for (int i = 0; i < 4; ++i) {
        const auto file = pictureFolder / ("loading" + std::to_string(i + 1) + ".png");
        if (platform::fileExists(file)) pictures_[size_t(i)] = platform::loadImageFile(file);
    }
}

LoadingSpinner::~LoadingSpinner() {
    // The timer's callback holds a bare this, so it must not outlive the spinner.
    if (timer_) timers_.cancel(timer_);
}

const std::string& LoadingSpinner::message() const { return text_->text(); }

int LoadingSpinner::loadedPictures() const {
    int n = 0;
    for (const auto& p : pictures_) n += p != nullptr;
    return n;
}

void LoadingSpinner::setMessage(const std::string& text) {
    text_->setText(text);
    // Centred after setText, since auto-sizing makes the width depend on the text.
    text_->setPosition(kSize / 2.0f - text_->width() / 2, kSize / 2.0f - text_->height() / 2);
    if (!timer_) timer_ = timers_.every(kTickMs, [this] { tick(); });
}

void LoadingSpinner::tick() {
    const int number = ticks_ % 4 + 1;
    // Advanced before the null test, so a missing picture costs one tick and does not stall the
    // cycle.
    ++ticks_;
    const auto& texture = pictures_[size_t(number - 1)];
    if (!texture) return; // the previous picture stays
    picture_->setTexture(texture);
    picture_->readjustSize();
    picture_->setPosition(kSize / 2.0f - picture_->width() / 2, kSize / 2.0f - picture_->height() / 2);
    shown_ = number;
}

void LoadingSpinner::stop() {
    if (timer_) timers_.cancel(timer_);
    // Zero means no timer, which lets a later setMessage start one again; ticks_ is kept, so the
    // cycle resumes where it left off.
    timer_ = 0;
    removeFromParent();
}

} // namespace client
