// The game client: the runtime, then the launcher, which shows the start-up
// screens, brings the installed files up to date and then creates the main
// module's entry object in the same process and on the same stage.
//   client                                   a window
//   client --headless --frames 300 --dump-tree out/tree.json
//   client --help                            the flags
// A headless run, and a window that walks an input script, end with one line
// of what the client saw, from its own state: the map, the creatures in
// sight, the experience and the last pick-up.
#include <iostream>
#include <set>

#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "launcher/MainModule.h"
#include "launcher/Polm_Mobile.h"
#include "launcher/updatefilesworker.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/NativeExtensions.h"
#if defined(CLIENT_PAYMENT_STAND_INS)
#include "platform/Http.h"
#include "platform/PaymentStandIns.h"
#include "platform/ScriptedExtension.h"
#include "com/qk/QkConst.h"
#include "sdk/jwSdk.h"
#endif
#include "platform/Runtime.h"
#include "ui/control.h"
#include "ui/hud/HudPeriphery.h"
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

// "seen: map 银杏村; in sight: 稻草人, 传送员; experience 60/100; picked up 金疮药x1".
std::string seenLine() {
    using client::Brov_Main;
    if (Brov_Main::g_gameProc != Brov_Main::PROG_GAME) return "seen: no map (the client stopped before the game)";
    std::string line = "seen: map " + client::gamemap::getme().m_szMapName;
    client::MainPlayer& me = client::Game::mainPlayer();
    std::set<std::string> names;
    for (const auto& c : client::CreatureManager::values())
        if (c && c.get() != static_cast<client::BaseCreature*>(&me) && !c->m_szName.empty()) names.insert(c->m_szName);
    line += "; in sight:";
    if (names.empty()) line += " nobody";
    for (auto it = names.begin(); it != names.end(); ++it) line += (it == names.begin() ? " " : ", ") + *it;
    line += "; experience " + std::to_string(me.baseability.GetInt("i64NowExp")) + "/" + std::to_string(me.baseability.GetInt("i64MaxExp"));
    const client::HudPeriphery* hud = client::control::instance ? client::control::instance->periphery() : nullptr;
    line += hud && !hud->lastGain().empty() ? "; picked up " + hud->lastGain() : "; nothing picked up";
    return line;
}

} // namespace

#if defined(CLIENT_PAYMENT_STAND_INS)
namespace client::app {

// Test and play builds only: scripted extensions from the settings
// ("extensions": {name: script}) let the phone editions' branches run on a
// desktop, and "store" and "channelPay" put the payment stand-ins before the
// script. A shipping build has neither, so no settings file can fake a
// channel's answers there. Not in an unnamed namespace: scripts/check-shipping
// finds it by its symbol.
void installSettingsExtensions(client::platform::NativeExtensions& registry, const client::platform::Settings& settings) {
    const auto scripts = settings.get("extensions");
    if (!scripts.is_object()) return;
    for (const auto& [name, script] : scripts.items()) {
        std::string error;
        std::shared_ptr<client::platform::NativeExtension> ext = client::platform::ScriptedExtension::fromJson(script, &error);
        if (ext && script.contains("store"))
            ext = client::platform::StoreStandIn::fromJson(ext, script["store"], &error);
        if (ext && script.contains("channelPay"))
            ext = client::platform::ChannelPayStandIn::fromJson(
                ext, {client::QkConst::REQ_PAY, client::QkConst::RESP_PAY_SUCCESS, client::QkConst::RESP_PAY_FAILURE,
                      client::jwSdk::PAY_CANCELLED},
                script["channelPay"], client::platform::AddressRule::fromSettings(settings), &error);
        if (ext) registry.install(name, ext);
        else client::platform::logWarn("client", "the scripted extension " + name + " is not used: " + error);
    }
}

} // namespace client::app
#endif

int main(int argc, char** argv) {
    client::platform::App app("client");
    app.refuseOtherFlags();
    if (!app.start(argc, argv)) return app.helpShown() ? 0 : 2;
    auto& runtime = app.runtime();
    if (!runtime.service<client::platform::NativeExtensions>())
        runtime.setService(std::make_shared<client::platform::NativeExtensions>());
#if defined(CLIENT_PAYMENT_STAND_INS)
    client::app::installSettingsExtensions(*runtime.service<client::platform::NativeExtensions>(), app.settings());
#endif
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
    if (app.headless() || !app.options().input.empty()) std::cout << seenLine() << std::endl;
    client::Brov_Main::reset();
    loader->removeFromParent(true);
    client::launcher::Polm_Mobile::reset();
    return code;
}
