#include "ui/reviveDialog.h"

#include <charconv>

#include "component/SingleDialog.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/display/Quad.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

std::vector<std::string> cut(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t p = s.find(sep, from);
        out.push_back(s.substr(from, p == std::string::npos ? std::string::npos : p - from));
        if (p == std::string::npos) return out;
        from = p + 1;
    }
}

int toInt(const std::string& s)
{
    int v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    if (b < e && *b == '+') ++b;
    std::from_chars(b, e, v);
    return v;
}

std::string text(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// The HUD's dungeon mode, its map mode applied again, and whether the map's
// HUD mode hides player names (no HUD: not in a dungeon, names shown).
bool isCopy() { return control::instance && control::instance->isCopy; }
void applyMapMode()
{
    if (control::instance) control::instance->special_mapUI_Fun();
}
bool hidesNames() { return control::instance && control::instance->isDBQB; }

} // namespace

reviveDialog& reviveDialog::getme()
{
    // Without its layout the dialog still counts and asks, with its own controls.
    if (!instance) makeSingleDialog(instance, std::make_shared<reviveDialog>(), DialogLayout{.name = "revive", .text = {}, .keepWithoutLayout = true}, "reviveDialog");
    return *instance;
}

void reviveDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    setNoCloseBtn(true);
    for (const std::string& id : cut(text("autoRes", 0), ','))
        if (!id.empty()) autoResMaps_.push_back(id);
    // The dim cover over the whole stage, behind the content, while the dialog is centred.
    const float sw = float(VzUIManager::UIStageWidth > 0 ? VzUIManager::UIStageWidth : 1366);
    const float sh = float(VzUIManager::UIStageHeight > 0 ? VzUIManager::UIStageHeight : 768);
    auto cover = std::make_shared<platform::Quad>(sw, sh, 0xFF000000);
    cover->setAlpha(0.7f);
    cover->setPosition(-(sw - width()) / 2, -(sh - height()) / 2);
    addChildAt(cover, 0);
    cover_ = cover;
    if (auto l = getLabel(4)) {
        l->setText("");
        l->setHAlign("center");
    }
    // The revive on the spot spends: it goes out once until the server's
    // revive script answers (a new death's dialog or the close). The town
    // revive costs nothing and goes out at every tap.
    requestButton(getButton(5), "revive:2", [this] { choose("2"); });
    if (auto town = getButton(6)) town->addActionListener([this](platform::Event&) { choose("1"); });
}

void reviveDialog::OnScriptMsg(const std::vector<std::string>& arr)
{
    if (arr.empty()) return;
    const std::vector<std::string> p = cut(arr[0], '+');
    // Whatever the revive script says answers the revive asked for.
    if (p[0] == "1" || p[0] == "2") actionGate()->releaseMatching("revive:");
    if (p[0] == "1") {
        open(p);
    } else if (p[0] == "2") {
        setVisible(false);
        stopCountdown();
    }
}

void reviveDialog::showButtons(const std::string& set)
{
    auto spot = getButton(5);
    auto town = getButton(6);
    auto price = getLabel(8);
    if (!spot || !town) return;
    const float centre = width() / 2;
    if (set == "1") {
        spot->setVisible(true);
        town->setVisible(true);
        spot->setPosition(centre / 2 - spot->width() / 2, spot->y());
        town->setPosition(centre + centre / 2 - town->width() / 2, town->y());
    } else if (set == "2") {
        spot->setVisible(false);
        town->setVisible(true);
        town->setPosition(centre - town->width() / 2, town->y());
    } else if (set == "3") {
        spot->setVisible(true);
        town->setVisible(false);
        spot->setPosition(centre - spot->width() / 2, spot->y());
    } else if (set == "4") {
        spot->setVisible(false);
        town->setVisible(false);
    } else {
        return; // any other value leaves the buttons as they were
    }
    if (price) price->setPosition(spot->x() + spot->width() / 2 - price->width() / 2, price->y());
}

void reviveDialog::open(const std::vector<std::string>& p)
{
    if (p.size() > 4) showButtons(p[4]);
    count_ = p.size() > 2 ? toInt(p[2]) : 0;
    if (p.size() > 1) {
        // Another player's name goes into the markup as text, never as tags.
        const std::string killer = hidesNames() ? std::string() : hud::escapeHtml(p[1]);
        firstLine_ = "<font size='28' color='#ffffff'>" + text("system", 177) + "<font size='28' color='#00ffff'>" + killer + "</font>" +
                     text("system", 180) + "</font><br>";
    } else {
        firstLine_ = "<font size='28' color='#ffffff'>" + text("system", 178) + "</font><br>";
    }
    const std::string mapId = gamemap::ins ? std::to_string(gamemap::ins->mapId()) : std::string();
    bool autoRes = false;
    for (const auto& id : autoResMaps_)
        if (id == mapId) autoRes = true;
    suffix_ = text("system", autoRes ? 265 : 179);
    rebuildMessage();
    const int price = p.size() > 3 ? toInt(p[3]) : 0;
    if (auto l = getLabel(8)) {
        l->setVisible(price > 0);
        if (price > 0) l->setText(text("system", 181) + std::to_string(price) + text("system", 22));
    }
    StageEngine::getme().addStageEnterFrameListener(StageListenerKey(this, 1), [this](const StageTimerData&) { tick(); }, 1000);
    setVisible(true);
    if (auto player = Game::mainPlayerPtr()) player->set_m_boAutoHoot(false);
    if (control::instance) control::instance->StopautoRoad();
}

void reviveDialog::rebuildMessage()
{
    const std::string message =
        firstLine_ + "<font size='30' color='#ff0000'>" + std::to_string(count_) + "<font size='28' color='#ffffff'>" + suffix_ + "</font>";
    if (auto l = getLabel(4)) l->setHtmlText(message);
}

void reviveDialog::tick()
{
    --count_;
    if (count_ > 0) {
        rebuildMessage();
        return;
    }
    // Asked again every second until the server answers with sub-command 2.
    LuaScript::sendLuaPack("FuHuoQianDuan", "1");
}

void reviveDialog::stopCountdown()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, 1));
    count_ = 0;
    // Each stop, the disposal's after sub-command 2's too.
    if (isCopy() && reviveType_ != "2") applyMapMode();
}

void reviveDialog::choose(const std::string& type)
{
    reviveType_ = type;
    // The town leaves the dungeon's HUD mode first, whatever the mode is now.
    if (type == "1" && control::instance) {
        control::instance->isCopy = false;
        applyMapMode();
    }
    LuaScript::sendLuaPack("FuHuoQianDuan", type);
}

void reviveDialog::setVisible(bool v)
{
    VzDialog::setVisible(v);
    if (v) closeOthers();
}

void reviveDialog::closeOthers()
{
    const auto& root = VzUIManager::UIRoot();
    if (!root) return;
    const std::vector<std::string> keep = cut(text("revive", 0), ',');
    std::vector<std::shared_ptr<VzDialog>> dialogs;
    for (int i = 0; i < root->numChildren(); ++i)
        if (auto d = std::dynamic_pointer_cast<VzDialog>(root->getChildAt(i))) dialogs.push_back(d);
    for (const auto& d : dialogs) {
        const std::string& name = d->DialogName();
        // The HUD too is closed unless the list names it.
        if (name == "KfyzFighting" || name == "YanmoYu") continue;
        if (std::find(keep.begin(), keep.end(), name) != keep.end()) continue;
        if (!d->visible()) continue;
        if (control::instance) control::instance->ClosethisDialog(d);
        else d->Close();
    }
    if (auto chat = VzUIManager::creategetmeDialog("chatDialog"); chat && chat->visible()) chat->setVisible(false);
}

void reviveDialog::addtexture()
{
    VzDialog::addtexture();
    if (cover_ && cover_->parent() == this) setChildIndex(cover_.get(), 0);
}

void reviveDialog::dispose()
{
    stopCountdown();
    VzDialog::dispose();
}

} // namespace client
