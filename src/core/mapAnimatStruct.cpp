/*
 * Plays a gate's looping frames from a timer listener on the stage engine: start registers it,
 * each tick loads one frame into the picture, and stop removes it and rewinds. The caller puts the
 * picture on a layer, but stop takes it off.
 */
#include "core/mapAnimatStruct.h"

#include "core/gamemap.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"

namespace client {

mapAnimatStruct::mapAnimatStruct(int srcMap, int sx, int sy, int dstMap, int dx, int dy, bool show)
    : nSrcMap(srcMap), nSX(sx), nSY(sy), nDstMap(dstMap), nDX(dx), nDY(dy), clientshow(show) {
    picture_->setTouchable(false);
}

// The listener captures this, so it must be removed before the object goes.
mapAnimatStruct::~mapAnimatStruct() { stop(); }

void mapAnimatStruct::start() {
    if (running_) return;
    running_ = true;
    if (StageEngine* engine = StageEngine::current())
        engine->addStageEnterFrameListener(StageListenerKey(this), [this](const StageTimerData&) { tick(); }, FRAME_MS);
}

void mapAnimatStruct::stop() {
    if (StageEngine* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this));
    running_ = false;
    frame_ = 1;
    picture_->setTexture(nullptr);
    picture_->removeFromParent();
}

void mapAnimatStruct::tick() {
    // After frame 8 the counter reaches 9 and wraps to 1 here. A frame that does not load leaves
    // the previous picture up, and the counter still advances.
    if (frame_ > FRAMES) frame_ = 1;
    AssetManager* assets = AssetManager::current();
    auto texture = assets ? assets->loadSyncTexture(PACK, "", PREFIX + std::to_string(frame_)) : nullptr;
    if (texture) {
        picture_->setTexture(texture);
        picture_->readjustSize();
        const float cx = float(nSX * gamemap::CELL_WITDH + gamemap::CELL_WITDH / 2);
        const float cy = float(nSY * gamemap::CELL_HEIGHT + gamemap::CELL_HEIGHT / 2);
        // The untrimmed frame is centred on the cell; the trim offsets are the renderer's.
        picture_->setPosition(cx - texture->width() / 2, cy - texture->height() / 2);
    }
    ++frame_;
}

} // namespace client
