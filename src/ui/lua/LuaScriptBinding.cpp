#include "ui/lua/LuaScript.h"

#include "ascript/Script.h"
#include "ascript/parser/Ops.h"

namespace client {

using ascript::Value;

namespace {

// What a script may do with the channel: run one script command (the dialogs
// and HUD operations the server's commands reach) and call a function of the
// server's scripts. Nothing else of the program is reachable through it.
struct ChannelObject final : ascript::NativeObj {
    std::string textForm() const override { return "[object LuaScript]"; }
    Value get(const std::string& key) const override
    {
        if (key == "script")
            return ascript::makeFunction("script", 1, [](const Value&, std::span<const Value> a) {
                return Value(!a.empty() && LuaScript::script(ascript::ops::toText(a[0])));
            });
        if (key == "sendLuaPack")
            return ascript::makeFunction("sendLuaPack", 2, [](const Value&, std::span<const Value> a) {
                if (a.empty()) return Value();
                LuaScript::sendLuaPack(ascript::ops::toText(a[0]), a.size() > 1 ? ascript::ops::toText(a[1]) : std::string());
                return Value();
            });
        return Value();
    }
    std::vector<std::string> keys() const override { return {"script", "sendLuaPack"}; }
};

} // namespace

void LuaScript::registerScriptBinding()
{
    const Value channel(std::static_pointer_cast<ascript::NativeObj>(std::make_shared<ChannelObject>()));
    Script::registerDef("LuaScript", channel);
    Script::registerDef("ui.lua.LuaScript", channel);
}

} // namespace client
