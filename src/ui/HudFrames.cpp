/*
 * Fills the HUD's own-player displays (portrait, experience, hit and magic points, fight number)
 * and runs the frame and menu of the selected target. The target is fetched through the h_.target
 * hook whenever it is needed, not stored. UpTargetdate() leads into setUserName(), which chooses a
 * boss, non-player or player layout, places the controls and has showPortrait() load the picture.
 * A tap on the portrait stores the name in m_strTargetName and toggles the menu, whose entries
 * reach _ontargetOperation() and mostly leave as messages through send(). Controls handed in may
 * be null and are tested before use.
 */
#include "ui/HudFrames.h"

#include <algorithm>
#include <charconv>

#include "ui/chatsystem/chatDialog.h"
#include "ui/team/MsgDef/TeamMessages.h"
#include "ui/team/TeamStaticOp.h"
#include "MsgDefines/TradeRequestEnDecoder.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/getNumberTextures.h"
#include "platform/display/Image.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/characterDialog.h"
#include "ui/hud/HudModes.h"
#include "ui/item/itembox.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// A missing entry gives an empty string, so callers need no null test.
std::string systemString(int index) {
    const std::string* s = BdfManager::getGlobalString("system", index);
    return s ? *s : std::string();
}

} // namespace

HudFrames::HudFrames(Controls controls, Hooks hooks) : c_(std::move(controls)), h_(std::move(hooks)) {
    fightNumber_ = platform::Sprite::create();
    if (c_.fightHolder) c_.fightHolder->addChild(fightNumber_);
    // Made even when there is no target control, because setUserName() uses it without a null
    // test.
    bossicons_ = std::make_shared<VzPanel>();
    bossicons_->setPosition(129, 58);
    bossicons_->setVisible(false);
    if (c_.target) c_.target->addChild(bossicons_);
    for (auto& e : c_.menuEntries) {
        if (!e) continue;
        // The listener takes the id by value and so does not depend on the loop's entry.
        const int id = e->ID();
        e->addEventListener(VzEvent::Triggered, [this, id](platform::Event&) { _ontargetOperation(id); });
    }
    if (c_.targetPortrait)
        c_.targetPortrait->addEventListener(VzEvent::Triggered, [this](platform::Event&) { onClickIcon(); });
}

HudFrames::~HudFrames() { *alive_ = false; }

// When sendRequest is set it takes the message in place of m.send(). The message is a local of the
// caller, so the reference must not be kept after the call.
void HudFrames::send(Struct& m) {
    if (sendRequest)
        sendRequest(m);
    else
        m.send();
}

// ---------------------------------------------------------------- player frame

void HudFrames::showPortrait(const std::shared_ptr<VzPanel>& panel, std::shared_ptr<platform::Image>& image,
                             const std::string& name, bool clearFirst) {
    // A texture already loaded is shown at once; otherwise the file is queued and shown when the
    // queue finishes. With clearFirst the old picture goes immediately, so a former target's face
    // is not seen meanwhile; setFace() passes false and keeps the old face until the new one is
    // ready.
    if (!panel) return;
    if (!image) image = platform::Image::create();
    if (clearFirst) image->setTexture(nullptr);
    auto* assets = AssetManager::current();
    if (!assets) return;
    // Captures panel and image by value, so both last until a late load ends. A null texture
    // changes nothing, and the image joins the panel only once it has a picture.
    auto put = [panel, image](const std::shared_ptr<platform::Texture>& t) {
        if (!t) return;
        image->setTexture(t);
        image->readjustSize();
        if (image->parent() != panel.get()) panel->addChild(image);
    };
    if (auto t = assets->getTexture(name)) {
        put(t);
        return;
    }
    assets->enqueue("assets/icon/face/" + name + ".png");
    // Lets the callback notice that this object no longer exists; a load that ends after that is
    // ignored.
    std::weak_ptr<bool> alive = alive_;
    assets->loadQueue(nullptr, [alive, put, name] {
        if (alive.expired()) return;
        // The manager is looked up again, since the pointer from the time of the request may no
        // longer be current.
        if (auto* a = AssetManager::current()) put(a->getTexture(name));
    });
}

void HudFrames::setFace(int job, int sex) {
    showPortrait(c_.portrait, facePic_, "face_" + std::to_string(portraitNumber(job, sex)), false);
}

void HudFrames::setMyBaseAbility(double nowExp, double maxExp) { setMyExpbar(nowExp, maxExp); }

void HudFrames::setMyExpbar(double value, double maxValue) {
    if (!c_.expBar) return;
    c_.expBar->setMaxValue(maxValue);
    c_.expBar->setValue(value);
    // The text is read back from the bar, not from the arguments, so it shows what the bar holds.
    if (c_.expText)
        c_.expText->setText(VzProgressBar::shortest(c_.expBar->value()) + "/" +
                            VzProgressBar::shortest(c_.expBar->maxValue()));
}

double HudFrames::getExpValue() const { return c_.expBar ? c_.expBar->value() : 0; }
double HudFrames::getExpMaxValue() const { return c_.expBar ? c_.expBar->maxValue() : 0; }

double HudFrames::orbShare(int value, int maxValue) {
    // Keeps the division below from meeting a zero. The cast makes 30 of 120 give 0.25 instead of
    // 0, and the clamp turns 150 of 100 into 1 and a negative value into 0.
    if (maxValue <= 0) return 0;
    return std::clamp(double(value) / maxValue, 0.0, 1.0);
}

void HudFrames::cutOrb(const std::shared_ptr<VzAnimation>& orb, int value, int maxValue) {
    if (!orb) return;
    const float w = orb->width(), h = orb->height();
    // The orb shows its lower value/max share; a maximum of 0 shows it empty.
    const float top = float(h * (1 - orbShare(value, maxValue)));
    // Cuts from the top, so the orb drains downwards: height 80 at share 0.25 gives top 60 and
    // leaves the lower 20 visible.
    orb->setClipRect(platform::Rectangle{0, top, w, h - top});
}

void HudFrames::setHpMpValue(int hp, int maxhp, int mp, int maxmp, bool) {
    if (c_.hpBar) {
        c_.hpBar->setMaxValue(maxhp);
        c_.hpBar->setValue(hp);
    }
    if (c_.mpBar) {
        c_.mpBar->setMaxValue(maxmp);
        c_.mpBar->setValue(mp);
    }
    // These shared values are written whether or not the bars and orbs exist.
    characterDialog::showhpValue = hp;
    characterDialog::showMaxhpValue = maxhp;
    characterDialog::showMpValue = mp;
    characterDialog::showMaxMpValue = maxmp;
    cutOrb(c_.hpOrb, hp, maxhp);
    cutOrb(c_.mpOrb, mp, maxmp);
}

void HudFrames::setFightImage(int num) {
    getNumberTextures("f" + std::to_string(num), false, "main_num", fightNumber_);
    oldnum = num;
}

// ---------------------------------------------------------------- target frame

std::string HudFrames::hpText(int64_t hp, int64_t maxhp) {
    // From 100000 up a number is shown in units of 10000 with the rest cut off: 129999 of 1230000
    // reads "12W/123W". A lower current value stays exact, as in "99999/123W", and with a maximum
    // below 100000 both are written in full.
    if (maxhp >= 100000 && hp >= 100000)
        return std::to_string(hp / 10000) + "W/" + std::to_string(maxhp / 10000) + "W";
    if (maxhp >= 100000) return std::to_string(hp) + "/" + std::to_string(maxhp / 10000) + "W";
    return std::to_string(hp) + "/" + std::to_string(maxhp);
}

std::vector<int> HudFrames::bossDrops(const std::string& dropid) {
    std::vector<int> ids;
    size_t from = 0;
    // Gives at most five ids. The <= lets a trailing '#' yield one last empty piece, so "5#" gives
    // 5 and 0, and an empty text gives a single 0.
    while (ids.size() < 5 && from <= dropid.size()) {
        const size_t hash = dropid.find('#', from);
        const std::string piece = dropid.substr(from, hash == std::string::npos ? std::string::npos : hash - from);
        // from_chars leaves v alone when it reads no number, so such a piece counts as 0.
        int v = 0;
        std::from_chars(piece.data(), piece.data() + piece.size(), v);
        ids.push_back(v);
        if (hash == std::string::npos) break;
        from = hash + 1;
    }
    return ids;
}

void HudFrames::setHPNumber(int64_t nNowhp, int64_t nMaxhp) {
    if (c_.targetHp) {
        c_.targetHp->setMaxValue(double(nMaxhp));
        c_.targetHp->setValue(double(nNowhp));
    }
    if (c_.targetHpText) c_.targetHpText->setText(hpText(nNowhp, nMaxhp));
}

// True shows the hit-point text and the level; false hides them, whatever the method's name
// suggests.
void HudFrames::settargetnumHide(bool shown) {
    if (c_.targetHpText) c_.targetHpText->setVisible(shown);
    if (c_.targetLevel) c_.targetLevel->setVisible(shown);
}

void HudFrames::UpTargetdate() {
    auto t = h_.target ? h_.target() : nullptr;
    if (!t) return;
    setUserName(t->m_szName);
    // Writes the numbers even for a maximum of 0, a case that setUserName() passes over.
    setHPNumber(t->m_nHp, t->m_nMaxHp);
}

void HudFrames::setUserName(const std::string& strname) {
    auto t = h_.target ? h_.target() : nullptr;
    if (!t || !c_.target) return;
    // A dead target hides the whole frame, and nothing below is updated.
    if (enumCreature::isDeadState(t->nState())) {
        c_.target->setVisible(false);
        return;
    }
    // Hidden for each new call; only the boss layout shows the icons again, so they do not linger
    // on the next target.
    bossicons_->setVisible(false);
    c_.target->setVisible(true);
    std::string name = strname;
    // Only the displayed text is replaced. The menu works with the real name, which setCheckname()
    // takes from the creature.
    if (h_.namesHidden && h_.namesHidden()) {
        if (t->isPlayer()) name = "神秘人";
        if (t->isPet()) name = "神   兽";
    }
    if (c_.targetName) c_.targetName->setText(name);
    if (c_.targetLevel) c_.targetLevel->setText(std::to_string(t->m_nLevel));
    if (t->m_nMaxHp != 0) setHPNumber(t->m_nHp, t->m_nMaxHp);

    std::string id;
    // The cast gives null for a creature that reports itself a player but is not a Player; the
    // frame is then hidden, as sex and job cannot be read.
    auto* player = dynamic_cast<Player*>(t.get());
    if (t->isPlayer()) {
        if (!player) {
            c_.target->setVisible(false);
            return;
        }
        // Sex 1 with job 2 gives "bigman_2"; another sex value gives "bigwoman_2".
        id = (player->m_nSex == 1 ? "bigman_" : "bigwoman_") + std::to_string(player->m_nJob);
    } else {
        id = std::to_string(t->m_nDress);
    }
    // NPCs and collection objects show no hit-point text and no level, and the non-player layout
    // hides their badge too.
    const bool quiet = t->isNPC() || t->_iscollection;
    settargetnumHide(!quiet);

    auto place = [](const std::shared_ptr<VzComponent>& c, float x, float y) {
        if (c) c->setPosition(x, y);
    };
    auto sizeBar = [this](float w, float h, float x, float y) {
        if (!c_.targetHp) return;
        // Only the width is compared. That is enough for the two sizes used below, 155 by 11 and
        // 136 by 25; a new size that differs only in height would not be applied.
        if (c_.targetHp->width() != w) c_.targetHp->setSize(w, h);
        c_.targetHp->setPosition(x, y);
    };
    const bool boss = t->isMonster() && mydb_gamecfg::mydb_isBoss_get(t->m_dwCretTypeId);
    bool portrait = false;
    if (boss) {
        const BdfRow row = mydb_gamecfg::mydb_monster_data_get(t->m_dwCretTypeId);
        if (row) {
            const std::string drops = row.getText("dropid");
            // The boxes are rebuilt only when the drop text changes, so repeated updates of one
            // boss, or another boss with the same drops, reuse them.
            if (drops != bossDropShown_) {
                bossDropShown_ = drops;
                if (c_.topIcons && c_.topIcons->visible() && h_.toggleTopIcons) h_.toggleTopIcons();
                for (auto& b : bossItems_) b->removeFromParent(true);
                bossItems_.clear();
                const auto ids = bossDrops(drops);
                for (size_t n = 0; n < ids.size(); ++n) {
                    auto box = std::make_shared<itembox>();
                    box->init();
                    box->setItemIdandCount(ids[n], 0);
                    box->setScale(0.4f);
                    // Five boxes stand at x 0, 32, 64, 96 and 128.
                    box->setPosition(float(n * 32), 0);
                    bossicons_->addChild(box);
                    bossItems_.push_back(box);
                }
            }
        }
        bossicons_->setVisible(true);
        c_.target->setBgImage(atlasName + ":main_other_info2", "1");
        if (c_.targetHp) c_.targetHp->setBgImage(atlasName + ":main_otherhp11", "1");
        sizeBar(155, 11, 108, 38);
        place(c_.targetPortrait, 9, 9);
        if (c_.targetPortrait) c_.targetPortrait->setVisible(true);
        place(c_.badge, -5, 0);
        if (c_.badge) c_.badge->setVisible(true);
        place(c_.targetName, 108, 7);
        place(c_.targetHpText, 107, 33);
        if (c_.targetHpText) c_.targetHpText->setSize(152, 21);
        // Replaces the plain dress number set above, since boss pictures are named with the
        // "boss_" prefix.
        id = "boss_" + std::to_string(t->m_nDress);
        portrait = true;
    } else if (!t->isPlayer()) {
        c_.target->setBgImage(atlasName + ":main_other_info1", "1");
        if (c_.targetHp) c_.targetHp->setBgImage(atlasName + ":main_otherhp1", "1");
        sizeBar(155, 11, 39, 34);
        if (c_.targetPortrait) c_.targetPortrait->setVisible(false);
        // Centres the name in a width of 230: a name 70 wide starts at 80. The text must already
        // be set, because its width is used.
        if (c_.targetName) c_.targetName->setPosition((230 - c_.targetName->width()) / 2, 2);
        place(c_.badge, 224, 0);
        if (c_.badge) c_.badge->setVisible(!quiet);
        place(c_.targetHpText, 38, 30);
        if (c_.targetHpText) c_.targetHpText->setSize(155, 21);
    } else if (!h_.onStage || h_.onStage(*c_.target)) {
        c_.target->setBgImage(atlasName + ":main_other_info", "1");
        if (c_.targetHp) c_.targetHp->setBgImage(atlasName + ":main_otherhp", "1");
        sizeBar(136, 25, 31, 33);
        place(c_.targetPortrait, 171, 9);
        if (c_.targetPortrait) c_.targetPortrait->setVisible(true);
        place(c_.targetHpText, 36, 35);
        if (c_.targetHpText) c_.targetHpText->setSize(135, 21);
        place(c_.badge, 224, 0);
        if (c_.badge) c_.badge->setVisible(true);
        // Aligns the name's right edge to x 162, so a name 62 wide starts at 100.
        if (c_.targetName) c_.targetName->setPosition(162 - c_.targetName->width(), 4);
    }
    // A player's portrait is loaded whether or not its look was applied.
    if (t->isPlayer()) portrait = true;
    // Stored for every layout that gets this far, while a picture is loaded only for bosses and
    // players.
    portraitId_ = id;
    if (portrait) showPortrait(c_.targetPortrait, targetPic_, id, true);
}

// ---------------------------------------------------------------- target menu

void HudFrames::setCheckname(const std::shared_ptr<BaseCreature>& targ, const std::string& name) {
    // A non-empty name argument wins over the creature's. With neither a player nor a name, the
    // stored name stays as it was.
    if (targ && targ->isPlayer()) m_strTargetName = targ->m_szName;
    if (!name.empty()) m_strTargetName = name;
}

void HudFrames::Opencheck(bool b) {
    if (!c_.menu) return;
    if (!b) c_.menu->setPosition(18, 60);
    // Toggles, so a second tap on the portrait closes the menu again.
    c_.menu->setVisible(!c_.menu->visible());
    auto t = h_.target ? h_.target() : nullptr;
    // The player's own character gets no menu, so the toggle is overruled when the target is the
    // main player.
    if (t && Game::hasMainPlayer() && t.get() == &Game::mainPlayer()) c_.menu->setVisible(false);
}

void HudFrames::onClickIcon() {
    auto t = h_.target ? h_.target() : nullptr;
    if (!t || !t->isPlayer()) return;
    // The name is stored before the menu opens, because its entries act on that name and not on
    // the target.
    setCheckname(t);
    Opencheck();
}

void HudFrames::_ontargetOperation(int id) {
    // One copy serves all the direct operations below.
    const std::string name = m_strTargetName;
    auto hide = [this] {
        if (c_.menu) c_.menu->setVisible(false);
    };
    if (id == 423) {
        // The menu's name at the moment the player confirms.
        alertdialogmanager::setAlertDialog(nullptr, systemString(243), systemString(8), [this] {
            // Sent only from the alert's callback, whereas entry 185 sends the same kind of
            // message at once with btType 0.
            stRelationAdd m;
            m.SetValue("btType", 1);
            m.SetValue("szName", m_strTargetName);
            send(m);
        }, systemString(9));
        hide();
        return;
    }
    // Level 69 gets the notice and the menu stays open; level 70 goes on to the trade request
    // below.
    if (id == 293 && Game::hasMainPlayer() && Game::mainPlayer().m_nLevel < 70) {
        setServerGlobalStringMsg(systemString(224), 6);
        return;
    }
    if (name.empty()) {
        hide();
        return;
    }
    switch (id) {
    case 181: chatDialog::setPrivateChat(name); break;
    case 182: otherEqinfoDialog::setotherid(name); break;
    case 183:
        // Without a team one is made first and the invitation waits for it.
        if (Game::hasMainPlayer() && Game::mainPlayer().m_nGroupID == 0) {
            TeamStaticOp::invite(name);
        } else {
            // Reached with a group id other than 0, and also when there is no main player.
            TeamInviteEnDecoder m;
            m.SetValue("szName", name);
            send(m);
        }
        break;
    case 184: {
        stGlobalGuildInviteInter m;
        m.SetValue("szName", name);
        send(m);
        break;
    }
    case 185: {
        stRelationAdd m;
        m.SetValue("btType", 0);
        m.SetValue("szName", name);
        send(m);
        break;
    }
    case 293: {
        auto t = h_.target ? h_.target() : nullptr;
        // The request carries temporary ids, not names, so the current target must still be the
        // player the menu was opened for. If the selection has changed since, nothing is sent and
        // the menu just closes.
        if (t && t->isPlayer() && t->m_szName == name && Game::hasMainPlayer()) {
            TradeRequestEnDecoder m;
            m.SetValue("dwMeID", int64_t(Game::mainPlayer().tmpId()));
            m.SetValue("dwTargetID", int64_t(t->tmpId()));
            m.SetValue("btType", 0);
            send(m);
        }
        break;
    }
    default: break;
    }
    // Reached from every case, so an id unknown to the switch closes the menu too.
    hide();
}

} // namespace client
