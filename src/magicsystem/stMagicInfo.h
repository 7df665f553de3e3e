#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/Sound.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace client {

// One spell effect on the map: a display node with its picture (a layered
// explosion has a second, lower picture in the manager's lower layer), a
// machine of eight phases, a flight that homes on its target, and the frame
// pictures of the effect's texture pack. Effects are pooled and reused for
// any effect id; the manager takes them from the pool, picks their first
// phase, updates and draws them and gives finished ones back.
class stMagicInfo : public platform::Sprite {
public:
    static constexpr int TYPE_FLY = 1;
    static constexpr int TYPE_BOMB = 2;
    static constexpr int TYPE_FINISH = 3;
    static constexpr int TYPE_GROUND_START = 4;
    static constexpr int TYPE_GROUND_LAST = 5;
    static constexpr int TYPE_GROUND_END = 6;
    static constexpr int TYPE_GROUND_OUT = 7;
    static constexpr int TYPE_LOCK = 8;

    // Map cell size and a flight's speed in pixels per second.
    static constexpr int kCellW = 56, kCellH = 40;
    static constexpr int kFlySpeed = 1100;
    // A travelling flight that has not reached its target this long after its
    // first frame vanishes.
    static constexpr int kFlyLifeMs = 3000;

    stMagicInfo();

    // ---- the pool
    static std::shared_ptr<stMagicInfo> getMagicInfo(int id);
    static void disposeMagicinfo(const std::shared_ptr<stMagicInfo>& effect);
    static void clearMagicInfo();
    static size_t poolSize() { return pool().size(); }

    void Init(int id);

    // ---- phases
    void SetToFly();
    void SetToBomb();
    void SetToFinish();
    void SetToGroundStart();
    void SetToGroundLast();
    void SetToGroundEnd();
    void SetToGroundOut();
    void SetToLock();

    void Update(int64_t nNow);
    void draw();
    void calcroltation(int nTargetX, int nTargetY, int nStartX, int nStartY);

    // What draw() would fetch for the current phase and frame: the pack's
    // effect id, the atlas key and the texture name. None for a phase without
    // pictures.
    struct PictureName {
        int pack = 0;
        std::string atlas;
        std::string texture;
        std::string packPath() const { return "magic/magic_" + std::to_string(pack) + ".vmpk"; }
        bool operator==(const PictureName&) const = default;
    };
    std::optional<PictureName> upperPicture() const;
    std::optional<PictureName> lowerPicture() const;

    bool finished() const { return nType == TYPE_FINISH; }

    // ---- state (points in map pixels, clocks in ms)
    int nMagicId = 0;
    int nCurrFrame = 0;
    int nMaxFrame = 0;
    int64_t nStartTime = 0;
    int64_t nThisTime = 0;
    int64_t nLastUpdateTime = 0;
    int nIntervalTime = 0;
    int nStartX = 0, nStartY = 0;
    int nTargetX = 0, nTargetY = 0;
    int nTargetPixelX = 0, nTargetPixelY = 0;
    // False when the effect was given no target cell: it then aims at its
    // start point instead of at some map corner.
    bool boHasTargetPoint = false;
    double nNowX = 0, nNowY = 0;
    double nDrawX = 0, nDrawY = 0;
    int nID = 0;
    double nMinDistanceX = 0;
    double m_nRotation = 0;
    int creategroundframe = -1;
    std::string nSourceId, nTargetId;
    int nType = 0;
    bool boDir = false;
    bool boNofly = false;
    bool boalldir = false;
    bool islayersMagic = false;
    bool islayerDownMagic = false;
    int layersMagicidUp = 0, layersMagicidDown = 0;
    int offsetX = 0, offsetY = 0;
    bool bonoFlyFile = false, bonoBombFile = false;
    bool boNeedReDraw = false;
    int nDir = 0;
    platform::Sound::Channel m_soundchannel = 0;
    int64_t m_nstartflytime = 0;
    int m_DefineDelay = 0;
    int64_t m_DefineStartTime = 0;
    int64_t m_nBeginProcessTime = 0;
    int nLastTime = 0;
    bool boFabao = false;
    bool boDrawFabao = false;
    std::shared_ptr<platform::Image> m_ImageBmpDown;
    std::shared_ptr<platform::Image> m_ImageBmp;
    // The picture blend of an effect row's "blend" text: additive for
    // "add", "screen" and "lighten", else normal.
    static platform::BlendMode blendModeOf(const std::string& blend);

private:
    bool enterGroundPhase(int type, const char* frames, const char* interval, bool clearRotation);
    static std::deque<std::shared_ptr<stMagicInfo>>& pool();
    void resetState();
    void setBlend(const std::string& blend);
    void placePicture(platform::Image& image, const platform::Texture& tex, bool lower);
    void playPhaseSound(const char* section, const char* suffix, bool holdChannel);
    void updateFlight(int64_t nNow);
    void dropLowerPicture();

    // The movement clock was set since the flight began.
    bool flyClockSet_ = false;
    // Nesting of Update through the phase entries (bad timings could chain them).
    int updateDepth_ = 0;
};

} // namespace client
