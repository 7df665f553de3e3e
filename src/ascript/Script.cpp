#include "ascript/Script.h"

#include "core/StandInCalls.h"

namespace client {

namespace {
platform::DisplayObject*& rootSlot() {
    static platform::DisplayObject* r = nullptr;
    return r;
}
} // namespace

void Script::init(platform::DisplayObject* root, const std::optional<std::string>&) {
    rootSlot() = root;
    StandInCalls::note("Script.init");
}

platform::DisplayObject* Script::root() { return rootSlot(); }

} // namespace client
