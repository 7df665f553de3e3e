#pragma once
#include <memory>
#include <string>

#include "platform/display/Image.h"

namespace client {

// A lasting effect held by a creature: its timing and its picture.
struct stMagicBuffInfo {
    int nBuffId = 0;
    bool boBuffDir = false;
    int nBuffMaxFrame = 0;
    int nBuffInterval = 0;
    bool boBuffNoBeaten = false;
    bool boBuffOnce = false;
    uint32_t nBuffLastUpdateTime = 0;
    int nBuffFrame = 1;
    bool boBuffRedraw = false;
    bool botobottom = false;
    std::string blend = "normal";
    std::shared_ptr<platform::Image> BuffImage;

    // Clears the picture and takes it off the tree (the record stays).
    void StopBuff() {
        if (!BuffImage) return;
        BuffImage->setTexture(nullptr);
        BuffImage->removeFromParent();
    }
    void DisposeBuff() {
        StopBuff();
        if (BuffImage) BuffImage->dispose();
        BuffImage.reset();
    }
};

} // namespace client
