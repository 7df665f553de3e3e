/*
 * Builds a player's figure from body, weapon and wing pictures and keeps its name plate, bars,
 * head icons and effects up to date. The two feature handlers copy server values into the fields
 * and then call the helpers that depend on them, so job, sex and guild have to be settled before
 * titles, names and icons are worked out. draw later turns the fields into pictures, replacing
 * looks through drawnLooks when a setting or a crowd calls for it. Labels live in the map's shared
 * name layer and not in the sprite, so they are attached, placed and removed separately.
 */
#include "creatures/Player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "core/Game.h"
#include "ui/guild/MsgProc_Guild.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/VzFilter.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/VzXmlParse.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/team/TeammDialog.h"

namespace client {

namespace {

// threshold is the lowest level at which the row applies; male and female are dress ids.
struct ClothesRow {
    int threshold, male, female;
};
// The weapon counterpart of ClothesRow, with one id for both sexes.
struct WeaponRow {
    int threshold, weapon;
};
// Stock looks per job, from the highest threshold down.
const std::array<std::vector<ClothesRow>, 3>& stockClothes() {
    // Indexed by job minus 1. drawnLooks takes the first row whose threshold is not above the
    // level, so the rows must stay in descending order.
    static const std::array<std::vector<ClothesRow>, 3> rows{{
        {{52, 31004, 31005}, {32, 31000, 31001}, {17, 30003, 30004}, {1, 30001, 30002}},
        {{52, 32004, 32005}, {32, 32000, 32001}, {17, 30003, 30004}, {1, 30001, 30002}},
        {{52, 33004, 33005}, {32, 33000, 33001}, {17, 30003, 30004}, {1, 30001, 30002}},
    }};
    return rows;
}
const std::array<std::vector<WeaponRow>, 3>& stockWeapons() {
    // For the second job, level 30 passes over 55, 45, 40 and 35 and stops at 18, giving 22003. A
    // level below 1 matches no row and leaves the weapon as it is.
    static const std::array<std::vector<WeaponRow>, 3> rows{{
        {{55, 21008}, {45, 21007}, {40, 21006}, {20, 21004}, {10, 21002}, {5, 21001}, {1, 20001}},
        {{55, 22008}, {45, 22007}, {40, 22006}, {35, 22005}, {18, 22003}, {5, 21001}, {1, 20001}},
        {{55, 23008}, {44, 23007}, {36, 23006}, {35, 23005}, {18, 23003}, {5, 21001}, {1, 20001}},
    }};
    return rows;
}

constexpr uint32_t kFriend = 0x00CCFF;
constexpr uint32_t kFoe = 0xFF5B24;
constexpr uint32_t kWhite = 0xFFFFFF;

// Null when there is no asset manager; callers leave the present picture alone in that case.
std::shared_ptr<platform::Texture> atlasPicture(const std::string& name) {
    auto* assets = AssetManager::current();
    return assets ? assets->getTextureInAtlas("creature_atlas", name) : nullptr;
}

// Tells whether a label really takes up room above the head. A label that was detached, hidden or
// emptied must not push the head icon upwards.
bool showsText(const std::shared_ptr<platform::TextField>& tf) {
    return tf && tf->visible() && tf->parent() && !tf->text().empty();
}

// The label is returned without a parent; attaching it to the name layer is up to the caller. It
// is not touchable, so it does not take taps meant for what lies beneath.
std::shared_ptr<platform::TextField> plateLabel(float w, uint32_t color) {
    auto tf = platform::TextField::create(w, 66);
    tf->setFontSize(16);
    tf->setColor(color);
    tf->setHAlign(platform::HAlign::Center);
    tf->setVAlign(platform::VAlign::Center);
    tf->setTouchable(false);
    return tf;
}

} // namespace

Player::Player() {
    m_nType = enumCreature::TYPE_PLAYER;
    m_BodyContainer = platform::Sprite::create();
    m_WeaponImage = platform::Image::create();
    m_WingImage = platform::Image::create();
    m_NgBmpBg = platform::Image::create();
    m_NgBmp = platform::Image::create();
    // The images must exist and sit in the container before set_m_nDir, which may call restack to
    // reorder all three. The dress image comes from the base class and is moved into the container
    // here.
    m_BodyContainer->addChild(m_WingImage);
    m_BodyContainer->addChild(m_DressImage);
    m_BodyContainer->addChild(m_WeaponImage);
    set_m_nDir(4);
    setImageLayer();
}

// ---------------------------------------------------------------- names of looks

std::string Player::actionName(int state) {
    switch (state) {
    case enumCreature::STATE_STAND: return "stand";
    case enumCreature::STATE_WALK: return "walk";
    case enumCreature::STATE_RUN:
    case enumCreature::STATE_RUSH:
    case enumCreature::STATE_HORSERUN: return "run"; // and STATE_DEAD
    case enumCreature::STATE_FIGHT: return "attack";
    case enumCreature::STATE_MAGIC: return "skill";
    case enumCreature::STATE_BEATEN:
    case enumCreature::STATE_BACK: return "beaten";
    case enumCreature::STATE_DIE: return "die";
    case enumCreature::STATE_HOLD: return "hold";
    default: return "stand";
    }
}

// Facings 5, 6 and 7 use the pictures of 3, 2 and 1, to be shown mirrored, so only digits 0 to 4
// occur for valid facings. A negative facing becomes 0.
int Player::directionDigit(int dir) {
    switch (dir) {
    case 5: return 3;
    case 6: return 2;
    case 7: return 1;
    default: return std::clamp(dir, 0, 7);
    }
}

// The action comes without an underscore here: "run", digit 2, frame 5 becomes "run_20005".
std::string Player::frameName(const std::string& action, int digit, int frame) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%04d", digit, frame);
    return action + "_" + buf;
}

// A run step shows each picture for two frame indexes, and two steps make up the whole cycle.
// Indexes 1 to 6 give 1, 1, 2, 2, 3, 3 in the beginning step and 4, 4, 5, 5, 6, 6 in the other.
// Other states use the index as it is.
int Player::frameNumber(int state, int i, bool beginRun) {
    if (state != enumCreature::STATE_RUN) return i;
    const int half = (i + 1) / 2;
    return beginRun ? half : half + 3;
}

// The kind "hum" is the one whose folder has another name: id 30001 gives "human/hum_30001.vmpk",
// while weapon 21008 gives "weapon/weapon_21008.vmpk".
std::string Player::packPath(const std::string& kind, int id) {
    const std::string folder = kind == "hum" ? "human" : kind;
    return folder + "/" + kind + "_" + std::to_string(id) + ".vmpk";
}

std::string Player::atlasKey(const std::string& kind, int id, const std::string& action, int digit) {
    return kind + "_" + std::to_string(id) + "_" + action + "_" + std::to_string(digit);
}

// Each facing is 45 degrees on from the last, with facing 2 at 0. Facing 4 gives 90 degrees, about
// 1.571 radians, and values outside 0 to 7 are clamped so the table is not overrun.
double Player::magicAutoRota(int dir) {
    static constexpr int deg[8] = {270, 315, 0, 45, 90, 135, 180, 225};
    return deg[std::clamp(dir, 0, 7)] * std::numbers::pi / 180.0;
}

// Returns the dress and weapon to draw and leaves m_nDress and m_nWeaponID untouched, so the real
// looks come back as soon as the setting or the crowd is gone.
std::pair<int, int> Player::drawnLooks() const {
    int weapon = m_nWeaponID, dress = m_nDress;
    if (stUserSettingsEndecoder::settinginfo.boCloseDress()) dress = m_nSex == 1 ? 0 : 100;
    // Once more than 1500 dress and weapon entries have been gathered by update, other players
    // fall back to stock looks, which limits how many packs are needed. With the main player at
    // level 40, a male of job 1 is drawn with dress 31000 and weapon 21006.
    if (!isMainPlayer() && mClothesTypes.size() + mWeaponTypes.size() > 1500 && Game::hasMainPlayer()) {
        const int mine = Game::mainPlayer().m_nLevel;
        std::optional<int> key;
        // Below level 60 the main player's own level picks the row for everybody else. From 60 on,
        // only players under 60 are replaced, with key 60 and so the top row, and the others keep
        // their looks.
        if (mine < 60) key = mine;
        else if (m_nLevel < 60) key = 60;
        if (key && m_nJob >= 1 && m_nJob <= 3) {
            // 0 and 100 are the bare bodies, which are not dressed up by the stock table; in the
            // same way weapon 0 stays unarmed.
            if (dress != 0 && dress != 100) {
                for (const auto& r : stockClothes()[size_t(m_nJob - 1)])
                    if (r.threshold <= *key) {
                        dress = m_nSex == 1 ? r.male : m_nSex == 2 ? r.female : 0;
                        break;
                    }
            }
            if (weapon != 0) {
                for (const auto& r : stockWeapons()[size_t(m_nJob - 1)])
                    if (r.threshold <= *key) {
                        weapon = r.weapon;
                        break;
                    }
            }
        }
    }
    return {dress, weapon};
}

// ---------------------------------------------------------------- setters

void Player::dressRule(int dress) {
    if (dress == 0) m_nDress = m_nSex == 2 ? 100 : 0;
    else m_nDress = dress;
}

void Player::set_m_nDress(int dress) { dressRule(dress); }

void Player::set_m_nWeaponID(int id) {
    if (id == m_nWeaponID) return;
    m_nWeaponID = id;
    // Taking the weapon off clears its picture at once; a new weapon's picture waits for the next
    // redraw of the body.
    if (id == 0) m_WeaponImage->setTexture(nullptr);
}

void Player::restack() {
    // Facing the viewer (3, 4, 5) the wing is behind the body; otherwise in front.
    const bool front = m_nDir >= 3 && m_nDir <= 5;
    // Listed from back to front; the index in the array becomes the child index.
    auto order = front ? std::array{m_WingImage, m_DressImage, m_WeaponImage}
                       : std::array{m_DressImage, m_WeaponImage, m_WingImage};
    for (int i = 0; i < 3; ++i) m_BodyContainer->addChildAt(order[size_t(i)], i);
}

void Player::set_m_nDir(int dir) {
    // Read before the base setter runs, so that the comparison below is with the facing last
    // handled here.
    const int previous = m_lastdir;
    BaseCreature::set_m_nDir(dir);
    // Groups facings that share a stacking: 1, 2, 6 and 7 are one group, 3 and 5 another. Turning
    // from 1 to 7 needs no restacking, turning from 2 to 3 does; 0, 4 and the first facing restack
    // without looking at the group.
    auto group = [](int d) { return d == 1 || d == 2 || d == 6 || d == 7 ? 1 : d == 3 || d == 5 ? 2 : 0; };
    if (previous != dir) {
        if (dir == 0 || dir == 4 || previous < 0 || group(previous) != group(dir)) restack();
        addName();
        m_lastdir = dir;
    }
}

// An empty name only detaches the label, which is kept for the next guild. The main player's
// change is also reported to the platform, but only when the name is really different.
void Player::set_m_szGuildName(const std::string& name) {
    if (name != m_szGuildName) {
        m_szGuildName = name;
        setNameImage();
        if (isMainPlayer()) reportPartyName();
    }
    if (!name.empty()) {
        if (!m_GuildNameTF) m_GuildNameTF = plateLabel(150, 0xFFFF66);
        m_GuildNameTF->setText(name);
        if (gamemap::ins) {
            gamemap::ins->ensureCreatureLayers();
            if (m_GuildNameTF->parent() != gamemap::ins->BaseCreatureName.get())
                gamemap::ins->BaseCreatureName->addChild(m_GuildNameTF);
        }
    } else if (m_GuildNameTF) {
        m_GuildNameTF->removeFromParent();
    }
}

// A guild id of 0, or one not in the guild table, gives an empty name and so takes the label off.
// The guild recorded as owner in the main player gets the prefix in front of its name.
void Player::changeGuildName() {
    std::string name;
    if (m_nGuildID != 0) {
        auto it = MsgProc_Guild::m_allGuildhash.find(uint32_t(m_nGuildID));
        if (it != MsgProc_Guild::m_allGuildhash.end()) {
            name = it->second->szGuildName();
            const int owner = Game::hasMainPlayer() ? Game::mainPlayer().m_nGuildOwner : 0;
            if (owner != 0 && owner == m_nGuildID) name = "(赤岩堡)" + name;
        }
    }
    set_m_szGuildName(name);
}

// Only rank 3 of the owning guild gets icon 1. In the other case the type is set to -1, which
// overwrites whatever icon was there, so a caller that wants to keep one must save it first. An
// unknown guild leaves the icon alone.
void Player::checkisGuildOwner() {
    if (m_nGuildID == 0 || !MsgProc_Guild::m_allGuildhash.count(uint32_t(m_nGuildID))) return;
    const int owner = Game::hasMainPlayer() ? Game::mainPlayer().m_nGuildOwner : 0;
    if (owner != 0 && owner == m_nGuildID && m_nGuildMaster == 3) {
        m_nHeadtopType = 1;
        m_bHeadTopChange = true;
    } else {
        m_nHeadtopType = -1;
    }
}

void Player::set_m_nExploitlevel(int value) {
    // The value may carry the job as hundreds: for job 2, 205 becomes 5, while a plain 5 gives
    // -195 and is kept as 5. The job must therefore be up to date before this call.
    const int off = value - m_nJob * 100;
    m_nExploitlevel = off > 0 ? off : value;
    if (m_nExploitlevel != 0) {
        const std::string section = "exploitname" + std::to_string(m_nJob);
        const std::string* text = BdfManager::getGlobalString(section, m_nExploitlevel);
        m_szExploitName = text ? *text : std::string();
        if (!m_ExploitNameTF) m_ExploitNameTF = plateLabel(160, kWhite);
        // The colour is stored as text and read as a leading integer, white if there is none.
        // Without an entry the label keeps the colour it has.
        if (const std::string* color = BdfManager::getGlobalString("exploitnameColor", m_nExploitlevel))
            m_ExploitNameTF->setColor(uint32_t(VzXmlParse::leadingInteger(*color).value_or(kWhite)));
    }
    setNameImage();
}

// ---------------------------------------------------------------- name plate

void Player::setNameImage() {
    ensureNameTF();
    // The comparison by name also spares a figure that bears the main player's name, not just the
    // main player.
    const bool hidden = gamemap::ins && gamemap::ins->HidePlayerName && !isMainPlayer() &&
                        !(Game::hasMainPlayer() && m_szName == Game::mainPlayer().m_szName);
    if (hidden) {
        if (m_NameTF->text() != "神秘人") m_NameTF->setText("神秘人");
        // Leaves the guild and title texts as they are; nameLocation takes those labels out of
        // sight together with the name.
        return;
    }
    if (m_ExploitNameTF) m_ExploitNameTF->setText(m_szExploitName);
    else if (!m_szExploitName.empty()) {
        m_ExploitNameTF = plateLabel(160, kWhite);
        m_ExploitNameTF->setText(m_szExploitName);
    }
    if (m_GuildNameTF) m_GuildNameTF->setText(m_szGuildName);
    else if (!m_szGuildName.empty()) {
        m_GuildNameTF = plateLabel(150, 0xFFFF66);
        m_GuildNameTF->setText(m_szGuildName);
    }
    m_NameTF->setColor(m_uNameColor);
    // Compared first so that an unchanged name is not set again.
    if (m_NameTF->text() != m_szName) m_NameTF->setText(m_szName);
}

// The colour depends on the main player's PK mode as much as on this player, so it is worked out
// anew in draw. The label is rebuilt only when the result differs.
void Player::setNameColor() {
    uint32_t color = kWhite;
    if (!isMonsterPlayer() && Game::hasMainPlayer()) {
        const MainPlayer& me = Game::mainPlayer();
        const bool self = isMainPlayer() || (!m_szTmpID.empty() && m_szTmpID == me.m_szTmpID);
        switch (me.m_nPKModel) {
        case enumCreature::PKMODEL_GUILDMODE:
            // The id must be above 0: two players without a guild both have 0 and would otherwise
            // count as friends. The team case works the same way.
            color = self || (m_nGuildID > 0 && m_nGuildID == me.m_nGuildID) ? kFriend : kFoe;
            break;
        case enumCreature::PKMODEL_TEAMMODE:
            color = self || (m_nGroupID > 0 && m_nGroupID == me.m_nGroupID) ? kFriend : kFoe;
            break;
        case enumCreature::PKMODEL_GUILDWARMODE:
            if (m_nGuildWarID != 0) color = m_nGuildWarID == me.m_nGuildWarID ? kFriend : kFoe;
            if (self) color = kFriend;
            // Comes last on purpose in effect: a player without a camp is white, and that holds
            // for the main player too, overriding the friend colour set just before.
            if (m_nGuildWarID == 0) color = kWhite;
            break;
        default: break;
        }
    }
    if (color != m_uNameColor) {
        m_uNameColor = color;
        setNameImage();
    }
}

// Places the labels in map coordinates around the draw point, so it has to follow each movement of
// the figure. The guild and title labels are tied to the name's visibility: hiding the name hides
// both, whatever their own settings say.
void Player::nameLocation() {
    const bool mine = Game::hasMainPlayer() && m_szName == Game::mainPlayer().m_szName;
    isHideplayerName = !mine && gamemap::ins && gamemap::ins->HidePlayerName;
    isHideGuild = !mine && gamemap::ins && gamemap::ins->hidePlayerGuild;
    isHideExploit = !mine && gamemap::ins && gamemap::ins->hidePlayerExploit;
    const float dx = m_nDrawX, dy = m_nDrawY;
    auto place = [](platform::TextField& tf, float x, float y) {
        if (tf.x() != x) tf.setX(x);
        if (tf.y() != y) tf.setY(y);
    };
    if (m_NameTF) {
        m_NameTF->setVisible(!isHideplayerName);
        place(*m_NameTF, dx - m_NameTF->width() / 2, dy - 170);
    }
    const bool nameShown = m_NameTF && m_NameTF->visible();
    if (m_GuildNameTF) {
        m_GuildNameTF->setVisible(nameShown && !isHideGuild);
        if (m_GuildNameTF->parent() && !m_szGuildName.empty())
            place(*m_GuildNameTF, dx - m_GuildNameTF->width() / 2, dy - 160);
    }
    if (m_ExploitNameTF) {
        m_ExploitNameTF->setVisible(!stUserSettingsEndecoder::settinginfo.boBlockplayerTitle() && nameShown &&
                                    !isHideExploit);
        if (m_ExploitNameTF->parent() && !m_szExploitName.empty())
            place(*m_ExploitNameTF, dx - m_ExploitNameTF->width() / 2, m_szGuildName.empty() ? dy - 160 : dy - 175);
    }
    // Label visibility may have changed, and the head icon's height depends on it, so the icon is
    // placed again on the next setShowTopIcon.
    m_bHeadTopChange = true;
}

// Moves the labels to the map's name layer, so nothing can be attached before a map exists. A
// title blocked by the setting is detached but kept, and returns when the setting is lifted.
void Player::addName() {
    BaseCreature::addName();
    if (!gamemap::ins) return;
    auto& layer = gamemap::ins->BaseCreatureName;
    if (m_GuildNameTF && m_GuildNameTF->parent() != layer.get()) layer->addChild(m_GuildNameTF);
    if (!stUserSettingsEndecoder::settinginfo.boBlockplayerTitle() && !m_szExploitName.empty()) {
        if (!m_ExploitNameTF) {
            m_ExploitNameTF = plateLabel(160, kWhite);
            m_ExploitNameTF->setText(m_szExploitName);
        }
        if (m_ExploitNameTF->parent() != layer.get()) layer->addChild(m_ExploitNameTF);
    } else if (m_ExploitNameTF) {
        m_ExploitNameTF->removeFromParent();
    }
}

void Player::InitHpMpBar() {
    if (disposed()) return;
    // Loads a picture only while the image has none; a failed lookup leaves it empty and is
    // repeated on the next call.
    auto fill = [](platform::Image& img, const char* name) {
        if (img.texture()) return;
        if (auto tex = atlasPicture(name)) {
            img.setTexture(tex);
            img.readjustSize();
        }
    };
    fill(*m_HpBmpBg, "human_bloodbg_1");
    m_HpBmpBg->setPosition(-m_HpBmpBg->width() / 2, -100);
    fill(*m_HpBmp, "human_bloodhp_1");
    m_HpBmp->setPosition(m_HpBmpBg->x() + 1, m_HpBmpBg->y() + 1);
    // The second pair of bars is set up for real players only and lies 5 lower than the health
    // bar.
    if (isPlayer()) {
        fill(*m_NgBmpBg, "human_bloodbg_1");
        m_NgBmpBg->setPosition(-m_NgBmpBg->width() / 2, -95);
        fill(*m_NgBmp, "human_bloodng_1");
        m_NgBmp->setPosition(m_NgBmpBg->x() + 1, m_NgBmpBg->y() + 1);
    }
}

void Player::setHpMpImage() {
    // A player disposed already (its bars gone) may still be told of a
    // health change by a server's message: there is nothing to draw then.
    if (disposed() || !m_HpBmpBg || !m_HpBmp || !m_NgBmpBg || !m_NgBmp) return;
    const bool targeted = control::Target.lock().get() == this;
    // A summon hides its bars only while both values are full and it is not the target; other
    // figures keep them on.
    if (isSummon && m_nHp == m_nMaxHp && m_nNowNG == m_nMaxNG && !targeted) {
        for (auto* img : {&m_HpBmpBg, &m_HpBmp, &m_NgBmpBg, &m_NgBmp}) (*img)->setVisible(false);
    } else {
        // Must come before the scaling below, which skips a bar that has no texture.
        InitHpMpBar();
        for (auto* img : {&m_HpBmpBg, &m_HpBmp, &m_NgBmpBg, &m_NgBmp}) (*img)->setVisible(true);
    }
    if (m_nState == enumCreature::STATE_DIE) return;
    // A maximum of 0 gives an empty bar.
    auto scale = [](platform::Image& bar, const platform::Image& bg, int now, int max) {
        if (!bar.texture() || !bg.visible() || bar.textureFrameWidth() <= 0) return;
        const double f = max > 0 ? std::clamp(double(now) / double(max), 0.0, 1.0) : 0.0;
        // Both bars are 41 wide when full: 300 of 400 gives 0.75 and a width of 30.75. Values
        // outside the range are clamped, so the fill does not leave its frame.
        bar.setScaleX(float(41.0 * f / bar.textureFrameWidth()));
    };
    scale(*m_HpBmp, *m_HpBmpBg, m_nHp, m_nMaxHp);
    scale(*m_NgBmp, *m_NgBmpBg, m_nNowNG, m_nMaxNG);
}

void Player::NeigongChange(int nowng, int maxng) {
    m_nNowNG = nowng;
    m_nMaxNG = maxng;
    setHpMpImage();
}

void Player::setgodequip() {
    if (isPlayer() && (m_nGodType1 > 0 || m_nGodType2 > 0)) {
        std::string prefix = "select_godeup_";
        // Types 1 to 3 in m_nGodType2 have their own series and win over m_nGodType1; other values
        // use the common one.
        if (m_nGodType2 >= 1 && m_nGodType2 <= 3) prefix = "long_god" + std::to_string(m_nGodType2) + "_";
        // Pictures run from 1 to 10; the counter is moved on further down, at most once in 300 ms.
        if (m_nGodFrame > 10) m_nGodFrame = 1;
        if (!m_GodEquipImage) m_GodEquipImage = platform::Image::create();
        if (auto tex = atlasPicture(prefix + std::to_string(m_nGodFrame) + "_1")) {
            m_GodEquipImage->setTexture(tex);
            m_GodEquipImage->readjustSize();
        }
        if (gamemap::ins) {
            gamemap::ins->ensureCreatureLayers();
            if (m_GodEquipImage->parent() != gamemap::ins->BaseCreatureName.get())
                gamemap::ins->BaseCreatureName->addChild(m_GodEquipImage);
        }
        if (m_NameTF && !m_NameTF->text().empty()) {
            m_GodEquipImage->setVisible(true);
            // Placed directly left of the written text, not of the label's box, which is wider
            // than a short name. With a label 66 high the icon's y is 26 below the label's top.
            m_GodEquipImage->setPosition(m_NameTF->x() + m_NameTF->textBounds().x - m_GodEquipImage->width(),
                                         m_NameTF->y() + m_NameTF->height() - 40);
        } else {
            m_GodEquipImage->setVisible(false);
        }
        const uint32_t t = now();
        if (t - m_nGodTime >= 300) {
            m_nGodTime = t;
            ++m_nGodFrame;
        }
    } else if (m_GodEquipImage) {
        m_GodEquipImage->removeFromParent();
    }
}

void Player::clearShadow() {
    BaseCreature::clearShadow();
    // This icon hangs in the map's name layer, so it would stay behind if only the figure itself
    // were taken away.
    if (m_GodEquipImage) m_GodEquipImage->removeFromParent();
}

namespace {

// A picture of the head icons' pack. Once one is used, the pack's atlas is
// kept for good: it is not let go when it stays unasked for a while.
std::shared_ptr<platform::Texture> headchPicture(const std::string& name) {
    AssetManager* assets = AssetManager::current();
    if (!assets) return nullptr;
    auto tex = assets->loadSyncTexture("uishow/headch.vmpk", "headch", name);
    if (tex) assets->setLastUseTime("headch.vmpk:headch", 0);
    return tex;
}

} // namespace

// The main player's own icon stays visible while the icons of others are hidden.
void Player::setHideHeadTop() {
    if (!m_HeadTopImage) return;
    const bool mine = Game::hasMainPlayer() && m_szName == Game::mainPlayer().m_szName;
    m_HeadTopImage->setVisible(!(gamemap::ins && gamemap::ins->hidePlayerHeadTop && !mine));
}

void Player::setShowTopIcon() {
    if (m_nHeadtopType > 0 && m_bHeadTopChange) {
        auto tex = headchPicture("headtopIMG_" + std::to_string(m_nHeadtopType));
        if (tex) {
            // Cleared only after the texture has arrived, so an icon still loading is tried again
            // on the next draw.
            m_bHeadTopChange = false;
            if (!m_HeadTopImage) {
                m_HeadTopImage = platform::Image::create();
                m_HeadTopImage->setTouchable(false);
                addChild(m_HeadTopImage);
            }
            m_HeadTopImage->setTexture(tex);
            m_HeadTopImage->readjustSize();
            const bool title = showsText(m_ExploitNameTF), guild = showsText(m_GuildNameTF),
                       name = showsText(m_NameTF);
            // Picks the base by which labels are visible: -145 with title and guild, -130 with
            // title alone or with guild and name, -115 with a single name or guild. The icon's
            // lower edge rests on it, so a height of 40 over title and guild gives y -185.
            float base = -145;
            if (title) base = guild ? -145 : -130;
            else if (guild) base = name ? -130 : -115;
            else if (name) base = -115;
            m_HeadTopImage->setPosition(-m_HeadTopImage->width() / 2, base - m_HeadTopImage->height());
        }
    } else if (m_nHeadtopType <= 0) {
        if (m_HeadTopImage) {
            m_HeadTopImage->removeFromParent(true);
            m_HeadTopImage.reset();
        }
        m_bHeadTopChange = false;
    }
    setHideHeadTop();
}

void Player::setShowTbox() {
    const auto& marker = gamemap::ins ? gamemap::ins->m_tmpItm : std::nullopt;
    // The carrier is recognised by its temporary id as text; an empty id is ruled out first.
    const bool carrier = marker && !m_szTmpID.empty() && std::to_string(marker->dwid) == m_szTmpID;
    if (!carrier) {
        // The picture and the countdown are created and removed together, and isShowTreasure
        // stands for both.
        if (isShowTreasure) {
            if (m_TboxImage) {
                m_TboxImage->setTexture(nullptr);
                m_TboxImage->removeFromParent(true);
                m_TboxImage.reset();
            }
            if (m_TboxTF) {
                m_TboxTF->removeFromParent(true);
                m_TboxTF.reset();
            }
            isShowTreasure = false;
        }
        return;
    }
    const uint32_t t = now();
    if (!isShowTreasure) {
        // Shown once its picture is there.
        auto tex = atlasPicture("main_headicon1tiem_1");
        // Nothing is marked as shown yet, so the whole setup is tried again on the next draw.
        if (!tex) return;
        m_TboxImage = platform::Image::create(tex);
        m_TboxImage->setTouchable(false);
        m_TboxImage->setPosition(-m_TboxImage->width() / 2, -200);
        addChild(m_TboxImage);
        m_TboxTF = platform::TextField::create(250, 36);
        m_TboxTF->setFontName("msyh");
        m_TboxTF->setFontSize(32);
        m_TboxTF->setColor(kWhite);
        m_TboxTF->setNativeFilters({VzFilter::ExploitNativeFilter});
        m_TboxTF->setIsHtmlText(true);
        m_TboxTF->setHAlign(platform::HAlign::Center);
        m_TboxTF->setTouchable(false);
        m_TboxTF->setText("0:00");
        m_TboxTF->setPosition(-125, -240);
        addChild(m_TboxTF);
        // The countdown runs from the moment the picture first appears on this player.
        m_nTboxStart = t;
        isShowTreasure = true;
    } else if (t - m_nTboxTick < 1000) {
        return;
    }
    m_nTboxTick = t;
    // With a marker time of 90 and 25 seconds gone, 65 remain and the label reads "1:05". Below
    // zero the last text is left standing until the marker moves on.
    const int64_t left = int64_t(marker->time) - int64_t((t - m_nTboxStart) / 1000);
    if (left < 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(left / 60), static_cast<long long>(left % 60));
    m_TboxTF->setText(text);
}

// A type of 0 or below removes the icon and resets its start time. Otherwise the first picture has
// to load before the image is made and the animation clock starts.
void Player::setShowWineIcon() {
    if (m_nHeadwineType <= 0) {
        if (m_HeadWineImage) {
            m_HeadWineImage->removeFromParent(true);
            m_HeadWineImage.reset();
        }
        m_nWineStart = 0;
        return;
    }
    if (!AssetManager::current()) return;
    const std::string stem = "headbuffmc" + std::to_string(m_nHeadwineType) + "_";
    if (!m_HeadWineImage || !m_HeadWineImage->texture()) {
        auto tex = headchPicture(stem + "1");
        if (!tex) return;
        if (!m_HeadWineImage) {
            m_HeadWineImage = platform::Image::create();
            m_HeadWineImage->setTouchable(false);
            addChild(m_HeadWineImage);
        }
        m_HeadWineImage->setTexture(tex);
        m_HeadWineImage->readjustSize();
        m_HeadWineImage->setPosition(50 - m_HeadWineImage->width() / 2, -100);
        m_nWineStart = now();
    }
    // Ten pictures of 100 ms each, numbered 0 to 9: after 1730 ms the frame is 17 % 10 = 7. If a
    // picture is missing, the one before it stays.
    const int frame = int((now() - m_nWineStart) / 100 % 10);
    if (auto tex = headchPicture(stem + std::to_string(frame)))
        m_HeadWineImage->setTexture(tex);
}

// ---------------------------------------------------------------- layers, update, draw

void Player::setImageLayer() {
    const auto& s = stUserSettingsEndecoder::settinginfo;
    bool show = true;
    if (isMainPlayer()) {
        show = true;
    } else if (isPlayer()) {
        show = !s.boBlockOtherplayer();
        // A second filter on top of the one for other players: members of the main player's guild
        // can be hidden while strangers stay visible. An id of 0 is no guild and does not match.
        if (show && s.boBlockguildplayer() && m_nGuildID != 0 && Game::hasMainPlayer() &&
            m_nGuildID == Game::mainPlayer().m_nGuildID)
            show = false;
    } else if (isSummon) {
        show = !s.boBlockSummon();
    } else if (isMonsterPlayer()) {
        show = !s.boBlockMonster();
    }
    isShow = show;
    if (show) {
        for (auto* part : {&m_BodyContainer}) if ((*part)->parent() != this) addChild(*part);
        for (auto* img : {&m_HpBmpBg, &m_HpBmp, &m_NgBmpBg, &m_NgBmp})
            if (*img && (*img)->parent() != this) addChild(*img);
    } else {
        // Takes off everything that hangs on the sprite; the labels in the map's name layer are
        // not its children and are dealt with by addName.
        removeChildren();
    }
    addName();
}

void Player::update(uint32_t t) {
    if (disposed()) return;
    UpdateHealthChange();
    // Recorded before the throttle, so idle players count too. The keys are the ids, so a look
    // worn by many is entered once; drawnLooks reads the two sizes.
    mClothesTypes[m_nDress] = m_nDress;
    mWeaponTypes[m_nWeaponID] = m_nWeaponID;
    if (!isBusyUpdate() && t - m_BusyTestTime <= 400) return;
    BaseCreature::update(t);
}

void Player::draw() {
    if (disposed()) return;
    if (!gamemap::ins || !gamemap::ins->inDrawRow(this)) {
        // The main player is drawn even outside the drawn rows, as long as it is on the stage.
        if (!isMainPlayer() || !parent()) return;
    }
    const uint32_t t = now();
    if (!isBusyUpdate() && t - mLastDrawTime <= 70) return;
    BaseCreature::draw();
    // A dead figure with a picture still missing asks for a redraw each time, so a pack that
    // arrives late still completes the body.
    if (isDead() && (!bodyLoaded() || (m_nWeaponID != 0 && !m_WeaponImage->texture()) ||
                     (m_nWingID != 0 && !m_WingImage->texture())))
        m_boNeedToUpdate = true;
    // Starts with the body's facing, which the buffs below use too, unless a start effect is
    // redrawn and replaces both values with its own.
    int digit = directionDigit(m_nDir);
    bool mirrored = directionMirrored(m_nDir);
    if (m_boNeedToUpdate) {
        const std::string action = actionName(m_nState);
        const std::string frame = frameName(action, digit, frameNumber(m_nState, m_dwFrameIndex, m_boBeginRun));
        auto [dress, weapon] = drawnLooks();
        if (isShow) {
            bool got = placeFrame(*m_DressImage, packPath("hum", dress), atlasKey("hum", dress, action, digit), frame,
                                  mirrored, action == "run" ? -1.f : -5.f);
            noteFigure(got, packPath("hum", dress));
            // Remembers the dress worn when a body frame was last placed. While the picture of a
            // newly put on dress is not there, the branch below shows that earlier one instead of
            // the stock figure.
            if (got) m_nLastDress = m_nDress;
            else if (m_nLastDress != 0)
                got = placeFrame(*m_DressImage, packPath("hum", m_nLastDress),
                                 atlasKey("hum", m_nLastDress, action, digit), frame, mirrored,
                                 action == "run" ? -1.f : -5.f);
            if (!got) {
                if (isDead()) {
                    // A corpse without a picture shows nothing, as the stock figure would not suit
                    // it.
                    m_DressImage->setTexture(nullptr);
                } else if (auto tex = atlasPicture(std::string("default_") + (m_nSex == 1 ? "man" : "wom") + "_1")) {
                    m_DressImage->setTexture(tex);
                    m_DressImage->readjustSize();
                    // The image keeps the mirroring of its last placement, so the offset follows
                    // the sign of its scale to stay centred.
                    m_DressImage->setPosition(m_DressImage->scaleX() < 0 ? tex->width() / 2 : -tex->width() / 2,
                                              -tex->height() / 2);
                }
            }
        } else {
            m_DressImage->setTexture(nullptr);
            noteFigure(true, {});
        }
        drawShadow();
        // Any reason for not placing the weapon, be it hidden, unarmed or not loaded, clears the
        // picture; an old weapon frame would not fit the new body frame. The wing below follows
        // the same pattern.
        if (!(isShow && weapon != 0 &&
              placeFrame(*m_WeaponImage, packPath("weapon", weapon), atlasKey("weapon", weapon, action, digit), frame,
                         mirrored, -5.f)))
            m_WeaponImage->setTexture(nullptr);
        // Wings are left out on map 2502 and when the setting closes them.
        const bool wingAllowed = isShow && m_nWingID != 0 && !(gamemap::ins && gamemap::ins->mapId() == 2502) &&
                                 !stUserSettingsEndecoder::settinginfo.boCloseWing();
        if (!(wingAllowed && placeFrame(*m_WingImage, packPath("wing", m_nWingID),
                                        atlasKey("wing", m_nWingID, action, digit), frame, mirrored,
                                        m_nSex == 2 ? -23.f : -18.f)))
            m_WingImage->setTexture(nullptr);
    }
    // While the player is hidden the flag stays set, so the effect is taken up once the figure is
    // shown again.
    if (m_boNeedToDrawEffect && isShow) {
        digit = directionDigit(m_nEffectDir);
        mirrored = directionMirrored(m_nEffectDir);
        m_boNeedToDrawEffect = false;
        int frame = m_dwFrameIndex;
        if (m_nEffectDelay != 0 && m_nEffectFrame != 0)
            frame = m_nEffectFrameIndex - (m_nEmptyFrame > 0 ? m_nEmptyFrame : 0);
        // The pushed-back state holds the effect at picture 3, overriding both ways of counting
        // above.
        if (m_nState == enumCreature::STATE_BACK) frame = 3;
        std::shared_ptr<platform::Texture> tex;
        // Effect ids 0 and 1000 request no start picture, and a frame of 0 or less means the
        // effect's empty lead is still running. All of these end in clearStartEffect.
        if (!m_boNoMagicStartFile && frame > 0 && m_nEffectId != 0 && m_nEffectId != 1000) {
            char name[32];
            std::string atlas = "magic_" + std::to_string(m_nEffectId) + "_start_";
            if (m_boEffectDir) {
                std::snprintf(name, sizeof name, "start_%d%02d", digit, frame);
                atlas += std::to_string(digit);
            } else {
                std::snprintf(name, sizeof name, "start_%03d", frame);
                atlas += "0";
            }
            if (auto* assets = AssetManager::current())
                tex = assets->loadSyncTexture("magic/magic_" + std::to_string(m_nEffectId) + ".vmpk", atlas, name);
        }
        if (tex) {
            if (m_EffectImagein->parent() != m_BottomEffectLayer.get()) m_BottomEffectLayer->addChild(m_EffectImagein);
            if (m_EffectImage->parent() != m_TopEffectLayer.get()) m_TopEffectLayer->addChild(m_EffectImage);
            placeStartEffect(tex, mirrored);
        } else {
            clearStartEffect();
        }
    }
    for (auto& [id, buff] : m_LastBuffMap) {
        if (!buff.BuffImage || !buff.BuffImage->visible() || !buff.boBuffRedraw) continue;
        const int d = buff.boBuffDir ? digit : 0;
        char name[32];
        std::string atlas = "magic_" + std::to_string(id);
        // The two kinds lie in different atlases: for buff 2004 with digit 2 and frame 5,
        // "beaten_205" comes from "magic_2004" and "last_205" from "magic_2004_last_0".
        if (m_nState == enumCreature::STATE_BEATEN && !buff.boBuffNoBeaten) {
            std::snprintf(name, sizeof name, "beaten_%d%02d", d, buff.nBuffFrame);
        } else {
            std::snprintf(name, sizeof name, "last_%d%02d", d, buff.nBuffFrame);
            atlas += "_last_0";
        }
        auto* assets = AssetManager::current();
        auto tex = assets ? assets->loadSyncTexture("magic/magic_" + std::to_string(id) + ".vmpk", atlas, name)
                          : nullptr;
        if (!tex) continue;
        // Stays set while the texture is missing, so the buff is tried again on the next draw.
        buff.boBuffRedraw = false;
        buff.BuffImage->setTexture(tex);
        buff.BuffImage->readjustSize();
        // Only a buff with directional pictures is mirrored; the others look the same for all
        // facings.
        const bool m = mirrored && buff.boBuffDir;
        buff.BuffImage->setScaleX(m ? -1.f : 1.f);
        buff.BuffImage->setPosition(m ? tex->width() / 2 : -tex->width() / 2, -tex->height() / 2);
    }
    // The effect layers hang on the sprite only while they hold something. The bottom one goes to
    // index 0 so that it lies behind the body.
    if (isShow && m_TopEffectLayer->numChildren() > 0) {
        if (m_TopEffectLayer->parent() != this) addChild(m_TopEffectLayer);
    } else {
        m_TopEffectLayer->removeFromParent();
    }
    if (isShow && m_BottomEffectLayer->numChildren() > 0) {
        if (m_BottomEffectLayer->parent() != this) addChildAt(m_BottomEffectLayer, 0);
    } else {
        m_BottomEffectLayer->removeFromParent();
    }
    // These run on each draw that passes the throttle, even without a new body frame, as they
    // follow the clock, the marker and the main player's mode. The colour goes first because it
    // can rewrite the labels that setShowTopIcon measures against.
    setNameColor();
    setShowTbox();
    setShowTopIcon();
    setShowWineIcon();
    endUpdate();
}

platform::DisplayObject* Player::hitTest(platform::Point local) {
    if (isSummon || !m_WeaponImage->texture()) return nullptr;
    // The weapon lies inside the body container, so the point goes through global coordinates to
    // reach the weapon's own.
    return m_WeaponImage->parent() ? m_WeaponImage->hitTest(m_WeaponImage->globalToLocal(localToGlobal(local)))
                                   : nullptr;
}

// Labels and the equipment icon hang in the map's name layer, so they have to be removed one by
// one here. The pointers are emptied as well, which is what setHpMpImage checks when a late health
// message arrives.
void Player::dispose() {
    if (disposed()) return;
    BaseCreature::dispose();
    for (auto* tf : {&m_GuildNameTF, &m_ExploitNameTF})
        if (*tf) {
            (*tf)->removeFromParent(true);
            tf->reset();
        }
    if (m_TboxTF) {
        m_TboxTF->removeFromParent(true);
        m_TboxTF.reset();
    }
    for (auto* img : {&m_GodEquipImage, &m_WeaponImage, &m_WingImage, &m_NgBmp, &m_NgBmpBg, &m_HeadTopImage,
                      &m_HeadWineImage, &m_TboxImage})
        if (*img) {
            (*img)->setTexture(nullptr);
            (*img)->removeFromParent(true);
            img->reset();
        }
    if (m_BodyContainer) m_BodyContainer->removeFromParent(true);
}

// ---------------------------------------------------------------- feature changes

void Player::applyStatusBitsPlayer(uint32_t bits) {
    if (bits & stCretFeature::STATE_Mofadun) LoadLastEffect(2004);
    else StopLastEffect(2004);
    m_nHeadwineType = (bits & stCretFeature::STATE_Zuijiu1) ? 1 : (bits & stCretFeature::STATE_Zuijiu2) ? 2 : -1;
    applyStatusBits(bits);
}

// Call it after m_nJob has its new value, passing the old one.
void Player::jobShown(int before) {
    // The HUD's power figure is the maximum attack of the job: another job, another figure.
    if (!isMainPlayer() || m_nJob == before || !control::instance) return;
    // The cast holds because isMainPlayer was checked above.
    characterDialog::showPower(static_cast<MainPlayer*>(this)->ability);
}

// Reads job, sex, guild and rank from the fields, so the feature values have to be applied before
// it is called.
void Player::mainPlayerUpdate() {
    // An open character window shows the new looks on its paper doll.
    if (characterDialog::instance) characterDialog::instance->RefInsightImage();
    if (control::instance) control::instance->setFace(m_nJob, m_nSex);
    storeRoleData();
}

namespace {

const std::string* systemString(int index) { return BdfManager::getGlobalString("system", index); }

} // namespace

// Writes the same name to the SDK data and the device data and then lets each check its extended
// data. A player without a guild is reported with a fixed text instead of an empty one.
void Player::reportPartyName() const {
    const std::string party = m_szGuildName.empty() ? "无帮派" : m_szGuildName;
    jwSdk& sdk = jwSdk::getMe();
    sdk.jwObj["partyName"] = party;
    sdk.checkExtendData();
    deviceInfo::roleData["partyName"] = party;
    deviceInfo::checkExtendData();
}

void Player::storeRoleData() const {
    // Texts the global strings lack are left as they were (the report sends its default).
    constexpr int kNone = 182;
    std::vector<std::pair<const char*, nlohmann::json>> values;
    // Sex 1 reads entry 1 and sex 2 reads entry 0; anything else uses the default entry.
    const std::string* gender = systemString(m_nSex == 1 ? 1 : m_nSex == 2 ? 0 : kNone);
    if (gender) values.emplace_back("gender", *gender);
    // Jobs 1 to 3 read entries 2 to 4.
    const std::string* profession = systemString(m_nJob >= 1 && m_nJob <= 3 ? m_nJob + 1 : kNone);
    if (profession) values.emplace_back("profession", *profession);
    values.emplace_back("professionid", m_nJob);
    values.emplace_back("partyid", m_nGuildID);
    values.emplace_back("partyroleid", m_nGuildMaster);
    if (m_nGuildID != 0) {
        // The rank's entry of the "#"-separated rank names; a rank beyond them names nothing.
        std::string rank;
        if (const std::string* ranks = BdfManager::getGlobalString("guild", 0)) {
            std::vector<std::string> names;
            size_t from = 0;
            // The loop takes the pieces before each "#" and the line after it adds the last one.
            // For "a#b#c", rank 1 gives "b" and rank 3 leaves the name empty.
            for (size_t p; (p = ranks->find('#', from)) != std::string::npos; from = p + 1) names.push_back(ranks->substr(from, p - from));
            names.push_back(ranks->substr(from));
            if (m_nGuildMaster >= 0 && size_t(m_nGuildMaster) < names.size()) rank = names[size_t(m_nGuildMaster)];
        }
        values.emplace_back("partyrolename", rank);
    } else if (const std::string* none = systemString(kNone)) {
        values.emplace_back("partyrolename", *none);
    }
    jwSdk& sdk = jwSdk::getMe();
    // Only stores the values in both places; unlike reportPartyName it does not trigger the
    // checks.
    for (const auto& [key, value] : values) {
        sdk.jwObj[key] = value;
        deviceInfo::roleData[key] = value;
    }
}

// Applies a partial update: values lists the names of the fields that came, and the others keep
// what they have. The list is consumed on the way, so a second call with the same object does
// nothing.
void Player::newFeatureChanged(NewCreatureFeature& f) {
    if (f.values.empty()) return;
    m_bHeadTopChange = false;
    hs_get = false;
    hPoint.reset();
    // Title and VIP are only noted in the loop and applied after it, because the title is worked
    // out from the job, which may come later in the list.
    bool title = false, vip = false;
    int titleValue = 0;
    uint32_t vipBits = 0;
    auto* me = isMainPlayer() ? static_cast<MainPlayer*>(this) : nullptr;
    const int jobBefore = m_nJob;
    while (!f.values.empty()) {
        const std::string name = f.values.front();
        f.values.pop_front();
        auto num = [&](const char* field) { return int(f.GetInt(field)); };
        if (name == "dwpkSword") {
            if (me) me->m_nPKModel = num("dwpkSword");
        } else if (name == "dwGroupId") m_nGroupID = num("dwGroupId");
        else if (name == "btGroupMaster") m_nGroupMater = num("btGroupMaster");
        else if (name == "dwClanId") setGuildId(num("dwClanId"));
        else if (name == "btClanMaster") m_nGuildMaster = num("btClanMaster");
        else if (name == "btBattleCamp") m_nGuildWarID = num("btBattleCamp");
        else if (name == "n_bo_AllFeature") applyStatusBitsPlayer(uint32_t(f.GetInt("n_bo_AllFeature")));
        else if (name == "dwVip") {
            vipBits = uint32_t(f.GetInt("dwVip"));
            m_nVipLevel = int(vipBits);
            vip = true;
        } else if (name == "dwShenJia") {
            if (num("dwShenJia") != m_nWingID) m_nWingID = num("dwShenJia");
        } else if (name == "gongxuntile") {
            title = true;
            titleValue = num("gongxuntile");
        } else if (name == "nShengZhuangLv") m_nGodType2 = num("nShengZhuangLv");
        else if (name == "nShenZhuanglv") m_nGodType1 = num("nShenZhuanglv");
        else if (name == "shuxingtitle") {
            // Icon 1, given to the master of the owning guild, is not replaced by a title icon.
            if (m_nHeadtopType != 1) {
                m_nHeadtopType = num("shuxingtitle");
                if (m_nHeadtopType > 0) m_bHeadTopChange = true;
            }
        } else if (name == "dwMinGuildId") m_nMinGuildId = num("dwMinGuildId");
        else if (name == "btMinGuildMaster") m_nMinGuildMaster = num("btMinGuildMaster");
        else if (name == "job") {
            // Has to come before the assignment: a job of 0 shows that it was not known until now,
            // so the panel is told just this first time.
            if (me && m_nJob == 0 && control::instance) control::instance->setMagicMsg(num("job"));
            m_nJob = num("job");
        } else if (name == "sex") {
            m_nSex = num("sex");
            m_nAudioAudioId = uint32_t(m_nSex);
        } else if (name == "weapon") set_m_nWeaponID(num("weapon"));
        else if (name == "dress") set_m_nDress(num("dress"));
        else if (name == "CretType") {
            m_nType = int(f.cretType.GetInt("btCretType"));
            set_m_dwCretTypeId(int(f.cretType.GetInt("dwCretTypeId")));
        } else if (name == "dwMasterTmpID") m_nMasterTmpID = std::to_string(uint32_t(f.GetInt("dwMasterTmpID")));
        else if (name == "szShowName") set_m_szName(f.GetString("szShowName"));
        else if (name == "nLevel") set_m_nLevel(num("nLevel"));
        else if (name == "lifestate") m_nLifestate = num("lifestate");
    }
    // The dress may have come before the sex in the list, so the bare body is chosen again now
    // that both are known.
    if (m_nDress == 0) dressRule(0);
    if (m_nType != enumCreature::TYPE_PLAYER) m_nType = enumCreature::TYPE_MONSTERPLAYER;
    // Job 0 becomes 1 before the job is shown or used for the title.
    if (m_nJob == 0) m_nJob = 1;
    if (me) mainPlayerUpdate();
    jobShown(jobBefore);
    if (title) set_m_nExploitlevel(titleValue);
    changeGuildName();
    // checkisGuildOwner resets the type to -1 for players who are not the owner's master; an icon
    // that was already set is put back afterwards.
    const int kept = m_nHeadtopType;
    checkisGuildOwner();
    if (kept > 0) m_nHeadtopType = kept;
    if (vip && vipBits > 0) applyVipBits(vipBits);
    if (control::instance && control::instance->m_cTargetPanel->visible() && control::Target.lock().get() == this)
        control::instance->UpTargetdate();
    // The player's team id or captain flag may have changed: the team
    // window's buttons follow.
    TeammDialog::freshIfShown();
    // Comes last, since type and guild decide whether the figure is shown.
    setImageLayer();
}

// An unchanged id ends here, so the guild window is opened by a change of guild only.
void Player::setGuildId(int id) {
    if (id == m_nGuildID) return;
    m_nGuildID = id;
    // In the moment after a founding was confirmed, the first guild id that
    // comes in a look update (full or masked) opens the guild window once.
    if (m_nGuildID != 0 && guild2Dialog::s_isCreate && !guildDialog::instance) {
        guildDialog::getme().setVisible(true);
        if (control::instance) control::instance->setBGpanelVisible(true);
        guild2Dialog::s_isCreate = false;
    }
}

// Applies a complete set of looks, so each field is taken without asking whether it came. Job and
// sex go first because the dress rule, the face and the title depend on them.
void Player::featureChanged(const stCretFeature& f) {
    const stSimpleFeature& look = f.Feature;
    const int jobBefore = m_nJob;
    // Tested while m_nJob still has its old value, so the panel is told only when the job was
    // unknown.
    if (isMainPlayer() && m_nJob == 0 && control::instance) control::instance->setMagicMsg(int(look.GetInt("job")));
    m_nJob = int(look.GetInt("job"));
    m_nSex = int(look.GetInt("sex"));
    if ((isPlayer() || isMonsterPlayer()) && m_nJob == 0) m_nJob = 1;
    jobShown(jobBefore);
    set_m_nDress(int(look.GetInt("dress")));
    set_m_nWeaponID(int(look.GetInt("weapon")));
    if (int(f.GetInt("dwShenJia")) != m_nWingID) m_nWingID = int(f.GetInt("dwShenJia"));
    m_nGuildMaster = int(f.GetInt("btClanMaster"));
    if (isMainPlayer()) {
        if (characterDialog::instance) characterDialog::instance->RefInsightImage();
        if (control::instance) control::instance->setFace(m_nJob, m_nSex);
    }
    const uint32_t bits = uint32_t(f.GetInt("n_bo_AllFeature"));
    if (bits & stCretFeature::STATE_Mofadun) LoadLastEffect(2004);
    else StopLastEffect(2004);
    m_nHeadwineType = (bits & stCretFeature::STATE_Zuijiu1) ? 1 : (bits & stCretFeature::STATE_Zuijiu2) ? 2 : -1;
    // The guild id must be in place before the role data is stored and the guild name looked up.
    setGuildId(int(f.GetInt("dwClanId")));
    m_nMinGuildId = int(f.GetInt("dwMinGuildId"));
    m_nMinGuildMaster = int(f.GetInt("btMinGuildMaster"));
    if (isMainPlayer()) storeRoleData();
    changeGuildName();
    checkisGuildOwner();
    if (m_nExploitlevel != int(f.GetInt("gongxuntile"))) set_m_nExploitlevel(int(f.GetInt("gongxuntile")));
    BaseCreature::featureChanged(f);
    // Set once more after the base call, so that the rule for the bare body has the last word on
    // m_nDress.
    set_m_nDress(int(look.GetInt("dress")));
    if (m_nType != enumCreature::TYPE_PLAYER) m_nType = enumCreature::TYPE_MONSTERPLAYER;
    m_nAudioAudioId = uint32_t(m_nSex);
    setImageLayer();
}

} // namespace client
