/*
 * Shows an invitation into a battle team and sends the player's answer back. getme() builds the
 * one shared tip on first use, from a loaded layout or the built-in one, and LoadokInit() ties its
 * two buttons to answer(). setInfo(), called directly or through the script call, stores the
 * inviter and the team that answer() later puts into the reply, so it has to run before a button
 * has any effect.
 */
#include "ui/zqh/KfyzTeamTip.h"

#include <nlohmann/json.hpp>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "engine/BdfManager.h"
#include "engine/Sprintf.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr int kW = 460, kH = 230;

// The tip's layout when the sample set has no "newTipDialog": a text and two buttons.
std::string builtLayout()
{
    // The ids must be the ones LoadokInit() looks up. The buttons sit symmetrically: accept spans
    // 70 to 200, refuse starts at 460 - 200 = 260 and ends at 390, which leaves 70 on either side.
    const nlohmann::json layout = {
        {"dialog",
         {{"rect", std::to_string((Brov_Main::StageWidth - kW) / 2) + "," + std::to_string((Brov_Main::StageHeight - kH) / 2) +
                       "," + std::to_string(kW) + "," + std::to_string(kH)},
          {"atlas", "ui_control"},
          {"bgimageurl", "control_standin"},
          {"bgimageidx", "9"},
          {"noclosebtn", "1"},
          {"controls",
           {{{"type", "label"},
             {"id", std::to_string(KfyzTeamTip::LABEL_TEXT)},
             {"rect", "20,30," + std::to_string(kW - 40) + ",100"},
             {"title", ""},
             {"titlecolor", "0xffe9a0"},
             {"fontsize", "22"},
             {"labeltextloc", "0"}},
            {{"type", "button"},
             {"id", std::to_string(KfyzTeamTip::BTN_ACCEPT)},
             {"rect", "70,150,130,46"},
             {"title", "同意"},
             {"bgimageurl", "control_btn_wide"},
             {"bgimageidx", "1"},
             {"fontsize", "20"}},
            {{"type", "button"},
             {"id", std::to_string(KfyzTeamTip::BTN_REFUSE)},
             {"rect", std::to_string(kW - 200) + ",150,130,46"},
             {"title", "拒绝"},
             {"bgimageurl", "control_btn_wide"},
             {"bgimageidx", "1"},
             {"fontsize", "20"}}}}}}};
    return layout.dump();
}

} // namespace

KfyzTeamTip& KfyzTeamTip::getme()
{
    if (!instance) {
        // Assigned before the layout is created, so a getme() reached during creation finds this
        // object and does not build a second one.
        instance = std::make_shared<KfyzTeamTip>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        // The fallback layout is built only when the first call fails. The name is set again
        // afterwards, so the dialog ends up as kName whichever layout was used.
        if (!VzUIManager::createdialog("newTipDialog", instance))
            VzUIManager::createdialog(kName, instance, builtLayout());
        instance->setDialogName(kName);
    }
    return *instance;
}

void KfyzTeamTip::registerMaker()
{
    // Opening by name hands out the same object as getme(), so the names set by setInfo() belong
    // to the tip that is shown.
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    hud::registerCall("KfyzTeamTip.setInfo", [](const hud::Fields& f) {
        // Missing fields become empty strings, and with either name empty answer() sends nothing
        // and leaves the tip open.
        getme().setInfo(f.size() > 0 ? f[0] : std::string(), f.size() > 1 ? f[1] : std::string());
    });
}

void KfyzTeamTip::LoadokInit()
{
    VzDialog::LoadokInit();
    setNoCloseBtn(true);
    if (auto l = getLabel(LABEL_TEXT)) {
        // The invitation wraps, centred, and grows downwards with its text.
        l->setWordWrap(true);
        l->setHAlign("center");
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    if (auto b = getButton(BTN_ACCEPT)) b->addActionListener([this](platform::Event&) { answer(true); });
    if (auto b = getButton(BTN_REFUSE)) b->addActionListener([this](platform::Event&) { answer(false); });
}

void KfyzTeamTip::setInfo(const std::string& name, const std::string& team)
{
    // The names are kept unescaped because answer() sends them back to the server; only the label
    // text below is escaped.
    m_sName = name;
    m_sTeam = team;
    const std::string* format = BdfManager::getGlobalString("kfzqh", 16);
    // The inviter fills the first placeholder and the team the second. Without the table entry,
    // "A" and "B" give "A: B".
    const std::string text = sprintf(format ? *format : std::string("%s: %s"), hud::escapeHtml(name), hud::escapeHtml(team));
    if (auto l = getLabel(LABEL_TEXT)) l->setHtmlText(text);
}

void KfyzTeamTip::answer(bool agree)
{
    if (m_sName.empty() || m_sTeam.empty()) return;
    stGlobalMinGuildInviteInterRet m;
    m.SetValue("btAgree", agree ? 1 : 0);
    m.SetValue("szName", m_sName);
    m.SetValue("szGuildName", m_sTeam);
    m.send();
    m.Clear();
    // Closing comes last: the callback bound in getme() drops the static reference to this tip, so
    // no member is touched after it.
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

} // namespace client
