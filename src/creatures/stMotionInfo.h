#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

namespace client {

// The animation timing of one kind of body picture: one element of the
// motion document "actormotion", named by its row key, values as attributes.
// A value of 0 or less (or an absent attribute) leaves that one value to the
// built-in default of its motion; see motionTiming().
struct stMotionInfo {
    static constexpr const char* dataname = "actormotion";

    int32_t nId = 0;
    int32_t standframe = 0, standtime = 0;
    int32_t runframe = 0, runtime = 0;
    int32_t walkframe = 0, walktime = 0;
    int32_t fightframe = 0;
    int32_t holdframe = 0, holdtime = 0;
    int32_t ft1 = 0, ft2 = 0, ft3 = 0, ft4 = 0, ft5 = 0, ft6 = 0;
    int32_t beatenframe = 0, beatentime = 0;
    int32_t dieframe = 0, dietime = 0;
    int32_t spell1frame = 0, spell1time = 0;
    int32_t spell2frame = 0, spell2time = 0;
    int32_t critframe = 0, crittime = 0;
    int32_t fireframe = 0, firetime = 0;
    int32_t rushframe = 0, rushtime = 0;
    int32_t backframe = 0, backtime = 0;
    int32_t sitframe = 0, sittime = 0;
    int32_t noshadow = 0;
    bool noselect = false;
    // Direction of every dying and dead frame; -1 (absent) keeps the creature's own.
    int32_t diedir = 0;

    stMotionInfo() = default;
    // The row of the elements found under one key (the first is read). An
    // element without an "id" attribute is not read: every field stays 0.
    explicit stMotionInfo(const std::vector<pugi::xml_node>& elements);

    // ---- the rows shared by every creature, by key, for the whole run
    static constexpr const char* kHuman = "id_human";
    static constexpr const char* kNpcDefault = "id_npc_default";
    static std::string monsterKey(int dress) { return "id_monster_" + std::to_string(dress); }
    static std::string npcKey(int dress) { return "id_npc_" + std::to_string(dress); }

    // The row under a key, or none. Each key is searched in the document once;
    // a key without an element is remembered as having no row. While no
    // document is loaded nothing is found and nothing is remembered.
    static const stMotionInfo* find(const std::string& key);
    // The lookups of each creature kind: players and creatures drawn with
    // player looks take "id_human", monsters and pets their body picture's
    // row, NPCs their body picture's row or else "id_npc_default".
    static const stMotionInfo* humanRow() { return find(kHuman); }
    static const stMotionInfo* monsterRow(int dress) { return find(monsterKey(dress)); }
    static const stMotionInfo* npcRow(int dress);

    // Where the document comes from: by default the asset manager's
    // "actormotion". Setting a source (tests, tools) also forgets the rows.
    using DocumentSource = std::function<std::shared_ptr<pugi::xml_document>()>;
    static void setDocumentSource(DocumentSource source);
    static void resetRows();

private:
    static std::unordered_map<std::string, std::optional<stMotionInfo>>& motionmap();
};

// Frames and frame times of one motion state, from a row or the defaults.
struct MotionTiming {
    // What a row may ask for at most: a frame count above it counts as the
    // limit, and so does a frame time; a negative hit interval counts as 0.
    static constexpr int kMaxFrames = 100;
    static constexpr int kMaxIntervalMs = 60000;

    int frames = 6;
    // ms per frame by frame index - 1; a hit has exactly its six intervals.
    std::vector<int> intervals;
    // The cell move duration that a walk or run fixes when the creature has
    // none yet; 0: this motion fixes none.
    int moveDuration = 0;
    // State 7 has no motion of its own: the intervals stay as they were.
    bool keepIntervals = false;
    int total() const;
};

// hitEffect: the current close-combat hit effect (1004 the fire hit);
// directionalCast: the cast's start effect is directional.
MotionTiming motionTiming(const stMotionInfo* row, int state, int hitEffect = 1000, bool directionalCast = false);

} // namespace client
