#include "ui/hud/HudDialogs.h"

#include <map>

#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "platform/Log.h"
#include "ui/FeatureStandIn.h"
#include "ui/lua/LuaScript.h"

namespace client::hud {

namespace {

std::map<std::string, Call>& calls()
{
    // Built on first use, so a registration made during static initialisation finds the map ready.
    static std::map<std::string, Call> m;
    return m;
}

std::map<std::string, Query>& queries()
{
    static std::map<std::string, Query> m;
    return m;
}

} // namespace

std::shared_ptr<VzDialog> liveDialog(const std::string& name) { return VzUIManager::creategetmeDialog(name); }

std::shared_ptr<VzDialog> makeDialog(const std::string& name)
{
    // Looking for a built dialog first keeps a repeated open from making a second one.
    if (auto d = liveDialog(name)) return d;
    if (auto maker = LuaScript::dialogMaker(name)) return maker();
    return nullptr;
}

bool showDialog(const std::string& name)
{
    auto d = makeDialog(name);
    if (!d) return false;
    d->setVisible(true);
    return true;
}

bool openDialog(const std::string& name)
{
    if (showDialog(name)) return true;
    return FeatureStandIn::open(name) != nullptr;
}

bool closeDialog(const std::string& name)
{
    auto d = liveDialog(name);
    if (!d) return false;
    d->Close();
    return true;
}

// A second registration under the same name replaces the first.
void registerCall(const std::string& what, Call fn) { calls()[what] = std::move(fn); }

bool callDialog(const std::string& what, const Fields& args)
{
    auto it = calls().find(what);
    if (it == calls().end() || !it->second) {
        platform::logTrace("hud", "no dialog takes " + what);
        return false;
    }
    it->second(args);
    return true;
}

void registerQuery(const std::string& what, Query fn) { queries()[what] = std::move(fn); }

bool askDialog(const std::string& what, const Fields& args)
{
    auto it = queries().find(what);
    if (it == queries().end() || !it->second) {
        platform::logTrace("hud", "no dialog answers " + what);
        return false;
    }
    // The handler's own false looks the same to the caller as having no handler.
    return it->second(args);
}

void resetCalls()
{
    calls().clear();
    queries().clear();
}

} // namespace client::hud
