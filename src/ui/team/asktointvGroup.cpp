/*
 * Puts a team application or invitation before the player and sends the acceptance. A registered
 * call reaches showInfo, which stores the raw name and the type and fills the text; onAccept later
 * picks its message from that stored type, so showInfo has to run first. One shared instance
 * serves both kinds, and a second showInfo replaces the name that an accept would answer.
 */
#include "ui/team/asktointvGroup.h"

#include "component/VzLabel.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"
#include "ui/team/MsgDef/TeamMessages.h"

namespace client {

namespace {
constexpr const char* kName = "asktointvGroup";
}

asktointvGroup& asktointvGroup::getme()
{
    if (!instance) {
        instance = std::make_shared<asktointvGroup>();
        instance->bindInstance([] { instance.reset(); });
        build(kName, instance);
    }
    return *instance;
}

void asktointvGroup::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        // Called for its side effect: it fills instance, which would otherwise be returned null
        // before the first use.
        getme();
        return instance;
    });
    hud::registerCall("asktointvGroup.showInfo", [](const hud::Fields& f) {
        if (f.empty()) return;
        getme().showInfo(f[0], f.size() > 1 && f[1] == "1" ? 1 : 0);
    });
}

void asktointvGroup::showInfo(const std::string& value, int type)
{
    s_name = value;
    s_type = type;
    // Zone tags are stripped and the markup escaped for display alone; s_name keeps the value as
    // received, because the answer sends that name back.
    const std::string markup = "<font size='22' color='#33dd00'>" + hud::escapeHtml(hud::stripZoneTags(value)) +
                               "</font><br>" + (type == 1 ? "邀请您加入队伍！" : "申请加入队伍！");
    if (type == 1) {
        showText(markup, kLeading);
        return;
    }
    if (auto l = getLabel(LABEL_TEXT)) {
        l->m_TextField().setLeading(kLeading);
        l->setHtmlText(markup);
    }
}

void asktointvGroup::onAccept()
{
    if (s_type == 1) {
        TeamAgreeInviteEnDecoder m;
        m.SetValue("szInvitorName", s_name);
        m.SetValue("szMasterName", s_name);
        m.SetValue("dwGroupId", 0);
        m.SetValue("boAllow", true);
        m.SetValue("btErrorCode", 0);
        m.send();
        m.Clear();
    } else {
        TeamAgreeJoinDecoder m;
        m.SetValue("szName", s_name);
        m.SetValue("dwGroupId", 0);
        m.SetValue("boAllow", true);
        m.send();
        m.Clear();
    }
    closeTip();
}

void asktointvGroup::onDecline()
{
    // The HUD took it off its queue when it opened the tip: closing drops it
    // without an answer.
    closeTip();
}

} // namespace client
