#include "engine/CheckImageHook.h"

#include "engine/StageEngine.h"

namespace client {

CheckImageHook::~CheckImageHook() { stopCheckImage(); }

void CheckImageHook::startCheckImage() {
    StageEngine& engine = StageEngine::getme();
    const StageListenerKey key(this, kCheckImageSlot);
    if (engine.hasStageEnterFrameListener(key)) return; // already polling: keep its count
    engine.addStageEnterFrameListener(key, [this](const StageTimerData& d) { onCheckImage(d); }, kCheckImageIntervalMs);
}

void CheckImageHook::stopCheckImage() {
    if (StageEngine* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this, kCheckImageSlot));
}

bool CheckImageHook::isCheckingImage() const {
    const StageEngine* engine = StageEngine::current();
    return engine && engine->hasStageEnterFrameListener(StageListenerKey(this, kCheckImageSlot));
}

} // namespace client
