#pragma once
#include <cstddef>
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
    // How many poll functions are registered (tests check that owners unregister).
    static size_t size();
};

} // namespace client::platform
