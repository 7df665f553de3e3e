#pragma once
#include "platform/display/DisplayObjectContainer.h"

namespace client::platform {

// The plain container that features compose their pictures in.
class Sprite : public DisplayObjectContainer {
public:
    static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }
};

} // namespace client::platform
