/*
 * Fills a side panel with texts and script buttons and runs the script behind a tapped one. Table
 * rows and talk documents both end in fill, which rebuilds buttons_ and scripts_ so that one index
 * ties a button to its script and its gate key. tap looks the script up by that index and either
 * calls the server or goes to openUI. openUI notes in keepCover_ whether the modal cover belongs
 * to an opened dialog, and Close uses that note up.
 */
#include "ui/tongtiantar/activenpcNormalDialog.h"

#include <cstdlib>
#include <exception>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfRow.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/MarkupLabel.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "activenpcNormalDialog";
constexpr int kTemplate = 17, kHolder = 23, kStatus = 14;
// Label 11 is centred in this band of the panel.
constexpr float kBandTop = 230, kBandHeight = 326;
// The automatic places: one button, two or three, one under another.
constexpr float kAutoX = 66;
constexpr float kAutoOne = 58;
constexpr float kAutoStep = 90, kAutoFirst = 10;

} // namespace

activenpcNormalDialog& activenpcNormalDialog::getme()
{
    bits::makeSingle(instance, kName, "activeNpcDialog");
    return *instance;
}

void activenpcNormalDialog::registerCalls()
{
    hud::registerCall("activenpcNormalDialog.setUIinfo", [](const hud::Fields& f) {
        // A registered call returns nothing, so a missing row is reported as an exception.
        if (!getme().setUIinfo(f.empty() ? std::string() : f[0])) throw std::runtime_error("no activity NPC row");
    });
    hud::registerCall("activenpcNormalDialog.setLuaUIinfo", [](const hud::Fields& f) {
        // Missing fields read as empty, so a short call clears the remaining texts and buttons.
        auto at = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
        Content c;
        c.des1 = at(0);
        c.des2 = at(1);
        c.des3 = at(2);
        c.luastr = at(3);
        getme().setLuaUIinfo(c);
    });
}

void activenpcNormalDialog::LoadokInit()
{
    NpcSidePanel::LoadokInit();
    for (int id : {10, 11}) bits::showMarkup(getLabel(id), "");
    // The template button is only a pattern for fill to clone, so it stays hidden itself.
    if (auto t = getButton(kTemplate)) t->setVisible(false);
    if (auto l = getLabel(kStatus)) l->setVisible(false);
    if (auto b = getButton(20)) b->addActionListener([this](platform::Event&) { setVisible(false); });
}

bool activenpcNormalDialog::setUIinfo(const std::string& key)
{
    const BdfRow row = mydb_gamecfg::mydb_activenpc_get(HashKey(key));
    if (!row) {
        platform::logWarn(kName, "no activity NPC row " + key);
        return false;
    }
    // The values are taken by position and must keep the order of Content's members.
    fill({row.getText("luaNpcid"), row.getText("des1"), row.getText("des2"), row.getText("des3"), row.getText("luastr"),
          row.getText("btnlocal"), row.getText("title")});
    return true;
}

void activenpcNormalDialog::setLuaUIinfo(const Content& c)
{
    // Clearing these three, whatever the caller set, means no anchor NPC (-1), automatic button
    // places and an unchanged title picture.
    Content plain = c;
    plain.luaNpcid.clear();
    plain.btnlocal.clear();
    plain.title.clear();
    fill(plain);
}

void activenpcNormalDialog::fill(const Content& c)
{
    bits::showMarkup(getLabel(10), c.des1);
    if (auto l = getLabel(11)) {
        bits::showMarkup(l, c.des2);
        // Centring needs the height of the new text, so it follows showMarkup. A height of 100
        // gives 230 + (326 - 100) / 2 = 343.
        l->setY(kBandTop + (kBandHeight - l->height()) / 2);
    }
    points_.clear();
    // Points are joined by "#" and their coordinates by "*": "10*20#30" gives (10, 20) and (30,
    // 0).
    if (!c.btnlocal.empty())
        for (const std::string& p : bits::cut(c.btnlocal, '#')) {
            const auto xy = bits::cut(p, '*');
            points_.emplace_back(bits::leadingInt(xy[0]), xy.size() > 1 ? bits::leadingInt(xy[1]) : 0);
        }
    // An empty title leaves the picture of the previous fill in place.
    if (!c.title.empty())
        if (auto p = getPanel(6)) p->setBgImage(c.title, "1", true);
    npcId_ = -1;
    if (!c.luaNpcid.empty()) npcId_ = bits::leadingInt(c.luaNpcid);
    if (auto l = getLabel(kStatus)) l->setVisible(false);

    auto holder = getPanel(kHolder);
    // Old buttons must go before scripts_ is replaced: their listeners hold only an index, which
    // would then pick a script of the new fill.
    for (auto& b : buttons_) {
        b->removeFromParent();
        b->dispose();
    }
    buttons_.clear();
    // Captions are cut at "<br>", so "A<br>B" makes two buttons. Empty text is handled apart,
    // because the loop would make one button without a caption from it.
    std::vector<std::string> captions = c.des3.empty() ? std::vector<std::string>{} : [&] {
        std::vector<std::string> out;
        for (size_t from = 0;;) {
            const size_t at = c.des3.find("<br>", from);
            out.push_back(c.des3.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) return out;
            from = at + 4;
        }
    }();
    scripts_ = c.luastr.empty() ? std::vector<std::string>{} : bits::cut(c.luastr, '%');
    auto tmpl = getButton(kTemplate);
    for (size_t i = 0; i < captions.size(); ++i) {
        auto b = std::make_shared<VzButton>();
        if (tmpl) b->clone(*tmpl);
        b->setVisible(true);
        b->setText(captions[i]);
        // A caption without a script of the same index is still shown, but as a button that takes
        // no tap and has no gate.
        const bool acts = i < scripts_.size();
        b->setTouchable(acts);
        if (acts) {
            gateButton(b, optionKey(i));
            b->addActionListener([this, i](platform::Event&) { tap(i); });
        }
        if (holder) holder->addChild(b);
        // Once the content brings points, the automatic places are off for the whole column; a
        // button beyond the last point gets no position here.
        if (!points_.empty()) {
            if (i < points_.size()) b->setPosition(float(points_[i].first), float(points_[i].second));
        } else if (captions.size() == 1) {
            b->setPosition(kAutoX, kAutoOne);
        } else {
            // Two and three buttons stand at 10, 100, 190; further ones go on down.
            b->setPosition(kAutoX, kAutoFirst + kAutoStep * float(i));
        }
        buttons_.push_back(b);
    }
}

std::string activenpcNormalDialog::optionKey(size_t i) { return "option:" + std::to_string(i); }

bool activenpcNormalDialog::luaCall(const std::string& script, std::string& fn, std::string& args)
{
    const auto f = bits::cut(script, '#');
    // A script without a function name calls nothing.
    if (f[0] != "lua" || f.size() < 2 || f[1].empty()) return false;
    fn = f[1];
    args = f.size() > 2 ? f[2] : std::string();
    // Arguments are joined by "*" in the script and by "," in the call: "lua#fn#1*2" yields fn and
    // "1,2".
    for (char& ch : args)
        if (ch == '*') ch = ',';
    return true;
}

void activenpcNormalDialog::tap(size_t i)
{
    if (i >= scripts_.size()) return;
    // A copy, so the text stays valid even if something called from here refills scripts_.
    const std::string script = scripts_[i];
    const auto f = bits::cut(script, '#');
    // The server calls an option makes get no answer this panel reads: each
    // option is held for the no-reply hold.
    auto free = [this, i] { return actionGate()->enter(optionKey(i), ActionGate::kNoReplyHoldMs, false); };
    if (f[0] == "lua") {
        std::string fn, args;
        // The script is checked before the gate is entered, so one that calls nothing does not
        // hold the option.
        if (luaCall(script, fn, args) && free()) LuaScript::sendLuaPack(fn, args);
    } else if (f[0] == "openUI") {
        openUI(f.size() > 1 ? f[1] : std::string());
    } else if (f[0] == "zqhlua") {
        // The registered call gets the first chance; the server is asked directly only when
        // callDialog returns false.
        if (!hud::callDialog("activenpcNormalDialog.zqhlua", {}) && free())
            LuaScript::sendLuaPack("gongchengzhan_baoming", "2,activenpcNormalDialog`2");
    }
}

void activenpcNormalDialog::openUI(const std::string& name)
{
    // Closing may drop the static instance while this method still runs; the extra reference keeps
    // the object alive to the end.
    auto keep = instance;
    auto failed = [] {
        alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 213));
        if (control::instance) control::instance->setBGpanelVisible(false);
    };
    // Shows the cover first, then opens the dialog. A false result and an exception end alike: an
    // alert, the cover hidden and keepCover_ false, so a later Close does not bring the cover
    // back.
    auto coverThen = [this, &failed](const std::string& dialog) {
        if (control::instance) control::instance->setBGpanelVisible(true);
        try {
            keepCover_ = hud::showDialog(dialog);
        } catch (const std::exception& e) {
            platform::logError(kName, "opening " + dialog + ": " + e.what());
            keepCover_ = false;
        }
        if (!keepCover_) failed();
    };
    if (name == "zqhchengzhuui") {
        hud::callDialog("activenpcNormalDialog.openUI", {name});
    } else if (name == "fubentiaozhan") {
        // This target closes the panel at once through closeNow; the others fall through to
        // setVisible(false) below.
        coverThen("expFbDialog");
        closeNow();
        return;
    } else if (name == "zqhmobai_yuanbao") {
        coverThen("zqhmobaiexp");
    } else if (name == "eqsyn_hecheng") {
        coverThen("equipSynDialog");
        hud::callDialog("equipSynDialog.setselect", {});
    }
    // The cover the tap showed stays with the opened dialog: sliding out
    // does not touch it.
    setVisible(false);
}

void activenpcNormalDialog::closeNow()
{
    isclosing = false;
    if (!control::instance) {
        Close();
        return;
    }
    control::instance->ClosethisDialog(this);
}

void activenpcNormalDialog::Close()
{
    // The flag is read and cleared before the base class closes, so it counts for one close only.
    // The cover is switched on afterwards, which holds whatever the base close did to it.
    const bool cover = keepCover_;
    keepCover_ = false;
    NpcSidePanel::Close();
    if (cover && control::instance) control::instance->setBGpanelVisible(true);
}

void activenpcNormalDialog::setVisible(bool v)
{
    NpcSidePanel::setVisible(v);
    // Hiding ends here, so the distance check runs only when the panel is shown; without a main
    // player there is no position to compare.
    if (!v || disposed() || !Game::hasMainPlayer()) return;
    const MainPlayer& me = Game::mainPlayer();
    const auto [ax, ay] = anchorCell();
    // Each axis is checked by itself: kLeaveCells or more along either one is enough to close the
    // panel.
    if (std::abs(me.m_nNewMapX - ax) >= kLeaveCells || std::abs(me.m_nNewMapY - ay) >= kLeaveCells) {
        auto keep = instance;
        if (control::instance) control::instance->ClosethisDialog(this);
        else Close();
    }
}

void activenpcNormalDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // The field is a code followed by guild ids: "1+12+34" shows the status text to members of
    // guilds 12 and 34. Other codes are ignored, and a guild not listed leaves the label as it is.
    const auto f = bits::cut(fields[0], '+');
    if (bits::leadingInt(f[0]) != 1 || !Game::hasMainPlayer()) return;
    const std::string guild = std::to_string(Game::mainPlayer().m_nGuildID);
    for (size_t i = 1; i < f.size(); ++i)
        if (f[i] == guild) {
            if (auto l = getLabel(kStatus)) {
                l->setText(bits::text("system", 196));
                l->setVisible(true);
            }
            return;
        }
}

} // namespace client
