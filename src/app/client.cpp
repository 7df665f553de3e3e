// The game client: the runtime, then the launcher, which shows the start-up
// screens, brings the installed files up to date and then creates the main
// module's entry object in the same process and on the same stage.
//   client                                   a window
//   client --headless --frames 300 --dump-tree out/tree.json
#include "core/Brov_Main.h"
#include "launcher/MainModule.h"
#include "launcher/Polm_Mobile.h"
#include "launcher/updatefilesworker.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#include "platform/ScriptedExtension.h"
#include "platform/Runtime.h"
#include "worker/LoadWorkerModule.h"

namespace {

// The main module as the launcher starts it: the entry object on the
// runtime, with the launch parameter "cdn" in place of the setting; it takes
// the launcher's channel-SDK starter.
class MainRoot final : public client::launcher::MainModuleRoot {
public:
    bool hasJwsdkLoader() const override { return true; }
    void setJwsdkLoader(client::jwsdkLoader& starter) override { client::Brov_Main::setJwsdkLoader(starter); }
};

} // namespace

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
    client::launcher::updatefilesworker::registerBuiltin();
    const client::platform::Settings settings = app.settings();
    client::launcher::MainModules::registerBuiltin(
        client::launcher::MainModules::kName, [&runtime, settings](const client::launcher::LaunchParameters& p) {
            client::platform::Settings s = settings;
            s.set("cdn", p.cdn);
            client::Brov_Main::create(runtime, s).start();
            return std::make_shared<MainRoot>();
        });
    client::launcher::Polm_Mobile::setup(runtime, settings);
    auto loader = client::launcher::Polm_Android_loader::create();
    runtime.stage().addChild(loader);
    const int code = app.run();
    client::Brov_Main::reset();
    loader->removeFromParent(true);
    client::launcher::Polm_Mobile::reset();
    return code;
}
