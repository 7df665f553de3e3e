/*
 * Turns a monster's state, facing and frame index into pictures for its body, start effect and
 * buffs, and keeps its name, health bar and boss ring in step with them. draw runs the base draw
 * first and then redoes the parts whose redraw flags are set, so the flags carry the work from the
 * state logic to the pictures. nameShown is the one visibility rule behind both the label and the
 * bar, but the bar's container hangs on the sprite only while the monster is targeted. Feature
 * changes end in setImageLayer, because a new dress or type can change whether the figure may be
 * shown.
 */
#include "creatures/Monster.h"

#include <algorithm>
#include <cstdio>

#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "engine/AssetManager.h"
#include "ui/control.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {
// Null is an ordinary result, as there may be no asset manager yet; the bar and ring code then
// keeps the picture it has and asks again on a later call.
std::shared_ptr<platform::Texture> atlasPicture(const std::string& name) {
    auto* assets = AssetManager::current();
    return assets ? assets->getTextureInAtlas("creature_atlas", name) : nullptr;
}
} // namespace

Monster::Monster() {
    m_nType = enumCreature::TYPE_MONSTER;
    m_isBossImage = platform::Image::create();
    m_isBossImage->setTouchable(false);
    setImageLayer();
}

// The difference is tested from the top down, so the first match wins: monster 47 against player
// 40 gives 7 and orange, 50 gives 10 and red, 44 gives 4 and white.
uint32_t Monster::levelColor(int d) {
    if (d >= 10) return 0xFF0000;
    if (d >= 5) return 0xFF9C00;
    return 0xFFFFFF;
}

// The action brings its own trailing underscore, unlike Player::frameName, which adds one:
// "walk_", digit 2, frame 12 becomes "walk_20012".
std::string Monster::frameName(const std::string& action, int digit, int frame) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%04d", digit, frame);
    return action + buf;
}

// One trailing underscore is dropped so that the key does not get two in a row: dress 10006,
// "walk_", digit 2 gives "mon_10006_walk_2".
std::string Monster::atlasKey(int dress, const std::string& action, int digit) {
    std::string a = action;
    if (!a.empty() && a.back() == '_') a.pop_back();
    return "mon_" + std::to_string(dress) + "_" + a + "_" + std::to_string(digit);
}

// An attack type without an entry falls back to type 0, the entry that casts use as well.
std::string Monster::drawAction() const {
    if (m_nState == enumCreature::STATE_FIGHT) {
        const std::string a = imagedefine(enumCreature::STATE_FIGHT, m_nattacktype);
        return a.empty() ? imagedefine(enumCreature::STATE_FIGHT, 0) : a;
    }
    if (m_nState == enumCreature::STATE_MAGIC) return imagedefine(enumCreature::STATE_FIGHT, 0);
    // States without an entry of their own (7, the charge) show the walk.
    const std::string a = imagedefine(m_nState);
    return a.empty() ? "walk_" : a;
}

// firstName keeps the part before the bracket: "Wolf【Ann】" gives "Wolf", and a name without a
// bracket is kept whole. The base setter still receives the full name.
void Monster::set_m_szName(const std::string& name) {
    const size_t cut = name.find("【");
    firstName = cut == std::string::npos ? name : name.substr(0, cut);
    BaseCreature::set_m_szName(name);
}

// While names are hidden, the bracketed part is dropped unless extName is the main player's own
// name. The level is put in front only when extName is set, so a hidden "Wolf【Ann】" of level 12
// reads "Lv12Wolf".
std::string Monster::nameText() const {
    const bool mine = Game::hasMainPlayer() && extName == Game::mainPlayer().m_szName;
    const bool hide = gamemap::ins && gamemap::ins->HidePlayerName && !mine;
    std::string text = hide ? firstName : m_szName;
    if (!extName.empty()) text = "Lv" + std::to_string(m_nLevel) + text;
    return text;
}

// Hidden only at full, non-zero health and untargeted: 100 of 100 hides, 80 of 100 shows, and 0 of
// 0 shows because health is 0.
bool Monster::nameShown() const {
    return !(m_nHp == m_nMaxHp && m_nHp != 0 && control::Target.lock().get() != this);
}

void Monster::setNameImage() {
    ensureNameTF();
    const bool mine = Game::hasMainPlayer() && extName == Game::mainPlayer().m_szName;
    isHideMasterName = gamemap::ins && gamemap::ins->HidePlayerName && !mine;
    const std::string text = nameText();
    if (m_NameTF->text() != text) m_NameTF->setText(text);
    // Without a main player the level counts as 0, so the colour then depends on the monster's own
    // level.
    const int mineLevel = Game::hasMainPlayer() ? Game::mainPlayer().m_nLevel : 0;
    m_NameTF->setColor(levelColor(m_nLevel - mineLevel));
    m_NameTF->setVisible(nameShown());
}

// Centres the label on the draw point: a label 80 wide at draw point 500, 400 goes to x 460 and y
// 230, or y 300 for a collection object. The setters run only when a coordinate really changed.
void Monster::nameLocation() {
    if (!m_NameTF) return;
    m_NameTF->setVisible(nameShown());
    const float x = -m_NameTF->width() / 2 + m_nDrawX;
    const float y = (_iscollection ? -100.f : -170.f) + m_nDrawY;
    if (m_NameTF->x() != x) m_NameTF->setX(x);
    if (m_NameTF->y() != y) m_NameTF->setY(y);
}

// A picture is requested only while its image has none, so a failed lookup is repeated on the next
// call. The positions follow the loading because they use the width that readjustSize has just
// set.
void Monster::InitHpMpBar() {
    if (!m_HpBmpBg->texture())
        if (auto tex = atlasPicture("human_bloodbg_1")) {
            m_HpBmpBg->setTexture(tex);
            m_HpBmpBg->readjustSize();
        }
    m_HpBmpBg->setPosition(-m_HpBmpBg->width() / 2, _iscollection ? -30.f : float(-nhpH));
    if (!m_HpBmp->texture())
        if (auto tex = atlasPicture("human_bloodhp_1")) {
            m_HpBmp->setTexture(tex);
            m_HpBmp->readjustSize();
        }
    m_HpBmp->setPosition(m_HpBmpBg->x() + 1, m_HpBmpBg->y() + 1);
}

// Visible flags alone do not put the bar on screen: draw attaches its container for the target
// only, so a hurt monster that is not targeted shows just its name.
void Monster::setHpMpImage() {
    const bool shown = nameShown();
    if (!shown) {
        m_HpBmp->setVisible(false);
        m_HpBmpBg->setVisible(false);
        if (m_NameTF) m_NameTF->setVisible(false);
    } else {
        InitHpMpBar();
        m_HpBmp->setVisible(true);
        m_HpBmpBg->setVisible(true);
        if (m_NameTF) m_NameTF->setVisible(true);
    }
    if (m_nState != enumCreature::STATE_DIE && m_HpBmp->texture() && m_HpBmpBg->visible() &&
        m_HpBmp->textureFrameWidth() > 0) {
        // A maximum of 0 gives an empty bar.
        const double f = m_nMaxHp > 0 ? std::clamp(double(m_nHp) / double(m_nMaxHp), 0.0, 1.0) : 0.0;
        // The full bar is 41 wide whatever the texture measures: half health on a frame 82 wide
        // gives 20.5 / 82 = 0.25.
        m_HpBmp->setScaleX(float(f * 41.0 / m_HpBmp->textureFrameWidth()));
    }
}

void Monster::setImageLayer() {
    const auto& s = stUserSettingsEndecoder::settinginfo;
    // The summon setting treats dress 10006 like a pet. removeChildren also takes off the name and
    // bar container, which draw puts back for a target.
    if ((m_nDress == 10006 || isPet()) && s.boBlockSummon()) {
        removeChildren();
        sp_noTouch = true;
    } else {
        // Order matters when the parts are first added: bottom effects, then body, then top
        // effects, each drawn over the one before. The parent checks make repeated calls harmless
        // to that order.
        for (auto* part : {&m_BottomEffectLayer})
            if ((*part)->parent() != this) addChild(*part);
        if (m_DressImage->parent() != this) addChild(m_DressImage);
        if (m_TopEffectLayer->parent() != this) addChild(m_TopEffectLayer);
        if (m_HpBmpBg->parent() != m_NameAndHP.get()) m_NameAndHP->addChild(m_HpBmpBg);
        if (m_HpBmp->parent() != m_NameAndHP.get()) m_NameAndHP->addChild(m_HpBmp);
        sp_noTouch = false;
    }
    addName();
}

void Monster::update(uint32_t t) {
    if (disposed()) return;
    // Runs before the throttle, so health changes are not held back for an idle monster.
    UpdateHealthChange();
    if (!isBusyUpdate() && t - m_BusyTestTime <= 500) return;
    BaseCreature::update(t);
}

// The setting hides ordinary monsters only; a boss by the boss table, or a row whose isboss is 4,
// keeps its figure. A type without a row counts as ordinary.
bool Monster::blockedFigure() const {
    if (!stUserSettingsEndecoder::settinginfo.boBlockMonster()) return false;
    if (mydb_gamecfg::mydb_isBoss_get(m_dwCretTypeId)) return false;
    BdfRow row = mydb_gamecfg::mydb_monster_data_get(m_dwCretTypeId);
    return !(row && row.get("isboss").equalsNumber(4));
}

void Monster::draw() {
    if (disposed() || !gamemap::ins || !gamemap::ins->inDrawRow(this)) return;
    const uint32_t t = now();
    if (!isBusyUpdate() && t - mLastDrawTime <= 100) return;
    BaseCreature::draw();
    const bool targeted = control::Target.lock().get() == this;
    if (targeted && m_nState != enumCreature::STATE_DIE) {
        if (m_NameAndHP->parent() != this) addChild(m_NameAndHP);
    } else if (m_NameAndHP->parent()) {
        m_NameAndHP->removeFromParent();
    }
    // The digit and mirroring last worked out in this draw: the body's when a
    // new frame is due, the start effect's when it is redrawn, else 0, plain.
    int digit = 0;
    bool mirrored = false;
    if (m_boNeedToUpdate) {
        digit = Player::directionDigit(m_nDir);
        mirrored = Player::directionMirrored(m_nDir);
        const std::string action = drawAction();
        // A motion row with diedir of 0 or more fixes the digit of the death frames, whatever the
        // facing. The mirroring stays the one taken from m_nDir.
        if (m_nState == enumCreature::STATE_DIE || m_nState == enumCreature::STATE_DEAD) {
            if (const stMotionInfo* row = getMotionInfo(); row && row->diedir >= 0) digit = row->diedir;
        }
        bool got = false;
        if (!blockedFigure()) {
            got = placeFrame(*m_DressImage, packPath(m_nDress), atlasKey(m_nDress, action, digit),
                             frameName(action, digit, m_dwFrameIndex), mirrored, 0);
            noteFigure(got, packPath(m_nDress));
        } else {
            noteFigure(true, {});
        }
        // got is false for a blocked figure as well as for a frame that could not be placed, so a
        // living blocked monster appears as the stock figure and a dead one as nothing.
        if (!got) {
            if (isDead()) m_DressImage->setTexture(nullptr);
            else placeStockFigure("default_mot_1");
        }
        drawShadow();
    }
    if (m_boNeedToDrawEffect) {
        digit = Player::directionDigit(m_nEffectDir);
        mirrored = Player::directionMirrored(m_nEffectDir);
        // Cleared before the picture is requested: a start picture that is not there is not asked
        // for again until the flag is set anew.
        m_boNeedToDrawEffect = false;
        if (m_EffectImagein->parent() != m_BottomEffectLayer.get()) m_BottomEffectLayer->addChild(m_EffectImagein);
        if (m_EffectImage->parent() != m_TopEffectLayer.get()) m_TopEffectLayer->addChild(m_EffectImage);
        int frame = m_dwFrameIndex;
        // An effect with its own timing counts its own frames, less the empty ones at the start:
        // index 5 with 2 empty frames draws frame 3, while index 2 gives 0 and draws nothing.
        if (m_nEffectDelay != 0 && m_nEffectFrame != 0)
            frame = m_nEffectFrameIndex - (m_nEmptyFrame > 0 ? m_nEmptyFrame : 0);
        if (m_nState == enumCreature::STATE_BACK) frame = 3;
        std::shared_ptr<platform::Texture> tex;
        if (!m_boNoMagicStartFile && frame > 0) {
            char name[32];
            std::string atlas;
            // With digit 2 and frame 7, a directional effect asks for "start_207" in the atlas of
            // that digit, and a plain one for "start_007" in atlas 0.
            if (m_boEffectDir && m_nEffectId != 1000) {
                std::snprintf(name, sizeof name, "start_%d%02d", digit, frame);
                atlas = "magic_" + std::to_string(m_nEffectId) + "_start_" + std::to_string(digit);
            } else if (!m_boEffectDir && m_nEffectId != 0) {
                std::snprintf(name, sizeof name, "start_%03d", frame);
                atlas = "magic_" + std::to_string(m_nEffectId) + "_start_0";
            }
            if (!atlas.empty())
                if (auto* assets = AssetManager::current())
                    tex = assets->loadSyncTexture("magic/magic_" + std::to_string(m_nEffectId) + ".vmpk", atlas, name);
        }
        if (tex && m_nEffectId != 0) {
            placeStartEffect(tex, mirrored);
        } else {
            clearStartEffect();
        }
    }
    for (auto& [id, buff] : m_LastBuffMap) {
        if (!buff.BuffImage || !buff.BuffImage->visible() || !buff.boBuffRedraw) continue;
        const int d = buff.boBuffDir ? digit : 0;
        char name[32];
        if (m_nState == enumCreature::STATE_BEATEN && !buff.boBuffNoBeaten)
            std::snprintf(name, sizeof name, "beaten_%d%02d", d, buff.nBuffFrame);
        else
            std::snprintf(name, sizeof name, "last_%d%03d", d, buff.nBuffFrame);
        auto* assets = AssetManager::current();
        auto tex = assets ? assets->loadSyncTexture("magic/magic_" + std::to_string(id) + ".vmpk",
                                                    "magic_" + std::to_string(id), name)
                          : nullptr;
        if (!tex) continue;
        // Cleared only once the picture is there, so a buff whose texture is still missing is
        // tried again on the next draw.
        buff.boBuffRedraw = false;
        buff.BuffImage->setTexture(tex);
        buff.BuffImage->readjustSize();
        buff.BuffImage->setScaleX(mirrored ? -1.f : 1.f);
        // A mirrored image extends to the left of its x, so the offset changes sign to stay
        // centred: with width 60 it starts at 30 and reaches back to -30.
        buff.BuffImage->setPosition(mirrored ? tex->width() / 2 : -tex->width() / 2, -tex->height() / 2);
    }
    isBossImg();
    endUpdate();
}

void Monster::isBossImg() {
    if (!_isboss) {
        if (m_isBossImage->parent()) m_isBossImage->removeFromParent();
        return;
    }
    // Taken off and put back at index 0 on each draw, so the ring stays beneath children added
    // since.
    m_isBossImage->removeFromParent();
    addChildAt(m_isBossImage, 0);
    const uint32_t t = now();
    // oldTime 0 means the ring has not been drawn yet, so the first picture does not wait 110 ms.
    if (t - oldTime < 110 && oldTime != 0) return;
    oldTime = t;
    // The ring runs through pictures 1 to 8; the counter reaches 9 after the last and wraps here,
    // before it is used.
    if (selectCount > 8) selectCount = 1;
    if (auto tex = atlasPicture("select_boss_" + std::to_string(selectCount) + "_1")) {
        m_isBossImage->setTexture(tex);
        m_isBossImage->readjustSize();
        if (bodyLoaded()) {
            m_isBossImage->setScale(nScint);
            m_isBossImage->setPosition(-tex->width() * nScint / 2, -tex->height() * nScint / 2 + 20);
        } else if (m_shadowImage && m_shadowImage->texture()) {
            m_isBossImage->setPosition(-m_isBossImage->width() / 2, -m_isBossImage->height() / 2 + 20);
        }
    }
    ++selectCount;
}

void Monster::newFeatureChanged(NewCreatureFeature& feature) {
    BaseCreature::newFeatureChanged(feature);
    setImageLayer();
}

void Monster::featureChanged(const stCretFeature& feature) {
    BaseCreature::featureChanged(feature);
    setImageLayer();
}

// The ring is gone afterwards, so isBossImg must not be called on a disposed monster; draw returns
// before it gets there.
void Monster::dispose() {
    if (disposed()) return;
    BaseCreature::dispose();
    if (m_isBossImage) {
        m_isBossImage->removeFromParent(true);
        m_isBossImage.reset();
    }
}

} // namespace client
