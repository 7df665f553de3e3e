#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "magicsystem/stMagicInfo.h"
#include "platform/display/Sprite.h"

namespace client {

class BaseCreature;

// Owns every spell effect on the map: flights that explode at their target,
// explosions in place, beams between two creatures, effects lying on map
// cells, and comb effects that lay one effect on each cell of a pattern.
// It loads the effect description document "magicinfo" once, creates effects
// on request, advances them on every pass of the map view and draws them
// while the frame has time left (the rest is drawn in later frames).
//
// The manager is itself the container of the flying, exploding and beam
// effects; g_GroundMagicSprite holds the ground effects and
// g_LayerMagicSprite the lower pictures of layered explosions.
class MagicManager : public platform::Sprite {
public:
    // An entry of the document: its values as text, by name.
    using Row = std::map<std::string, std::string>;
    using Section = std::map<std::string, Row>;

    // A comb pattern whose cell effects are combs again is laid out this deep
    // at most.
    static constexpr int kMaxCombDepth = 4;
    // A repeat of the same effect by anyone but the main player within this
    // many ms is dropped.
    static constexpr int kRepeatGuardMs = 200;

    static MagicManager& getme();
    static std::shared_ptr<MagicManager> getmePtr();
    // Drops the manager, the document's sections and the pool (tests).
    static void reset();

    // Loads "magicinfo" from the asset manager once; later calls do nothing.
    // A missing document or section is an empty one (one log line each).
    static void InitMagicInfo();
    // Loads the sections from a document (none: all empty) and marks them loaded.
    static void loadMagicInfo(const pugi::xml_document* doc);

    static inline Section m_MagicFlyInfoXml, m_MagicStartInfoXml, m_MagicBombInfoXml, m_MagicGroundInfoXml,
        m_MagicLastInfoXml, m_MagicLockInfoXml;
    static inline bool m_boReady = false;

    // The entry "id_<id>" of a section, or none.
    static const Row* entry(const Section& section, int id);
    // A value of an entry read as a number: absent or not a number is 0.
    static double num(const Row* row, const char* key);
    static int whole(const Row* row, const char* key) ;
    static std::string text(const Row* row, const char* key);
    static bool isTrue(const Row* row, const char* key) { return text(row, key) == "true"; }

    // The random numbers in [0, 1) of the comb cells' start delays.
    static inline std::function<double()> random;

    MagicManager();

    // A flying or exploding effect; none when nothing was created (id 0, a
    // repeat, an id without entries).
    std::shared_ptr<stMagicInfo> CreateMagic(int nId, const std::string& stSourceId, const std::string& stTargetId,
                                             int nTargetX, int nTargetY, float nStartX, float nStartY, int nDir,
                                             int nDelay = 0);
    // A beam from caster to target; none when the id has no beam entry.
    std::shared_ptr<stMagicInfo> CreateLockMagic(int nId, const std::string& stSourceId,
                                                 const std::string& stTargetId, float nTargetX, float nTargetY,
                                                 float nStartX, float nStartY, int nDir);
    // An effect lying on a cell for nTime seconds (its entry's own length when
    // nTime <= 0); a newer one with a positive time replaces the last one of
    // the same temp id at once.
    void CreateGroundMagic(int nId, int nTitleX, int nTitleY, int nTime, int nTempID, int nDelay = 0);
    // Ends the first ground effect of the temp id through its hold phase.
    bool EndGroundMagic(int nTempID);

    void UpdateMagic(int64_t nNow);
    // Returns finished effects to the pool and draws the others while the
    // frame's budget lasts.
    void drawMagic();
    void Clear();

    static int groundmagicsort(const stMagicInfo& a, const stMagicInfo& b);

    std::vector<std::shared_ptr<stMagicInfo>> m_vMagicList;
    std::vector<std::shared_ptr<stMagicInfo>> m_vGroundMagicList;
    std::shared_ptr<platform::Sprite> g_GroundMagicSprite;
    std::shared_ptr<platform::Sprite> g_LayerMagicSprite;
    std::map<int, int64_t> magicdic;
    std::deque<std::shared_ptr<stMagicInfo>> mProcessMagicArray;
    std::deque<std::shared_ptr<stMagicInfo>> mProcessGroundMagicArray;

    // Effects put into the draw queues and drawn from them since start (what
    // the frame-budget checks compare).
    uint64_t queuedCount = 0;
    uint64_t drawnCount = 0;

    static int64_t now();
    // A creature in sight by temp id; the main player counts as in sight.
    static std::shared_ptr<BaseCreature> creature(const std::string& tmpId);

private:
    std::shared_ptr<stMagicInfo> createMagic(int nId, const std::string& stSourceId, const std::string& stTargetId,
                                             int nTargetX, int nTargetY, float nStartX, float nStartY, int nDir,
                                             int nDelay, int combDepth);
    void layComb(const Row& bomb, int nId, const std::string& stSourceId, const std::string& stTargetId,
                 int nTargetX, int nTargetY, float nStartX, float nStartY, int nDir, int combDepth);
    void drawQueue(std::deque<std::shared_ptr<stMagicInfo>>& queue);

    // The effect ids whose comb patterns are being laid out, outermost first.
    std::vector<int> combChain_;
    std::vector<std::shared_ptr<stMagicInfo>> updatePass_;
};

} // namespace client
