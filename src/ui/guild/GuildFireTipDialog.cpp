/*
 * Shows one fixed invitation in the shared guild tip and, on accept, messages the server's script
 * before closing.
 */
#include "ui/guild/GuildFireTipDialog.h"

#include "ui/DialogBits.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "GuildFireTipDialog";

} // namespace

GuildFireTipDialog& GuildFireTipDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<GuildFireTipDialog>();
        instance->bindInstance([] { instance.reset(); });
        // kName names the tip; the base picks the layout itself.
        build(kName, instance);
    }
    return *instance;
}

void GuildFireTipDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void GuildFireTipDialog::LoadokInit()
{
    // The base goes first, as it sets up the wrapping that showText measures with.
    GuildTipBase::LoadokInit();
    showText(bits::text("guildFire", 1));
}

void GuildFireTipDialog::onAccept()
{
    LuaScript::sendLuaPack("hanghuizhudi_enter", "");
    closeTip();
}

} // namespace client
