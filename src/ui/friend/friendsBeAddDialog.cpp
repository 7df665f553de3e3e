/*
 * Asks the player to agree to or refuse one friend request and sends the answer. showinfo stores
 * the name and shows the tip; the accept and decline hooks then call answer, which replies with
 * that stored name, so showinfo must come first.
 */
#include "ui/friend/friendsBeAddDialog.h"

#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {
constexpr const char* kName = "friendsBeAddDialog";
}

friendsBeAddDialog& friendsBeAddDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<friendsBeAddDialog>();
        instance->bindInstance([] { instance.reset(); });
        build(kName, instance);
    }
    return *instance;
}

void friendsBeAddDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    hud::registerCall("friendsBeAddDialog.showinfo", [](const hud::Fields& f) {
        if (!f.empty()) getme().showinfo(f[0]);
    });
}

void friendsBeAddDialog::showinfo(const std::string& name)
{
    // Kept with its zone tags, since the answer sends this form back; the text below strips and
    // escapes a copy because it is put into markup.
    m_sname = name;
    showText("<font size='22' color='#33dd00'>" + hud::escapeHtml(hud::stripZoneTags(name)) + "</font><br>" +
             hud::escapeHtml(bits::text("addfriend", 2)),
             kLeading);
}

void friendsBeAddDialog::answer(bool agree)
{
    stRelationAddAnswerQuery m;
    m.SetValue("szName", m_sname);
    m.SetValue("boAgree", agree);
    m.send();
    m.Clear();
    setServerGlobalStringMsg(bits::text("addfriend", agree ? 4 : 3), 6);
    closeTip();
}

} // namespace client
