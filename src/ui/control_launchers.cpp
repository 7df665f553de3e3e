// The HUD's modal cover, the function unlock list, the launch buttons, the
// back stack, the ping display, the level label and the new-mail tip.
#include <algorithm>
#include <stdexcept>

#include "ui/mail/MsgDef/MailMessages.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Quad.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/character/AttributeTrack.h"
#include "ui/character/characterDialog.h"
#include "ui/character/exploitDialog.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/treasure/treasure2dialog.h"

namespace client {

namespace {

std::string globalText(std::string_view section, int index)
{
    // A missing text comes back as a null pointer. It becomes an empty string here, so callers can
    // pass or join the result without a test.
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Without an installed runtime the clock reads 0, so times taken from it in that state are all
// equal and no interval ever seems to pass.
int64_t nowMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }

// With no map there is nothing to shield, so the answer is false and the launchers that ask go on.
bool mapShielded() { return gamemap::ins && gamemap::ins->checkShield(); }

} // namespace

// ---------------------------------------------------------------- the cover

void control::setBGpanelVisible(bool b, float alpha)
{
    // The cover is built at the first call, even one that hides it, and kept for reuse. The calls
    // below can therefore use cover_ without a null test.
    if (!cover_) {
        cover_ = platform::Quad::create(float(Brov_Main::StageWidth), float(Brov_Main::StageHeight), 0xB3000000);
        cover_->setName("modalCover");
    }
    cover_->setAlpha(alpha);
    // barWatchTick reads this flag and returns at once while it is set, so the bottom bar does not
    // collapse behind an open dialog.
    showBGPanel = b;
    if (b) {
        if (stUserSettingsEndecoder::settinginfo.boEfMusic())
            if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_dialog", 0, std::nullopt, false);
        addChild(cover_);
        // The cover outlives each hide together with its listener. Without this flag each show
        // would register one more handler, and a single tap would run the closing loop several
        // times.
        if (!coverListening_) {
            coverListening_ = true;
            // The HUD holds the cover and the cover holds this handler. A strong pointer in the
            // capture would close that ring and keep the HUD alive.
            std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
            cover_->addEventListener(platform::EventType::Touch, [weak](platform::Event& e) {
                if (auto hud = weak.lock())
                    if (auto* t = dynamic_cast<platform::TouchEvent*>(&e)) hud->onCoverTouch(*t);
            });
        }
        // A dialog opening counts as play: the bottom bar's collapse watch starts over.
        resetchangepanel();
    } else {
        // The ten seconds that barWatchTick waits count from the moment the cover goes. If it goes
        // at 50000, the first tick at or after 60000 may collapse the bar.
        m_nCloseTime = nowMs();
        cover_->removeFromParent();
    }
}

void control::onCoverTouch(platform::TouchEvent& e)
{
    if (!e.getTouch(cover_.get(), platform::TouchPhase::Ended)) return;
    // The names are copied first because closing a dialog runs its own code, which could change
    // SpaceCloseOpenLst and break an iteration still under way over it.
    std::vector<std::string> names;
    for (const auto& [name, value] : VzDialog::SpaceCloseOpenLst) names.push_back(name);
    for (const std::string& name : names) {
        auto dialog = VzUIManager::creategetmeDialog(name);
        if (!dialog) continue;
        dialog->onClose();
        // A close hook that closed its dialog already leaves nothing to close.
        if (!dialog->disposed()) ClosethisDialog(dialog.get());
    }
}

void control::ClosethisDialog(VzDialog* dialog)
{
    // The cover and the item panel go before the dialog itself. A null dialog is allowed and still
    // clears those two.
    setBGpanelVisible(false);
    if (itemshowpanel::instance && itemshowpanel::instance->visible()) itemshowpanel::instance->setVisible(false);
    if (dialog) dialog->Close();
}

bool control::isCanOpen(const std::string& serkey, const std::string& msg)
{
    // On a closed function the message is shown here, so a caller just returns on false and adds
    // no notice of its own.
    if (isFunctionOpen(serkey)) return true;
    setServerGlobalStringMsg(msg, 6);
    return false;
}

void control::centre(platform::DisplayObject& d)
{
    // Works from the size the object has now, so call it once the dialog is laid out. A 400 wide
    // dialog on a 1280 wide stage lands at x 440.
    d.setPosition(float(Brov_Main::StageWidth) / 2 - d.width() / 2, float(Brov_Main::StageHeight) / 2 - d.height() / 2);
}

void control::hideMenu(int id) { panel(id)->setVisible(false); }

bool control::guardedOpen(const std::string& name, const std::function<bool()>& open, bool guarded)
{
    // The cover goes up before open() runs. onGuild needs the opposite order and therefore repeats
    // the error handling instead of calling this method.
    setBGpanelVisible(true);
    bool ok = false;
    try {
        // Success needs open() to return true without throwing. A false result and a
        // std::exception both end as ok == false, with different log levels.
        ok = open();
        if (!ok) platform::logWarn(kTag, name + " could not be opened");
    } catch (const std::exception& e) {
        platform::logError(kTag, "opening " + name + ": " + e.what());
        ok = false;
    }
    // With guarded false a failure is logged and returned, but neither the alert nor the removal
    // of the cover follows.
    if (!ok && guarded) {
        alertdialogmanager::setAlertDialog(nullptr, globalText("system", 213));
        setBGpanelVisible(false);
    }
    return ok;
}

void control::openBusinessDialog()
{
    // The menu is hidden after a successful opening. A failed one leaves it up for another try.
    if (guardedOpen("businessDialog", [] { return hud::openDialog("businessDialog"); })) hideMenu(190);
}

void control::onBack()
{
    if (m_backStack.empty()) return;
    // The step is moved out and popped before it runs, so it may push a new step or call onBack
    // itself without disturbing the function being executed.
    auto fn = std::move(m_backStack.back());
    m_backStack.pop_back();
    // An empty function still uses up its place on the stack. It is dropped without a call.
    if (fn) fn();
    if (itemshowpanel::instance && itemshowpanel::instance->visible()) itemshowpanel::instance->setVisible(false);
    if (auto d = VzUIManager::creategetmeDialog("Dailydecision"); d && d->visible()) d->setVisible(false);
}

// ---------------------------------------------------------------- launchers

void control::onCharacter()
{
    guardedOpen("characterDialog", [this] {
        characterDialog& c = characterDialog::getme();
        c.setPosition(float(Brov_Main::StageWidth) / 2 - c.width() / 2, float(Brov_Main::StageHeight) / 2 - c.height() / 2);
        // The ornament view switch shows only with feature 40; the dialog
        // opens on its character view.
        c.openCharacterView(isFunctionOpen("40"));
        c.setVisible(true);
        return true;
    });
}

void control::onStrengthen()
{
    if (mapShielded()) return;
    // Menus 186 and 190 exclude each other: each launcher hides the other's menu before toggling
    // its own.
    hideMenu(190);
    auto menu = panel(186);
    // A second tap closes the menu again, so the raising to the front below is needed just when
    // this tap opened it.
    menu->setVisible(!menu->visible());
    if (menu->visible())
        if (auto* p = menu->parent()) p->setChildIndex(menu.get(), p->numChildren() - 1);
}

void control::onSocial()
{
    if (mapShielded()) return;
    hideMenu(186);
    auto menu = panel(190);
    menu->setVisible(!menu->visible());
}

void control::onBag()
{
    guardedOpen("bag", [] {
        try {
            bag& b = bag::getme();
            // Centred with its shop panel, which stands at its right.
            b.setPosition(float(Brov_Main::StageWidth) / 2 - b.getAllwidth() / 2,
                          float(Brov_Main::StageHeight) / 2 - b.height() / 2);
            b.setVisible(true);
            LuaScript::sendLuaPack("SuiShengShangDian");
            return true;
        } catch (const std::exception& e) {
            // Noted here and thrown on, so that guardedOpen still does the common work: error log,
            // alert and removal of the cover.
            platform::logTrace(kTag, std::string("the bag failed to open: ") + e.what());
            throw;
        }
    });
    // Stands outside the opening, so the buy-potions tip goes whether or not the bag could be
    // shown.
    setBuyDrug(false);
}

void control::onGodShield()
{
    if (!isCanOpen("29", globalText("system", 231))) return;
    if (guardedOpen("godfurnaceDialog", [this] {
        // A false return here reaches guardedOpen as a failure. The centring below waits until the
        // dialog is live, because it needs the dialog's size.
        if (!hud::showDialog("godfurnaceDialog")) return false;
        if (auto d = hud::liveDialog("godfurnaceDialog")) centre(*d);
        return true;
    }))
        hideMenu(186);
}

void control::onGodWing() { LuaScript::script("opendialog`shenyidialog_t"); }

void control::onAutoMonster()
{
    MainPlayer& me = Game::mainPlayer();
    // The flag is read before SetAutoAttack runs, so the branch goes by the state the player was
    // in at the tap.
    if (me.m_boAutoHoot) {
        openAutoTask();
    } else {
        AutoTask_Walkcheck = false;
        // Stamps the walk check with the present time, so its wait is measured from this tap and
        // not from an earlier run.
        ResetAutotaskCD();
    }
    me.SetAutoAttack();
}

void control::ResetAutotaskCD() { AutoTask_WalkcheckCD = nowMs(); }

void control::onRankshow()
{
    // The function test comes before the shield test. A player without the function gets the
    // message even on a shielded map, while the shield itself refuses silently.
    if (!isCanOpen("12", globalText("rankCenter", 0))) return;
    if (mapShielded()) return;
    guardedOpen("rankCenterDialog", [] {
        rankCenterDialog::getme().setVisible(true);
        return true;
    });
}

void control::onAchievement()
{
    if (!isCanOpen("14", globalText("system", 230))) return;
    if (mapShielded()) return;
    guardedOpen("achievementdialog", [] {
        achievementdialog::getme().setVisible(true);
        return true;
    });
}

void control::onGuild()
{
    if (!isCanOpen("10", globalText("system", 218))) return;
    // Guild id 0 means no guild and selects guild2Dialog; any other id selects guildDialog.
    const bool hasGuild = Game::mainPlayer().m_nGuildID != 0;
    const std::string name = hasGuild ? "guildDialog" : "guild2Dialog";
    // The guild dialogs put the cover up after they are shown.
    bool ok = false;
    try {
        // An exception leaves ok false, so a throw and a plain refusal share the alert branch
        // below.
        ok = hud::openDialog(name);
    } catch (const std::exception& e) {
        platform::logError(kTag, "opening " + name + ": " + e.what());
    }
    if (ok) {
        setBGpanelVisible(true);
        hideMenu(190);
    } else {
        alertdialogmanager::setAlertDialog(nullptr, globalText("system", 213));
        setBGpanelVisible(false);
    }
}

void control::onSetting()
{
    guardedOpen("auxiliaryDialog", [this] {
        auxiliaryDialog& settings = auxiliaryDialog::getme();
        // Centred at each opening, so the dialog follows the stage size of that moment.
        centre(settings);
        settings.setVisible(true);
        return true;
    });
}

void control::onTeam()
{
    if (guardedOpen("TeammDialog", [] { return hud::openDialog("TeammDialog"); })) hideMenu(190);
}

void control::onCharge()
{
    // Opened by script command, without guardedOpen, so this launcher neither raises the cover nor
    // hides a menu.
    LuaScript::openOrAlert("opendialog`ChongZhiDialog");
}

void control::onVip()
{
    if (mapShielded()) return;
    if (guardedOpen("vipDialog", [] { return hud::openDialog("vipDialog"); }))
        LuaScript::sendLuaPack("vip_dengjijianglilingqu", "vipDialog`1,0");
}

void control::onForging()
{
    if (guardedOpen("forgingDialog", [] { return hud::openDialog("forgingDialog"); }, false)) hideMenu(186);
}

void control::onRelation()
{
    if (guardedOpen("newfriendsDialog", [] { return hud::openDialog("newfriendsDialog"); })) hideMenu(190);
}

void control::onGongxun()
{
    if (!isCanOpen("25", globalText("exploit", 0))) return;
    if (guardedOpen("exploitDialog", [] {
            exploitDialog* d = exploitDialog::getme();
            // getme() can give null here. That is turned into a false result, so guardedOpen
            // raises the alert and nothing is requested below.
            if (d) d->setVisible(true);
            return d != nullptr;
        })) {
        AttributeTrack::pageRequest("exploitDialog", 1, 10);
        hideMenu(186);
    }
}

void control::onSystemmail()
{
    if (guardedOpen("mailDialog", [] { return hud::openDialog("mailDialog"); })) {
        // The mail query goes out once the dialog stands. A failed opening sends nothing.
        stMailQueryEncoder request;
        request.send();
        request.Clear();
        hideMenu(190);
    }
}

void control::onequipsyn()
{
    if (guardedOpen("equipSynDialog", [] { return hud::showDialog("equipSynDialog"); })) hideMenu(186);
}

void control::onExchange()
{
    // The exchange gates on feature 4 itself and opens by script command.
    if (treasure2dialog::checkOpen()) hideMenu(186);
}

void control::onHeroSummon() { LuaScript::script("opendialog`herosummondialog"); }

void control::onXilian()
{
    if (!isCanOpen("36", globalText("system", 256))) return;
    // A failure returns here, so menu 186 stays open and the script command, which needs the shown
    // window, is not run.
    if (!guardedOpen("XilianDialog", [] { return hud::showDialog("XilianDialog"); }, false)) return;
    hideMenu(186);
    // Finds the window the HUD has just shown; the command carries nothing.
    LuaScript::script("opendialog`XilianDialog");
}

void control::onConsign()
{
    if (!isCanOpen("35", globalText("system", 255))) return;
    guardedOpen("ConsignSalesDialog", [] { return hud::openDialog("ConsignSalesDialog"); });
}

void control::onLianti()
{
    if (!isCanOpen("37", globalText("system", 262))) return;
    if (!guardedOpen("PracticeBodyDialog", [] { return hud::showDialog("PracticeBodyDialog"); }, false)) return;
    hideMenu(186);
    // The command finds the dialog just shown; the select call for part 0 fills it.
    LuaScript::script("opendialog`PracticeBodyDialog");
    LuaScript::sendLuaPack("LianTiSystem", "PracticeBodyDialog`1,0,0,0");
}

void control::onAlliance()
{
    // Read before the opening, because the dot is hidden further down and its state would then be
    // lost to the dialog.
    const bool red = panel(438)->visible();
    // The dialog takes the dot's state; the HUD's dot goes.
    if (!guardedOpen("allianceDialog", [] { return hud::openDialog("allianceDialog"); }, false)) return;
    hud::callDialog("allianceDialog.showRed", {red ? "1" : "0"});
    panel(438)->setVisible(false);
    hideMenu(186);
}

void control::onMoshi()
{
    // The same feature 40 decides about the ornament switch in onCharacter.
    if (!isCanOpen("40", globalText("system", 263))) return;
    if (guardedOpen("Moshi", [] { return hud::showDialog("Moshi"); }, false)) hideMenu(186);
}

void control::onOpenComingsoon()
{
    guardedOpen("comingsoondialog", [] { return hud::openDialog("comingsoondialog"); });
}

void control::onMinimap()
{
    guardedOpen("minimapDialog", [] { return hud::openDialog("minimapDialog"); });
}

// ---------------------------------------------------------------- ping, level, mail

void control::pingshow()
{
    if (!panel(360)->visible()) panel(360)->setVisible(true);
}

bool control::pingVisible() const
{
    // panel() is not const, hence the cast. The call just reads the visibility and changes
    // nothing.
    auto* self = const_cast<control*>(this);
    return self->panel(360)->visible();
}

void control::pingCount(int nCont)
{
    // Keeps the label to three digits at most: -5 is shown as 0 and 1500 as 999. shownPing holds
    // the limited value too.
    const int ms = std::clamp(nCont, 0, 999);
    shownPing = ms;
    // Picture and colour share the limits 100 and 200, both inclusive, and must be changed
    // together. 100 gives "_1" in green, 150 gives "_2" in yellow and 201 gives "_3" in red.
    const char* suffix = ms <= 100 ? "_1" : ms <= 200 ? "_2" : "_3";
    const uint32_t colour = ms <= 100 ? 0x00FF00 : ms <= 200 ? 0xFFFF00 : 0xFF0000;
    panel(361)->setBgImage(Brov_Main::GamesignalStr + suffix, "1");
    auto text = label(362);
    text->setTextColor(colour);
    text->setText(std::to_string(ms));
}

void control::getLevel(int value)
{
    // Despite its name this sets the level shown. The skill buttons are then set up again through
    // initMagicBtn.
    label(64)->setText(std::to_string(value));
    initMagicBtn();
}

void control::setNewMailCount(int count)
{
    // The number itself is not shown: 0 or less takes the tip away, anything above puts it up.
    setTip(375, count > 0);
}

void control::HidePanels()
{
    button(4)->setVisible(true);
    panel(3)->setVisible(true);
    for (int id : {5, 6, 7, 18, 13, 21}) panel(id)->setVisible(false);
    if (gamemap::ins) gamemap::ins->removeFromParent();
    if (m_cTargetPanel->visible()) m_cTargetPanel->setVisible(false);
}

// ---------------------------------------------------------------- hang-up button, banners, tips

void control::setButtonVisible(int layoutId, bool visible)
{
    button(layoutId)->setVisible(visible);
}

void control::showHangUp(bool on)
{
    // The button has the same picture in both states. Whether hang-up runs is shown by animation
    // 343 alone.
    button(33)->setBgImage("main_guaji", "1");
    animation(343)->setVisible(on);
}

void control::setBuyDrug(bool show) { setTip(374, show); }

bool control::buyDrugShown() { return panel(374)->visible(); }

} // namespace client
