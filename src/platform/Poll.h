#pragma once
#include <functional>

namespace client::platform {

// Objects that talk to the outside (sockets, HTTP, workers) register a poll
// function here; the frame loop calls pollAll() first in every frame so their
// events arrive on the main thread. A poll function may create or destroy
// other pollables (and itself).
class PollRegistry {
public:
    using Id = int;
    static Id add(std::function<void()> poll);
    static void remove(Id id);
    static void pollAll();
};

} // namespace client::platform
