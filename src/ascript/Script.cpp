#include "ascript/Script.h"

#include "core/StandInCalls.h"
#include "platform/Log.h"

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

namespace client {

bool Script::LoadFromString(const std::string& source) {
    platform::logWarn("Script", "class source of " + std::to_string(source.size()) + " bytes refused: no interpreter in this client yet");
    return false;
}

bool Script::execute(const std::string& source) {
    platform::logWarn("Script", "statements of " + std::to_string(source.size()) + " bytes refused: no interpreter in this client yet");
    return false;
}

} // namespace client
