#pragma once
#include <memory>
#include <string>

#include "platform/display/Image.h"

namespace client {

// A lasting effect looping on a creature while a state lasts: its timing and
// its picture. A creature keeps at most one per effect id.
struct stMagicBuffInfo {
    int nBuffId = 0;
    bool boBuffDir = false;
    int nBuffMaxFrame = 0;
    int nBuffInterval = 0;
    bool boBuffNoBeaten = false;
    bool boBuffOnce = false;
    uint32_t nBuffLastUpdateTime = 0;
    // Counted from 1 once the creature starts the effect.
    int nBuffFrame = 0;
    bool boBuffRedraw = false;
    bool botobottom = false;
    std::string blend = "normal";
    std::shared_ptr<platform::Image> BuffImage = platform::Image::create();

    // Clears the picture and takes it off the tree (the record stays).
    void StopBuff() {
        if (!BuffImage) return;
        BuffImage->setTexture(nullptr);
        BuffImage->removeFromParent();
    }
    // Clears, detaches and releases the picture; the record has none after.
    void DisposeBuff() {
        StopBuff();
        if (BuffImage) BuffImage->dispose();
        BuffImage.reset();
    }
};

} // namespace client
