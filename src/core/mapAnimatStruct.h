#pragma once
#include <memory>

#include "platform/display/Image.h"

namespace client {

// The animation of one gate shown on the current map: eight frames of the
// gate pack, 100 ms each, centred on the gate's cell.
class mapAnimatStruct {
public:
    static constexpr int FRAMES = 8;
    static constexpr int FRAME_MS = 100;
    static constexpr const char* PACK = "map/ani/mapani.vmpk";
    static constexpr const char* PREFIX = "mapani0_";

    mapAnimatStruct(int srcMap, int sx, int sy, int dstMap, int dx, int dy, bool show);
    ~mapAnimatStruct();
    mapAnimatStruct(const mapAnimatStruct&) = delete;
    mapAnimatStruct& operator=(const mapAnimatStruct&) = delete;

    int nSrcMap, nSX, nSY, nDstMap, nDX, nDY;
    bool clientshow;

    void start();
    void stop();
    bool running() const { return running_; }
    int frame() const { return frame_; }
    // One tick of the timer (tests call it directly).
    void tick();
    const std::shared_ptr<platform::Image>& picture() const { return picture_; }

private:
    std::shared_ptr<platform::Image> picture_ = platform::Image::create();
    int frame_ = 1;
    bool running_ = false;
};

} // namespace client
