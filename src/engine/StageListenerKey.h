#pragma once
#include <cstddef>
#include <functional>

namespace client {

// The identity of a stage timer registration. C++ callbacks cannot be compared,
// so a registration is known by the object that owns it and a slot number the
// owner chooses (one per timer it runs): two owners never share a registration,
// and registering the same key again replaces the old one.
struct StageListenerKey {
    const void* owner = nullptr;
    int slot = 0;

    StageListenerKey() = default;
    StageListenerKey(const void* o, int s = 0) : owner(o), slot(s) {}

    friend bool operator==(const StageListenerKey&, const StageListenerKey&) = default;
};

} // namespace client
