/*
 * Shows a guild invitation as a tip and sends the player's answer. registerMaker makes the dialog
 * reachable by name from Lua and through a HUD call, both of which go through getme and its single
 * instance. setinfo keeps the two names for the reply and shows an escaped copy, and answer sends
 * 1 for join or 2 for decline before closing the tip.
 */
#include "ui/guild/guildalertDialog.h"

#include "component/VzLabel.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/guild/MsgProc_Guild.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "guildalertDialog";

} // namespace

guildalertDialog& guildalertDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<guildalertDialog>();
        // Dropping the static pointer here lets the next getme build a new dialog.
        instance->bindInstance([] { instance.reset(); });
        build(kName, instance);
    }
    return *instance;
}

void guildalertDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    hud::registerCall("guildalertDialog.setinfo", [](const hud::Fields& f) {
        // Fields are the inviter, then the guild; a missing one becomes an empty string.
        getme().setinfo(f.size() > 0 ? f[0] : std::string(), f.size() > 1 ? f[1] : std::string());
    });
}

std::string guildalertDialog::markup(const std::string& ivdName, const std::string& guildName)
{
    // The inviter's name loses its zone tags, the guild's name does not; both are escaped because
    // they stand inside markup.
    return "<font size='22' color='#33dd00'>" + hud::escapeHtml(hud::stripZoneTags(ivdName)) + "</font><br/>邀请您加入行会" +
           "<font color='#e50000'>【" + hud::escapeHtml(guildName) + "】</font>";
}

void guildalertDialog::setinfo(const std::string& ivdName, const std::string& guildName)
{
    // A second invitation replaces the names of the first, so the answer goes to the latest one.
    ivdName_ = ivdName;
    guildName_ = guildName;
    showText(markup(ivdName, guildName), 16); // the invitation's two lines stand 16 apart
}

void guildalertDialog::answer(int agree)
{
    stGlobalGuildInviteInterRet m;
    m.SetValue("btAgree", agree);
    MsgProc_Guild::putName(m, "szName", ivdName_);
    MsgProc_Guild::putName(m, "szGuildName", guildName_);
    m.send();
    m.Clear();
    closeTip();
}

} // namespace client
