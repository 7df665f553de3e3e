#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace client {

// One floating number: a picture of digit and sign images that pops (damage
// numbers) or fades (the HUD's gold and experience numbers), then goes.
class stHealthChange {
public:
    stHealthChange() = default;
    ~stHealthChange();
    stHealthChange(const stHealthChange&) = delete;
    stHealthChange& operator=(const stHealthChange&) = delete;

    // When the number was made; 0 after disposal.
    uint32_t HealthChangeTime = 0;
    // Shown: it was put into the number layer.
    bool shown = false;

    const std::shared_ptr<platform::Sprite>& health() const { return health_; }
    // Resets the picture's scale to 1 and records its width.
    void setHealth(std::shared_ptr<platform::Sprite> picture);
    float getWight() const { return health_ ? width_ : 0; }

    // Alpha 1, scale 0.5, then every 20 ms: grows by 0.08 while at most 1.2
    // and rises 13 px (below 120 ms), holds 1.2 (to 140 ms), then shrinks by
    // 0.04 while at least 1.
    void statspBoom();
    // A 200 ms fade: every 20 ms alpha = 1 - (ms / 20) x 0.1; at 0 the number is disposed.
    void startfadeout();
    void dispose();

private:
    void stopTimers();
    std::shared_ptr<platform::Sprite> health_;
    float width_ = 0;
    int64_t boomStart_ = 0;
    int64_t fadeStart_ = 0;
    bool booming_ = false;
    bool fading_ = false;
};

} // namespace client
