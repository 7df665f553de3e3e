/*
 * Ties four check boxes to the player's stored voice auto-play flags. When the layout is ready,
 * each box takes its state from the settings record; a tap writes the new state back and sends the
 * whole record at once, with no separate confirm step. flagOf joins the two directions, since it
 * gives the same key for reading and for writing.
 */
#include "ui/chatsystem/chatSetDialog.h"

#include "component/VzCheckBox.h"
#include "ui/DialogBits.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {

constexpr const char* kName = "chatSetDialog";

// Null for a box that has no flag; toggle relies on this to ignore such ids.
const char* flagOf(int box)
{
    switch (box) {
    case 3: return "boAutoWroldspeak";
    case 7: return "boAutoGuildspeak";
    case 8: return "boAutoTeamspeak";
    case 9: return "boAutoNearspeak";
    default: return nullptr;
    }
}

} // namespace

chatSetDialog& chatSetDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<chatSetDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("chatautosetting", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void chatSetDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void chatSetDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    // The boxes' listeners hold the dialog weakly, so they do not keep it alive.
    std::weak_ptr<chatSetDialog> weak = std::static_pointer_cast<chatSetDialog>(sharedFromThis());
    for (int box : {3, 7, 8, 9}) {
        auto c = getCheckbox(box);
        if (!c) continue;
        c->setSelected(stUserSettingsEndecoder::settinginfo.GetBool(flagOf(box)));
        c->addEventListener(VzEvent::Triggered, [weak, box](platform::Event&) {
            if (auto me = weak.lock()) me->toggle(box);
        });
    }
}

void chatSetDialog::toggle(int box)
{
    auto c = getCheckbox(box);
    const char* flag = flagOf(box);
    if (!c || !flag) return;
    stUserSettingsEndecoder::settinginfo.SetValue(flag, c->selected());
    stUserSettingsEndecoder::settinginfo.send();
}

} // namespace client
