// The game client: the runtime, then the entry object, which runs start-up
// up to the login state and owns the frame loop's handlers.
//   client                                   a window
//   client --headless --frames 300 --dump-tree out/tree.json
#include "core/Brov_Main.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#include "platform/ScriptedExtension.h"
#include "platform/Runtime.h"
#include "worker/LoadWorkerModule.h"

int main(int argc, char** argv) {
    client::platform::App app("client");
    if (!app.start(argc, argv)) return 2;
    auto& runtime = app.runtime();
    if (!runtime.service<client::platform::NativeExtensions>())
        runtime.setService(std::make_shared<client::platform::NativeExtensions>());
    // Scripted extensions from the settings ("extensions": {name: script}) let
    // the phone editions' branches run on a desktop.
    auto& registry = *runtime.service<client::platform::NativeExtensions>();
    const auto scripts = app.settings().get("extensions");
    if (scripts.is_object()) {
        for (const auto& [name, script] : scripts.items()) {
            std::string error;
            auto ext = client::platform::ScriptedExtension::fromJson(script, &error);
            if (ext) registry.install(name, ext);
            else client::platform::logWarn("client", "the scripted extension " + name + " is not used: " + error);
        }
    }
    client::LoadWorkerModule::registerBuiltin();
    client::Brov_Main::create(runtime, app.settings()).start();
    const int code = app.run();
    client::Brov_Main::reset();
    return code;
}
