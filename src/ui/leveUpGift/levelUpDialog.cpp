#include "ui/leveUpGift/levelUpDialog.h"

#include <cctype>

#include "com/ostrel/deviceInfo.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/StrongEqManager.h"
#include "ui/comingsoonManager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kTag = "levelgift";

void emptyPanel(VzPanel& p)
{
    while (!p.children().empty()) {
        auto c = p.children().back();
        p.removeChild(c.get());
        c->dispose();
    }
}

// The items of the entry for "level+sex+job" in "levelupeq" 0, or none.
std::optional<std::vector<std::pair<int, int>>> giftOf(const std::string& key)
{
    const auto entries = bits::cut(bits::text("levelupeq", 0), '^');
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        const auto parts = bits::cut(entries[i], '#');
        if (parts[0] != key) continue;
        std::vector<std::pair<int, int>> items;
        if (parts.size() > 1)
            for (const std::string& it : bits::cut(parts[1], '+')) {
                const auto p = bits::cut(it, '=');
                int id = 0, count = 0;
                if (p.size() == 2 && bits::exactInt(p[0], id) && bits::exactInt(p[1], count)) items.emplace_back(id, count);
            }
        return items;
    }
    return std::nullopt;
}

// The server's download address goes to the system browser: only an http or
// https address of a named host (a dotted name, or localhost) is taken.
bool webAddress(const std::string& url)
{
    size_t from = 0;
    if (url.rfind("https://", 0) == 0) from = 8;
    else if (url.rfind("http://", 0) == 0) from = 7;
    else return false;
    const size_t end = url.find_first_of("/:?#", from);
    const std::string host = url.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (host.empty()) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ') return false;
    return host == "localhost" || (host.find('.') != std::string::npos && host.front() != '.' && host.back() != '.');
}

} // namespace

// ---------------------------------------------------------------- level-up gift

levelUpDialog& levelUpDialog::getme()
{
    bits::makeSingle(instance, "levelUpDialog", "levelupItems");
    return *instance;
}

void levelUpDialog::registerMaker()
{
    LuaScript::registerDialog("levelUpDialog", [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    // HUD code 6: shown without the modal cover, filled with field 1.
    hud::registerCall("levelUpDialog.setInfo", [](const hud::Fields& f) {
        const std::string level = f.size() > 1 ? f[1] : std::string();
        getme().setVisible(true);
        if (instance) instance->setInfo(level);
    });
}

void levelUpDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(CLAIM)) b->addActionListener([this](platform::Event&) { claim(); });
}

std::vector<std::string> levelUpDialog::digitPictures() const
{
    std::vector<std::string> out;
    for (char d : m_szLevel) out.push_back(std::string("lvupaward_num") + d);
    return out;
}

void levelUpDialog::setInfo(const std::string& level)
{
    m_szLevel = level;
    if (auto digits = getPanel(DIGITS)) {
        emptyPanel(*digits);
        for (size_t i = 0; i < level.size(); ++i) {
            auto p = std::make_shared<VzPanel>();
            p->setBgImage(std::string("lvupaward_num") + level[i], "1", true);
            p->setPosition(float(LEVEL_NUM_GAP * int(i)), 0);
            digits->addChild(p);
        }
    }
    auto panel = getPanel(ITEMS);
    if (panel) emptyPanel(*panel);
    items_.clear();
    const MainPlayer* me = Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr;
    const std::string key = level + "+" + std::to_string(me ? me->m_nSex : 0) + "+" + std::to_string(me ? me->m_nJob : 0);
    const auto gift = giftOf(key);
    if (!gift) {
        control::getme().ClosethisDialog(this);
        return;
    }
    const int n = int(gift->size());
    for (int i = 0; i < n; ++i) {
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
        box->init();
        box->isShowOpera = false;
        box->setItemIdandCount((*gift)[size_t(i)].first, (*gift)[size_t(i)].second);
        box->setScale(float(ITEM_SCALE));
        box->setPosition(float(i * (itembox::ITEM_WIDTH + ITEM_GAP)), 0);
        if (panel) panel->addChild(box);
        items_.push_back(box);
    }
    if (panel) {
        const float w = float(itembox::ITEM_WIDTH * n + ITEM_GAP * (n > 0 ? n - 1 : 0));
        panel->setWidth(w);
        const float parentW = panel->parent() ? panel->parent()->width() : width();
        panel->setX((parentW - w) / 2 + 8);
    }
}

void levelUpDialog::claim()
{
    LuaScript::sendLuaPack("quest_plvgetitem", m_szLevel);
    StrongEqManager::isChangeEq = true;
    control::getme().ClosethisDialog(this);
}

void levelUpDialog::onClose() { control::getme().ClosethisDialog(this); }

// ---------------------------------------------------------------- coming soon

comingsoondialog& comingsoondialog::getme()
{
    bits::makeSingle(instance, "comingsoondialog", "commingsoondialog");
    return *instance;
}

void comingsoondialog::LoadokInit()
{
    VzDialog::LoadokInit();
    for (int id : {CLOSE, OK})
        if (auto b = getButton(id)) b->addActionListener([this](platform::Event&) { onClose(); });
    const int level = Game::hasMainPlayer() ? Game::mainPlayer().m_nLevel : 0;
    const auto row = comingsoonManager::getLvData(level);
    if (!row) {
        // Closed once the build has finished (the caller still holds it).
        platform::logInfo(kTag, "no preview for level " + std::to_string(level));
        StageEngine* e = StageEngine::current();
        std::weak_ptr<VzDialog> self = instance;
        auto close = [self] {
            if (auto d = self.lock()) control::getme().ClosethisDialog(d.get());
        };
        if (e) e->addStageEnterFrameListener(StageListenerKey(this, 1), [close](const StageTimerData&) { close(); }, 0, 1);
        else close();
        return;
    }
    if (auto l = getLabel(LEVEL)) l->setText(std::to_string(row->clvl));
    const std::string oc = std::to_string(row->oc);
    if (auto p = getPanel(BODY)) p->setBgImage("coming_body_txt" + oc, "1", true);
    if (auto p = getPanel(TITLE)) p->setBgImage("coming_tital_txt" + oc, "1", true);
    if (auto p = getPanel(PICTURE)) p->setBgImage("coming_pic_txt" + oc, "1", true);
}

void comingsoondialog::onClose() { control::getme().ClosethisDialog(this); }

// ---------------------------------------------------------------- full package

downloadfullpackage& downloadfullpackage::getme()
{
    bits::makeSingle(instance, "downloadfullpackage", "downloadTip");
    return *instance;
}

void downloadfullpackage::registerMaker()
{
    LuaScript::registerDialog("downloadfullpackage", [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    // HUD code 51: "51+1" hides the tip; otherwise the address and the items.
    hud::registerCall("downloadfullpackage.show", [](const hud::Fields& f) {
        // Every code 51 is the server's word on the tip: a claim sent is answered.
        if (instance) instance->actionGate()->release(kClaimKey);
        if (f.size() > 1 && f[1] == "1") {
            // Hidden, and built for it when it is not yet.
            getme().setVisible(false);
            return;
        }
        const std::string address = f.size() > 2 ? f[2] : std::string();
        if (address.empty()) return;
        if (!webAddress(address)) {
            platform::logWarn(kTag, "a full-package tip with an address that is no web address was dropped");
            return;
        }
        getme().showlog(address, f.size() > 3 ? f[3] : std::string());
    });
}

void downloadfullpackage::LoadokInit()
{
    VzDialog::LoadokInit();
    auto panel = getPanel(ITEMS);
    for (float x : {115.f, 264.f}) {
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
        box->init();
        box->isShowOpera = false;
        box->setPosition(x, 6);
        if (panel) panel->addChild(box);
        slots_.push_back(box);
    }
    if (auto d = getPanel(DETAILS)) {
        d->setPosition(15, 143);
        d->setVisible(false);
    }
    if (auto b = getButton(DETAILS_BUTTON))
        b->addActionListener([this](platform::Event&) {
            if (auto d = getPanel(DETAILS)) d->setVisible(!d->visible());
        });
    if (auto b = getButton(DETAILS_CLOSE))
        b->addActionListener([this](platform::Event&) {
            if (auto d = getPanel(DETAILS)) d->setVisible(false);
        });
    if (auto b = getButton(ACTION)) {
        // Claiming waits for the server's next word on the tip; the download
        // opens the browser and asks the server nothing.
        gateButton(b, kClaimKey);
        b->addActionListener([this](platform::Event&) { action(); });
    }
    setVisible(false);
}

void downloadfullpackage::setbutton()
{
    const auto flag = deviceInfo::getBundleInfo("ISFULLPACKAGE");
    m_nMode = flag && *flag == "1" ? 1 : 0;
    if (auto b = getButton(ACTION)) b->setText(m_nMode == 1 ? "点击领取" : "立即下载");
}

void downloadfullpackage::showlog(const std::string& address, const std::string& items)
{
    // Beside the HUD's panel 5 (inside its panel 1), level with its top.
    if (control::instance) {
        control& hud = *control::instance;
        auto p1 = hud.panel(1);
        auto p5 = hud.panel(5);
        if (p1 && p5) setPosition(hud.x() + p1->x() + p5->x() + p5->width() + 10, hud.y() + p1->y() + p5->y());
    }
    m_szUrl = address;
    setbutton();
    const auto parts = bits::cut(items, '-');
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i < parts.size() && !parts[i].empty()) slots_[i]->setNonpareilByXml(parts[i]);
    }
    setVisible(true);
}

void downloadfullpackage::action()
{
    if (m_nMode == 1) {
        if (actionGate()->enter(kClaimKey)) LuaScript::sendLuaPack("download_gift", "");
        return;
    }
    if (!webAddress(m_szUrl) || !platform::openInBrowser(m_szUrl))
        platform::logWarn(kTag, "the download address was not opened");
}

} // namespace client
