/*
 * Reads animation timing rows from the motion document and turns them into frame counts and frame
 * times for each motion state. find looks a key up in the document on first use and caches the
 * result, a missing row included; motionTiming then combines a row, or none, with built-in
 * defaults and limits. The cache and the document source are function-level statics shared by
 * every caller, and setting a new source must empty the cache.
 */
#include "creatures/stMotionInfo.h"

#include <algorithm>
#include <numeric>

#include "creatures/enumCreature.h"
#include "engine/AssetManager.h"
#include "engine/VzXmlParse.h"

namespace client {

namespace {

stMotionInfo::DocumentSource& documentSource() {
    static stMotionInfo::DocumentSource source;
    return source;
}

std::shared_ptr<pugi::xml_document> motionDocument() {
    // A source that is set has the last word: if it returns null, the asset manager is not asked.
    if (documentSource()) return documentSource()();
    if (auto* assets = AssetManager::current()) return assets->getXml(stMotionInfo::dataname);
    return nullptr;
}

// A row value replaces its default only when it is above 0, and is held to
// its limit (a frame count or a frame time).
int pick(int value, int fallback, int limit) { return value > 0 ? std::min(value, limit) : fallback; }
// For a fallback of 6, a row value of 8 gives 8, 0 gives 6 and 250 gives 100.
int frameCount(int value, int fallback) { return pick(value, fallback, MotionTiming::kMaxFrames); }
int frameTime(int value, int fallback) { return pick(value, fallback, MotionTiming::kMaxIntervalMs); }
// A hit interval as the row gives it, zero included, inside [0, limit].
int hitInterval(int value) { return std::clamp(value, 0, MotionTiming::kMaxIntervalMs); }

} // namespace

stMotionInfo::stMotionInfo(const std::vector<pugi::xml_node>& elements) {
    if (elements.empty()) return;
    const pugi::xml_node& e = elements.front();
    if (!e.attribute("id")) return;
    auto read = [&e](const char* name) { return VzXmlParse::getIntFromXmlString(e.attribute(name)); };
    nId = read("id");
    standframe = read("standframe");
    standtime = read("standtime");
    runframe = read("runframe");
    runtime = read("runtime");
    walkframe = read("walkframe");
    walktime = read("walktime");
    fightframe = read("fightframe");
    holdframe = read("holdframe");
    holdtime = read("holdtime");
    ft1 = read("ft1");
    ft2 = read("ft2");
    ft3 = read("ft3");
    ft4 = read("ft4");
    ft5 = read("ft5");
    ft6 = read("ft6");
    beatenframe = read("beatenframe");
    beatentime = read("beatentime");
    dieframe = read("dieframe");
    dietime = read("dietime");
    spell1frame = read("spell1frame");
    spell1time = read("spell1time");
    spell2frame = read("spell2frame");
    spell2time = read("spell2time");
    critframe = read("critframe");
    crittime = read("crittime");
    fireframe = read("fireframe");
    firetime = read("firetime");
    rushframe = read("rushframe");
    rushtime = read("rushtime");
    backframe = read("backframe");
    backtime = read("backtime");
    sitframe = read("sitframe");
    sittime = read("sittime");
    noshadow = read("noshadow");
    noselect = read("noselect") == 1;
    // The attribute is tested first so that an absent one stays distinct from an explicit 0.
    diedir = e.attribute("diedir") ? read("diedir") : -1;
}

// An empty optional means the key was searched without result. Elements of an unordered_map keep
// their address when it grows, so the pointers find hands out hold until resetRows.
std::unordered_map<std::string, std::optional<stMotionInfo>>& stMotionInfo::motionmap() {
    static std::unordered_map<std::string, std::optional<stMotionInfo>> rows;
    return rows;
}

const stMotionInfo* stMotionInfo::find(const std::string& key) {
    auto& rows = motionmap();
    if (auto it = rows.find(key); it != rows.end()) return it->second ? &*it->second : nullptr;
    auto doc = motionDocument();
    // Returns before a slot is made; otherwise a key asked for too early would be remembered as
    // missing after the document arrives.
    if (!doc) return nullptr;
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node e = doc->document_element().child(key.c_str()); e; e = e.next_sibling(key.c_str()))
        elements.push_back(e);
    auto& slot = rows[key];
    if (!elements.empty()) slot.emplace(elements);
    return slot ? &*slot : nullptr;
}

const stMotionInfo* stMotionInfo::npcRow(int dress) {
    if (const auto* row = find(npcKey(dress))) return row;
    return find(kNpcDefault);
}

void stMotionInfo::setDocumentSource(DocumentSource source) {
    documentSource() = std::move(source);
    resetRows();
}

// Every row pointer handed out earlier dangles after this, so callers must look their rows up
// again.
void stMotionInfo::resetRows() { motionmap().clear(); }

int MotionTiming::total() const { return std::accumulate(intervals.begin(), intervals.end(), 0); }

MotionTiming motionTiming(const stMotionInfo* row, int state, int hitEffect, bool directionalCast) {
    MotionTiming t;
    int interval = 100;
    const stMotionInfo none;
    // A missing row is read as one with all values 0, so each value falls to its default. row
    // itself is tested only where no row and an incomplete row give different results.
    const stMotionInfo& r = row ? *row : none;
    switch (state) {
    case enumCreature::STATE_STAND:
        t.frames = frameCount(r.standframe, 4);
        interval = frameTime(r.standtime, 400);
        break;
    case enumCreature::STATE_WALK:
        t.frames = frameCount(r.walkframe, 6);
        interval = frameTime(r.walktime, 100);
        if (!row) t.moveDuration = 600;
        else if (r.runframe > 0 && r.runtime > 0) t.moveDuration = frameCount(r.runframe, 0) * frameTime(r.runtime, 0);
        else t.moveDuration = t.frames * interval;
        break;
    case enumCreature::STATE_RUN:
    case enumCreature::STATE_HORSERUN: // and STATE_DEAD
        if (r.runframe > 0 && r.runtime > 0) {
            t.frames = frameCount(r.runframe, 0);
            interval = frameTime(r.runtime, 0);
            t.moveDuration = t.frames * interval;
        } else {
            // An incomplete run row runs on the walk values and fixes no duration.
            t.frames = frameCount(r.walkframe, 6);
            interval = frameTime(r.walktime, 100);
            if (!row) t.moveDuration = 600;
        }
        break;
    case enumCreature::STATE_FIGHT:
        // A hit has six intervals whatever its frame count, so this case returns before the common
        // fill at the end would resize them.
        t.intervals.assign(6, 100);
        if (row && hitEffect == 1004) {
            t.frames = frameCount(r.fireframe, 6);
            // firetime has no default here: a row without it gives six intervals of 0 ms.
            t.intervals.assign(6, hitInterval(r.firetime));
        } else if (row) {
            t.frames = frameCount(r.fightframe, 6);
            // One positive value is enough to take all six: ft1 = 80 with the rest 0 gives 80, 0,
            // 0, 0, 0, 0. With none positive the 100 ms defaults stay.
            if (r.ft1 > 0 || r.ft2 > 0 || r.ft3 > 0 || r.ft4 > 0 || r.ft5 > 0 || r.ft6 > 0)
                t.intervals = {hitInterval(r.ft1), hitInterval(r.ft2), hitInterval(r.ft3),
                               hitInterval(r.ft4), hitInterval(r.ft5), hitInterval(r.ft6)};
        }
        return t;
    case enumCreature::STATE_MAGIC:
        if (directionalCast) {
            t.frames = frameCount(r.spell2frame, 6);
            interval = frameTime(r.spell2time, 150);
        } else {
            t.frames = frameCount(r.spell1frame, 6);
            interval = frameTime(r.spell1time, 150);
        }
        break;
    case enumCreature::STATE_BEATEN:
        t.frames = frameCount(r.beatenframe, 2);
        interval = frameTime(r.beatentime, 200);
        break;
    case enumCreature::STATE_DIE:
        t.frames = frameCount(r.dieframe, 3);
        interval = frameTime(r.dietime, 200);
        break;
    case enumCreature::STATE_RUSH:
        t.frames = frameCount(r.rushframe, 4);
        // Two defaults: 100 ms without a row, 120 ms for a row that gives no rushtime.
        interval = row ? frameTime(r.rushtime, 120) : 100;
        break;
    case enumCreature::STATE_BACK:
        t.frames = frameCount(r.backframe, 3);
        interval = frameTime(r.backtime, 160);
        break;
    case enumCreature::STATE_HOLD:
        t.frames = frameCount(r.holdframe, 3);
        interval = frameTime(r.holdtime, 200);
        break;
    default:
        t.frames = 6;
        t.keepIntervals = true;
        return t;
    }
    // frames is at least 1 here, as each case has a positive default. A stand without a row gets 4
    // x 400 ms.
    t.intervals.assign(size_t(t.frames), interval);
    return t;
}

} // namespace client
