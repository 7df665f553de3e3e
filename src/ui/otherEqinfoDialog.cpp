/*
 * Asks the server for another player's equipment by name and turns the reply into a filled dialog.
 * setotherid checks the name, creates the hidden singleton and sends; onAnswer passes a good reply
 * to reciveInfo, which rebuilds the item boxes and hands three look numbers to dressDoll. That
 * swaps just the doll layers that changed, through putTexture, which queues a missing image for
 * loading and then calls placeDoll. The stored look numbers name the textures to release, on a
 * change and in onClose.
 */
#include "ui/otherEqinfoDialog.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/SystemUtil.h"
#include "platform/Log.h"
#include "ui/bagsystem/GetOtherPlayerInfoEncoder.h"
#include "ui/bagsystem/GetOtherPlayerInfoDecoder.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/rank/rankCenterDialog.h"

namespace client {

namespace {

constexpr const char* kTag = "otherEqinfoDialog";

std::string platDir() { return SystemUtil::current() ? SystemUtil::current()->platDir() : "res_and"; }

bool featureOpen(const std::string& id) { return control::instance && control::instance->isFunctionOpen(id); }

} // namespace

int otherEqinfoDialog::slotPanel(int slot)
{
    // Indexed by slot, giving the layout id of its panel: slot 0 is panel 4, slot 16 is panel 24.
    // Index 15 holds 0 for no panel, and slots outside the table give the same 0, so callers test
    // one value.
    static constexpr std::array<int, 26> panels = {4,  6,  5,  3,  7,  8,  9,  10, 12, 21, 11, 19, 22,
                                                   23, 20, 0,  24, 25, 26, 27, 33, 34, 35, 36, 37, 38};
    return slot >= 0 && slot < int(panels.size()) ? panels[size_t(slot)] : 0;
}

otherEqinfoDialog& otherEqinfoDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<otherEqinfoDialog>();
        instance->bindInstance([] { instance.reset(); });
        bits::build("otherEqinfoDialog", instance);
        instance->setDialogName("otherEqinfoDialog");
        instance->setVisible(false);
    }
    return *instance;
}

void otherEqinfoDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto clan = getLabel(30)) {
        clan->setHVAlign("left");
        clan->setAutoSize(platform::TextAutoSize::Horizontal);
    }
    if (auto b = getButton(39)) {
        b->setVisible(featureOpen("41"));
        b->addActionListener([this](platform::Event&) { togglePage(); });
    }
    // Added in the order wing, dress, weapon, so that later layers lie over earlier ones.
    for (int i = 0; i < 3; ++i) {
        doll_[size_t(i)] = platform::Image::create();
        doll_[size_t(i)]->setTouchable(false);
        if (auto p = getPanel(31)) p->addChild(doll_[size_t(i)]);
    }
}

bool otherEqinfoDialog::setotherid(const std::string& name)
{
    GetOtherPlayerInfoEncoder msg;
    // Checked before getme, so a refused name neither creates the dialog nor sends anything.
    if (!msg.textFits("szName", name)) {
        platform::logWarn(kTag, "a player name longer than its field is not asked for");
        return false;
    }
    getme();
    msg.SetValue("btType", 0);
    msg.SetValue("szName", name);
    msg.send();
    msg.Clear();
    return true;
}

void otherEqinfoDialog::onAnswer(const GetOtherPlayerInfoDecoder& reply)
{
    if (reply.GetInt("btErrorCode") != 0 || reply.GetInt("btType") != 0) return;
    getme().reciveInfo(reply);
}

void otherEqinfoDialog::reciveInfo(const GetOtherPlayerInfoDecoder& reply)
{
    control::getme().setBGpanelVisible(true);
    setVisible(true);
    if (auto l = getLabel(17)) l->setText(reply.GetString("szName"));
    if (auto l = getLabel(30)) l->setText(reply.GetString("szClanName"));
    sex_ = int(reply.GetInt("btSex"));
    // Without clothes in slot 2 the doll wears a default look by sex: 30001 for 1, 30002 for 2,
    // otherwise the sex value itself.
    int dress = sex_ == 1 ? 30001 : sex_ == 2 ? 30002 : sex_;
    int weapon = 0, wing = 0;
    for (int i = 0; i < 20; ++i) levels_[size_t(i)] = int(reply.GetInt("gems" + std::to_string(i)));
    for (auto& [slot, box] : boxes_) box->removeFromParent(true);
    boxes_.clear();
    for (const auto& item : reply.items) {
        const int slot = item->location.btIndex;
        auto base = item->ItemBase ? item->ItemBase : mydb_gamecfg::mydb_item_base_map_get(item->dwBaseID);
        if (slot == 15) {
            if (base) wing = base->icon;
            continue;
        }
        const int panelId = slotPanel(slot);
        if (panelId == 0) continue;
        if (base && slot == 2) dress = base->looks;
        if (base && slot == 3) weapon = base->looks;
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_OTHEREQUIP);
        box->init();
        box->isShowOpera = false;
        box->setitem(item.get());
        // Only these slots show a level, and the test also keeps the index within the 20 entries:
        // slot 12 gets 0, slot 19 reads the last one. Negative slots were dropped above, having no
        // panel.
        const bool trained = slot <= 9 || (slot >= 16 && slot <= 19);
        box->m_liantinum = trained ? levels_[size_t(slot)] : 0;
        if (auto p = getPanel(panelId)) p->addChild(box);
        boxes_[slot] = box;
    }
    dressDoll(dress, weapon, wing);
}

std::shared_ptr<itembox> otherEqinfoDialog::slotBox(int slot) const
{
    auto it = boxes_.find(slot);
    return it == boxes_.end() ? nullptr : it->second;
}

void otherEqinfoDialog::putTexture(int which, const std::string& name)
{
    auto& img = doll_[size_t(which)];
    // Recorded before anything loads, so that the callback of an earlier request can tell it has
    // been overtaken.
    dollTex_[size_t(which)] = name;
    if (!img) return;
    if (name.empty()) {
        img->setTexture(nullptr);
        return;
    }
    auto* am = AssetManager::current();
    if (!am) return;
    if (auto t = am->getTexture(name)) {
        img->setTexture(t);
        img->readjustSize();
        placeDoll();
        return;
    }
    std::weak_ptr<otherEqinfoDialog> self = instance;
    am->enqueue("assets/" + platDir() + "/equip/" + name + ".png");
    am->loadQueue(nullptr, [self, which, name] {
        auto me = self.lock();
        auto* a = AssetManager::current();
        // A load may finish after a newer reply chose another look; the names then differ and the
        // image is left alone.
        if (!me || !a || me->dollTex_[size_t(which)] != name) return;
        if (auto t = a->getTexture(name)) {
            me->doll_[size_t(which)]->setTexture(t);
            me->doll_[size_t(which)]->readjustSize();
            me->placeDoll();
        }
    });
}

void otherEqinfoDialog::placeDoll()
{
    auto p = getPanel(31);
    if (!p) return;
    // Half the width is cut to a whole number: a panel 301 wide gives 150 - 384 = -234. All three
    // layers share one place and scale so that they line up.
    const float x = float(int(p->width() / 2)) - 384;
    const float y = p->height() - 512;
    for (auto& img : doll_) {
        if (!img) continue;
        img->setScale(1.5f);
        img->setPosition(x, y);
    }
}

void otherEqinfoDialog::dressDoll(int dress, int weapon, int wing)
{
    auto* am = AssetManager::current();
    // The stored looks start at -1, so the first reply counts as a change even when a look is 0.
    if (wing != wing_) {
        if (am && wing_ > 0) am->removeTexture("equip_wing_" + std::to_string(wing_));
        wing_ = wing;
        putTexture(0, wing == 0 ? "" : "equip_wing_" + std::to_string(wing));
    }
    if (dress != dress_) {
        if (am && dress_ >= 0) am->removeTexture("equip_human_" + std::to_string(dress_));
        // Look 0 uses image 100 for sex 2. The mapped number is what gets stored, so the later
        // release names the texture actually used.
        if (dress == 0 && sex_ == 2) dress = 100;
        dress_ = dress;
        putTexture(1, "equip_human_" + std::to_string(dress));
    }
    if (weapon != weapon_) {
        if (am && weapon_ > 0) am->removeTexture("weapon_insight_" + std::to_string(weapon_));
        weapon_ = weapon;
        putTexture(2, weapon == 0 ? "" : "weapon_insight_" + std::to_string(weapon));
    }
}

void otherEqinfoDialog::togglePage()
{
    auto eq = getPanel(2), orn = getPanel(32);
    if (eq) eq->setVisible(!eq->visible());
    if (orn) orn->setVisible(!orn->visible());
    auto b = getButton(39);
    if (!b) return;
    if (eq && eq->visible()) {
        b->setText("魔 饰");
        b->setBgImage("otherhero_Btn8", "1");
    } else if (orn && orn->visible()) {
        b->setText("角 色");
        b->setBgImage("otherhero_Btn9", "1");
    }
}

void otherEqinfoDialog::releaseDoll()
{
    auto* am = AssetManager::current();
    if (!am) return;
    // Dress 0 still names a texture, while 0 for weapon or wing means nothing is worn, hence the
    // different bounds.
    if (dress_ >= 0) am->removeTexture("equip_human_" + std::to_string(dress_));
    if (weapon_ > 0) am->removeTexture("weapon_insight_" + std::to_string(weapon_));
    if (wing_ > 0) am->removeTexture("equip_wing_" + std::to_string(wing_));
}

void otherEqinfoDialog::onClose()
{
    releaseDoll();
    levels_.fill(0);
    // Read before the dialog closes, so that the background can be shown again for a ranking board
    // that was visible.
    const bool boardShown = rankCenterDialog::instance && rankCenterDialog::instance->visible();
    control::getme().ClosethisDialog(this);
    if (boardShown) control::getme().setBGpanelVisible(true);
}

} // namespace client
