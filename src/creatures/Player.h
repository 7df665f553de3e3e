#pragma once
#include <map>
#include <memory>
#include <string>

#include "creatures/BaseCreature.h"

namespace client {

// A human figure on the map: other players, the main player (MainPlayer)
// and monsters or pets drawn with player looks (type 5). Its body is three
// stacked pictures, dress, weapon and wing, cut from one sprite pack per look
// id; left-facing directions reuse the right-facing frames mirrored. Above it
// stand the name plate (name, guild, title), the bars and the head icons.
class Player : public BaseCreature {
public:
    Player();

    int m_nSex = 0;
    int m_nJob = 0;
    int m_nWeaponID = 0;
    int m_nWingID = 0;
    int m_nLastDress = 0;
    bool isShow = true;
    int m_lastdir = -1;
    int ZSlevel = 0;
    int m_ishero = 0;
    std::shared_ptr<platform::Sprite> m_BodyContainer;
    std::shared_ptr<platform::Image> m_WeaponImage;
    std::shared_ptr<platform::Image> m_WingImage;

    // ---- name plate
    std::string m_szGuildName;
    int m_nGuildID = 0;
    int m_nGuildMaster = 0;
    int m_nExploitlevel = 0;
    std::string m_szExploitName;
    uint32_t m_uNameColor = 0xFFFFFF;
    int m_nNowNG = 0, m_nMaxNG = 0;
    int m_nMinGuildId = 0, m_nMinGuildMaster = 0;
    bool isHideplayerName = false, isHideGuild = false, isHideExploit = false, isHideHeadTop = false;
    std::shared_ptr<platform::TextField> m_GuildNameTF;
    std::shared_ptr<platform::TextField> m_ExploitNameTF;
    std::shared_ptr<platform::Image> m_NgBmpBg;
    std::shared_ptr<platform::Image> m_NgBmp;
    std::shared_ptr<platform::Image> m_HeadTopImage;
    std::shared_ptr<platform::Image> m_HeadWineImage;
    // The treasure box this player carries: its picture and countdown.
    bool isShowTreasure = false;
    std::shared_ptr<platform::Image> m_TboxImage;
    std::shared_ptr<platform::TextField> m_TboxTF;
    uint32_t m_nTboxStart = 0;
    uint32_t m_nTboxTick = 0;
    std::shared_ptr<platform::Image> m_GodEquipImage;
    int m_nGodFrame = 1;
    uint32_t m_nGodTime = 0;
    uint32_t m_nWineStart = 0;

    // The distinct dress and weapon ids of the players updated in the
    // current pass (only their sizes are read).
    static inline std::map<int, int> mClothesTypes;
    static inline std::map<int, int> mWeaponTypes;

    bool isMale() const { return m_nSex == enumCreature::SEX_MALE; }
    bool isFemale() const { return m_nSex == enumCreature::SEX_FEMALE; }
    int nJob() const { return m_nJob; }
    int DrawX() const { return int(m_nDrawX); }
    int DrawY() const { return int(m_nDrawY); }
    int getGuildID() const override { return m_nGuildID; }

    void set_m_nDress(int dress) override;
    void set_m_nDir(int dir) override;
    void set_m_nWeaponID(int id);
    void set_m_szGuildName(const std::string& name);
    // The guild id from a look update (and the founded guild's window).
    void setGuildId(int id);
    void set_m_nExploitlevel(int value);

    const stMotionInfo* getMotionInfo() const override { return stMotionInfo::humanRow(); }
    void InitHpMpBar() override;
    void setHpMpImage() override;
    void setNameImage() override;
    void setNameColor() override;
    void nameLocation() override;
    void addName() override;
    void setgodequip() override;
    void clearShadow() override;
    void setImageLayer() override;
    void update(uint32_t now) override;
    void draw() override;
    void dispose() override;
    void newFeatureChanged(NewCreatureFeature& feature) override;
    void featureChanged(const stCretFeature& feature) override;
    platform::DisplayObject* hitTest(platform::Point local) override;

    void changeGuildName();
    void checkisGuildOwner();
    void NeigongChange(int nowng, int maxng);
    void setHideHeadTop();

    // ---- the names of the looks
    // The action part of a player sheet by motion state ("stand", "walk", ...).
    static std::string actionName(int state);
    // Direction digit and mirroring: 5, 6 and 7 use 3, 2 and 1 mirrored.
    static int directionDigit(int dir);
    static bool directionMirrored(int dir) { return dir >= 5 && dir <= 7; }
    // "walk_30005": the action, "_", the digit and the frame as four digits.
    static std::string frameName(const std::string& action, int digit, int frame);
    // The frame number drawn: a run spans two steps with one six-frame cycle.
    static int frameNumber(int state, int frameIndex, bool beginRun);
    // Pack (relative to the platform folder) and atlas of a look kind
    // ("hum", "weapon", "wing").
    static std::string packPath(const std::string& kind, int id);
    static std::string atlasKey(const std::string& kind, int id, const std::string& action, int digit);
    // The looks the player is drawn with: the settings' default body, and the
    // stock looks when the map is crowded with distinct looks.
    std::pair<int, int> drawnLooks() const;
    static double magicAutoRota(int dir);

protected:
    void applyStatusBitsPlayer(uint32_t bits);
    void mainPlayerUpdate();
    // The main player's job changed from before: what depends on it is shown again.
    void jobShown(int before);
    // The main player's role data: the guild name reported (at once), and
    // sex, job and guild standing stored for the next report.
    void reportPartyName() const;
    void storeRoleData() const;
    void restack();
    void setShowTopIcon();
    void setShowWineIcon();
    // The chest icon with its countdown over the player the map's carried-item
    // marker (message 516) names.
    void setShowTbox();
    void dressRule(int dress);
};

} // namespace client
