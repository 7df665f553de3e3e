#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StructDefines/stARpgAbility.h"
#include "creatures/ICreatures.h"
#include "creatures/enumCreature.h"
#include "creatures/stHealthChange.h"
#include "creatures/stMotionInfo.h"
#include "magicsystem/stMagicBuffInfo.h"
#include "network/Struct.h"
#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace client {

class stCretFeature;
class NewCreatureFeature;
class AvaterMoveDecoder;
class AvatorSpellDecoder;
class AvatorMagicDecoder;
class AvaterBeatenDecoder;
class CretLifestateChangeDecoder;
class AvatorMagicEncoder;
class monstertalkpanel;

// The base of every creature on the map: its record, the motion state
// machine with its timing, the cell-to-cell movement, the delayed message
// queue, what it shows of combat (casts, hits, floating numbers, start and
// lasting effects, shadow, name, selection ring), the feature changes with
// the status tint, and the attack request.
//
// Creatures are shared display objects: make them with make_shared. A
// subclass's constructor orders its own display parts (setImageLayer).
class BaseCreature : public platform::Sprite, public ICreatures {
public:
    // A cell is 56 by 40 map pixels; a creature's feet stand this far above
    // its cell's centre.
    static constexpr int CELL_W = 56;
    static constexpr int CELL_H = 40;
    static constexpr int LIFT = 23;

    BaseCreature();
    ~BaseCreature() override;

    // ---- identity and kind
    int m_nType = enumCreature::TYPE_NEWPLAYER;
    std::string m_szTmpID;
    int m_dwCretTypeId = 0;
    bool isSummon = false;
    int m_nMapId = 0;
    std::string m_szName;
    std::string extName;
    int m_nLevel = 0;
    int m_nDress = 0;
    int m_nDir = 4;
    int m_nLifestate = 0;
    int m_nVipLevel = 0;
    std::string m_nMasterTmpID = "0";
    int m_nGroupID = 0;
    int m_nGroupMater = 0;
    int m_nGroupType = 2;
    int m_nGuildWarID = 0;
    int m_nHeadtopType = -1;
    int m_nHeadwineType = -1;
    bool m_bHeadTopChange = false;
    int m_nGodType1 = 0;
    int m_nGodType2 = 0;
    uint32_t m_nAudioAudioId = 0;
    bool _iscollection = false;
    bool _isboss = false;
    stARpgAbility ability;

    int nType() const { return m_nType; }
    const std::string& szTmpID() const { return m_szTmpID; }
    // The temp id as the unsigned number the registry keys it by.
    uint32_t tmpId() const;
    int nState() const { return m_nState; }
    float nDrawX() const { return m_nDrawX; }
    float nDrawY() const { return m_nDrawY; }
    int getLifeState() const { return m_nLifestate; }

    // Setters with their side effects (a different value only).
    virtual void set_m_szName(const std::string& name);
    virtual void set_m_nLevel(int level);
    virtual void set_m_nDress(int dress);
    virtual void set_m_nDir(int dir);
    // Also decides the summon mark (the type id is on the role-model list).
    void set_m_dwCretTypeId(int id);

    // ---- position and movement
    int m_nMapX = 1;
    int m_nMapY = 1;
    int m_nNewMapX = 0;
    int m_nNewMapY = 0;
    float m_nOffsetX = 0;
    float m_nOffsetY = 0;
    float m_nDrawX = 0;
    float m_nDrawY = 0;
    uint32_t m_nStartMoveTime = 0;
    int m_nWalkTime = 0;
    // Sets the target cell and moves the creature's entry in the registry's
    // cell index.
    void setNewMapXY(int x, int y);

    // ---- animation and timing
    int m_nState = enumCreature::STATE_STAND;
    int m_nMaxFrame = 6;
    int m_dwFrameIndex = 1;
    std::vector<int> m_nFrameInterval;
    uint32_t mLastUpdateTime = 0;
    uint32_t m_nLastUpdateTime = 0;
    uint32_t m_nStartHitTime = 0;
    int m_nFightTime = 0;
    uint32_t m_nStartMagicTime = 0;
    uint32_t m_nWarModeTime = 0;
    bool m_boNeedToUpdate = false;
    int mmState = 0;
    bool m_boBeginRun = false;
    uint32_t m_BusyTestTime = 0;
    uint32_t mLastDrawTime = 0;
    uint32_t m_bIsSTANDTime = 0;
    int m_nNowHitEffectID = 1000;
    int m_nNextHitEffectID = 1000;

    // ---- status flags
    bool m_boPosion = false;
    bool m_boTranspare = false;
    bool m_boDizzy = false;
    bool m_boPetrifaction = false;
    bool m_boFireWarn = false;
    bool sp_noTouch = false;

    // ---- HP and MP
    int m_nHp = 0, m_nMaxHp = 0, m_nMp = 0, m_nMaxMp = 0;

    // ---- start effect
    int m_nEffectId = 0;
    int m_nEffectFrame = 0;
    int m_nEffectFrameIndex = 0;
    int m_nEffectDelay = 0;
    uint32_t m_nEffectUpdateTime = 0;
    int m_nEmptyFrame = 0;
    bool m_boEffectDir = false;
    bool m_AutoRota = false;
    float m_AutoRotaPX = 0, m_AutoRotaPY = 0;
    bool m_boEffectAtLow = false;
    bool m_boNoMagicStartFile = false;
    int m_nattacktype = 0;
    int m_nStartSoundId = -1;
    int m_nEffectDir = 0;
    bool m_boNeedToDrawEffect = false;
    std::string m_sEffectBlend = "normal";

    // ---- lasting effects and floating numbers
    std::map<int, stMagicBuffInfo> m_LastBuffMap;
    std::vector<std::unique_ptr<stHealthChange>> m_HealthShowArray;
    uint32_t m_lastHealthChangeTime = 0;
    std::optional<platform::Point> hPoint;
    bool hs_get = false;

    // ---- display parts
    std::shared_ptr<platform::Image> m_DressImage;
    std::shared_ptr<platform::Sprite> m_BottomEffectLayer;
    std::shared_ptr<platform::Sprite> m_TopEffectLayer;
    std::shared_ptr<platform::Image> m_EffectImage;
    std::shared_ptr<platform::Image> m_EffectImagein;
    std::shared_ptr<platform::Sprite> m_NameAndHP;
    std::shared_ptr<platform::Image> m_HpBmpBg;
    std::shared_ptr<platform::Image> m_HpBmp;
    std::shared_ptr<platform::Image> m_SelectImage;
    std::shared_ptr<platform::Image> m_shadowImage;
    std::shared_ptr<platform::TextField> m_NameTF;
    std::shared_ptr<monstertalkpanel> m_cTalkpanel;
    bool m_bTalkPlacePending = false;
    int selectCount = 1;
    float nScint = 0.8f;
    uint32_t m_nSelectTime = 0;
    float m_fShadowScale = 1;
    // A fixed hit rectangle relative to the anchor, used in place of the body
    // picture's (a creature drawn without pictures).
    std::optional<platform::Rectangle> bodyBounds;

    // ---- the delayed message queue (first in, first out)
    std::deque<std::unique_ptr<Struct>> m_MsgList;

    // ---- overridable operations
    bool processMsg() override { return false; }
    virtual const stMotionInfo* getMotionInfo() const { return nullptr; }
    virtual void InitHpMpBar() {}
    virtual void onTouched() {}
    virtual void setHpMpImage() {}
    virtual void setNameImage() {}
    virtual void setNameColor() {}
    void dispose() override;
    virtual void newFeatureChanged(NewCreatureFeature& feature);
    virtual void featureChanged(const stCretFeature& feature);
    virtual bool isQuestNpc() { return false; }
    virtual void UpdateOperate() {}
    virtual void SetMotionFrame(int state, bool created = false);
    void update(uint32_t now) override;
    virtual void nameLocation() {}
    virtual void setgodequip() {}
    virtual void HealthChange(int hp, int maxHp, int mp, int maxMp);
    virtual void clearShadow();
    virtual void addName();
    virtual void draw();
    virtual void setImageLayer() {}
    // The main player (the one local player) answers true.
    virtual bool isMainPlayer() const { return false; }

    void setHp(int hp);
    void setMaxHp(int maxHp);

    // ---- the queue and the messages it applies
    void pushDelayMsg(std::unique_ptr<Struct> message);
    void ProcessPackage();
    void OnMove(std::unique_ptr<AvaterMoveDecoder> message);
    void OnSpell(const AvatorSpellDecoder& message);
    void OnMagic(std::unique_ptr<AvatorMagicDecoder> message);
    void OnBeaten(const AvaterBeatenDecoder& message);
    void OnLifeState(const CretLifestateChangeDecoder& message);
    void endUpdate() { m_boNeedToUpdate = false; }

    // ---- floating numbers and effects
    void HealthShowChange(int value, const std::string& attackerId = "0", int damageType = 0, int magicId = 0);
    void UpdateHealthChange();
    void LoadMagicEffect(int magicId);
    void LoadLastEffect(int magicId, bool toBottom = false);
    void StopLastEffect(int magicId);
    void StopAllLastEffect();
    void drawShadow();
    void addShadow();
    void showShadow(bool visible);
    void setSelctImg();
    void setNpctalkImg();
    bool inTouch(float x, float y) const;

    // ---- tests and kinds
    bool isBusyUpdate() const;
    bool isDead() const { return enumCreature::isDeadState(m_nState); }
    bool isNPC() const { return m_nType == enumCreature::TYPE_NPC; }
    bool isPlayer() const { return m_nType == enumCreature::TYPE_PLAYER; }
    bool isPet() const { return m_nType == enumCreature::TYPE_PET; }
    bool isMonster() const { return m_nType == enumCreature::TYPE_MONSTER; }
    bool isMonsterPlayer() const { return m_nType == enumCreature::TYPE_MONSTERPLAYER; }
    bool isshenshou() const { return m_nDress == 10006; }
    bool isCollection() const { return _iscollection; }
    bool isBoss() const { return _isboss; }
    bool isPosion() const { return m_boPosion; }
    bool isPetrifaction() const { return m_boPetrifaction; }
    bool isFirewarn() const { return m_boFireWarn; }
    virtual int getGuildID() const { return 0; }
    int getGroupID() const { return isPlayer() ? m_nGroupID : 0; }
    int getGuildWarID() const { return isPlayer() ? m_nGuildWarID : 0; }
    void setability(const stARpgAbility& record);

    // ---- the attack request (562), sent for the main player's hits and casts
    void sendfight(int magicId, BaseCreature* target, bool skill = false, int hitMagicId = 0);
    // Fills a request the way sendfight sends it; false when nothing is sent.
    bool buildFight(AvatorMagicEncoder& request, int magicId, BaseCreature* target, bool skill, int hitMagicId);

    // The status bits of a feature: flags and tint.
    void applyStatusBits(uint32_t bits);
    void applyVipBits(uint32_t bits);

    // ---- shared
    // The action part of a body frame's name by motion state; states 3 and 4
    // pick by a second index. Empty where a state has no entry.
    static std::string imagedefine(int state, int index = 0);
    // Milliseconds since start, from the engine's clock.
    static uint32_t now();
    // Random numbers in [0, 1) (tests make them fixed).
    static inline std::function<double()> random;
    // The digit pictures of a floating number (getNumberTextures by default).
    static inline std::function<std::shared_ptr<platform::Sprite>(const std::string& text, bool critical)>
        numberPictures;
    // Where requests go (the connection by default; tests capture them).
    static inline std::function<void(Struct&)> sendRequest;
    // The cells of the main player's target, or none without a main player.
    static std::optional<std::pair<int, int>> mainPlayerCell();

protected:
    // Shows the start-effect frame `tex` on the low or high effect image
    // (turned towards the effect's direction when it rotates by itself,
    // else mirrored with the body); clearStartEffect takes both images away.
    void placeStartEffect(const std::shared_ptr<platform::Texture>& tex, bool mirrored);
    void clearStartEffect();

    // Leaves and re-enters the map view's draw row (a row change, a life-state change).
    void leaveDrawRow();
    void enterDrawRow();
    // Puts the creature on its target cell at once (the end of a step).
    void arriveAtTarget();
    void placeAtDrawPosition();
    // Loads a frame of a sprite pack and places it centred on the origin,
    // plain or mirrored about the origin; false without a picture.
    bool placeFrame(platform::Image& image, const std::string& pack, const std::string& atlas,
                    const std::string& frame, bool mirrored, float yOffset);
    // Places an atlas picture as the stock figure, keeping its mirroring.
    void placeStockFigure(const std::string& name);
    // After a body frame was asked for: whether the stock figure stands in only
    // until the body's pack is decoded. While it does, the creature is
    // updated and drawn every frame and asks for its frame again, so its own
    // picture shows the frame after the pack arrives instead of at its next
    // idle update.
    void noteFigure(bool placed, const std::string& pack);
    bool m_boFigurePending = false;
    void playSound(const std::string& name, bool flag = false);
    void ensureNameTF();
    bool bodyLoaded() const { return m_DressImage && m_DressImage->texture(); }
    void advanceEffects(uint32_t now);
    int randomInt(int bound) const;

private:
    bool disposedOnce_ = false;
};

} // namespace client
