/*
 * Runs one shared panel whose look follows the mining quest's status held by the HUD's control.
 * The setquest method reads that status and leaves one of three buttons visible, and each button
 * leads to one action: accept, walk to the mine or hand in. The server's messages arrive apart
 * from this, in OnScriptMsg, and fill only the count line and the reward cells.
 */
#include "ui/mining/miningDialog.h"

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "questMsg/npcdialog.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/randomStar/RepeatTask.h"

namespace client {

namespace {

constexpr const char* kName = "miningDialog";

} // namespace

miningDialog& miningDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<miningDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("mining", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void miningDialog::registerMaker()
{
    // The maker calls getme first for its effect of filling instance, then returns the shared
    // pointer, since getme itself gives only a reference.
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    LuaScript::registerDialog("miningExpDialog", []() -> std::shared_ptr<VzDialog> {
        miningExpDialog::getme();
        return miningExpDialog::instance;
    });
    hud::registerCall("miningDialog.setquest", [](const hud::Fields&) { getme().setquest(); });
}

void miningDialog::shown(int id, bool v)
{
    if (auto c = getComponent(id)) c->setVisible(v);
}

void miningDialog::LoadokInit()
{
    NpcSidePanel::LoadokInit();
    if (auto l = getLabel(11)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    if (auto a = getAnimation(18)) a->setTouchable(false);
    // With the HUD present the closing goes through control; without it the panel closes itself.
    repeat::onTap(*this, 5, [this] {
        if (control::instance) control::instance->ClosethisDialog(this);
        else Close();
    });
    repeat::onTap(*this, 6, [this] { goToMine(); });
    repeat::onTap(*this, 7, [this] { handIn(); });
    // Accepting gets no answer of its own (the quest record changes).
    bits::noReplyButton(*this, getButton(13), "accept", [this] { accept(); });
    setquest();
}

void miningDialog::onClose() { setVisible(false); }

void miningDialog::setquest(const stQuestInfo*)
{
    const int s = control::instance ? control::instance->cur_wakuangTaskStatus : 0;
    // Status 2 shows button 7 (hand in) and status 1 shows button 6 (walk). Any other status, or
    // no HUD at all, falls to button 13 (accept).
    const int button = s == 2 ? 7 : s == 1 ? 6 : 13;
    for (int id : {7, 6, 13}) shown(id, id == button);
    shown(18, button == 7);
    if (button == 7)
        if (auto a = getAnimation(18)) a->start();
    // The text follows the same status: entry 3 for status 2, entry 2 for status 1, else entry 1.
    if (auto l = getLabel(11)) l->setHtmlText(bits::text("mining", s == 2 ? 3 : s == 1 ? 2 : 1));
}

void miningDialog::setQuestjiangli(const std::string& jiangli)
{
    if (auto p = getPanel(12)) npcdialog::fillRewardCells(*p, jiangli);
}

void miningDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '+');
    // Only messages whose first field starts with the number 1 are taken: "1+3/10+items" puts
    // "3/10" in label 9 and hands "items" to the reward cells.
    if (bits::leadingInt(f[0]) != 1) return;
    // A field the server left out changes nothing.
    if (f.size() > 1)
        if (auto l = getLabel(9)) l->setText(f[1]);
    if (f.size() > 2) setQuestjiangli(f[2]);
}

void miningDialog::accept() { LuaScript::sendLuaPack("jieshouwakuangrenwu"); }

void miningDialog::goToMine()
{
    LuaScript::excuteScript(kMineWalk);
}

void miningDialog::handIn()
{
    // The panel is hidden at once, without waiting for the server's answer to the hand-in.
    setVisible(false);
    LuaScript::sendLuaPack("wakuan_wanchengrenwu");
}

} // namespace client
