#pragma once
#include "engine/StageTimerData.h"

namespace client {

// For display containers that queue a texture for loading and poll until it
// is there (ground items, item slots, map markers): startCheckImage() puts
// onCheckImage on a stage timer, and the override calls stopCheckImage() once
// its texture has arrived. The poll stops by itself when the object dies.
class CheckImageHook {
public:
    static constexpr int kCheckImageIntervalMs = 100;
    // The slot of the owner's stage timers that the poll takes.
    static constexpr int kCheckImageSlot = -1000;

    CheckImageHook() = default;
    CheckImageHook(const CheckImageHook&) = delete;
    CheckImageHook& operator=(const CheckImageHook&) = delete;
    virtual ~CheckImageHook();

    void startCheckImage();
    void stopCheckImage();
    bool isCheckingImage() const;

protected:
    virtual void onCheckImage(const StageTimerData& data) = 0;
};

} // namespace client
